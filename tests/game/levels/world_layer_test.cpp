/*
 * Checks that StageMarkers finds the same clips, in the same order, as findMarkers does by walking
 * the stage. One index is built from the finished stage and one from the list of placed clips, and
 * both are asked for the same sets of symbols.
 */
#include "game/levels/world_layer.h"

#include <gtest/gtest.h>

#include "engine/assets/library.h"
#include "engine/display/scenery_layers.h"
#include "game/utils.h"
#include "support/find_markers.h"

namespace morvane {
namespace {

TEST(StageMarkers, FindAsAWalkOfTheStageWould) {
    library::load(assetFolder() / "art");
    std::vector<ClipPtr> placed;
    for (const char* symbol : {"RopeTile", "TopSpike", "RopeTile", "PlatformPoint", "TopSpike",
                               "RopeTile", "PlatformPoint", "TopSpike"}) {
        placed.push_back(makeClip(symbol));
    }
    // One rope tile and one spike are hidden, so both indexes must treat invisible clips just as
    // the walk does.
    placed[2]->visible = false;
    placed[4]->visible = false;
    const ClipPtr stage = makeClip();
    // This clip and the SpriteLayer after the fourth marker are children that the list lacks, so
    // they must not change the answer.
    stage->addChild(makeClip());
    for (std::size_t index = 0; index < placed.size(); ++index) {
        stage->addChild(placed[index]);
        if (index == 3) {
            stage->addChild(std::make_shared<SpriteLayer>());
        }
    }
    const StageMarkers onStage(*stage);
    const StageMarkers beforeIt(placed);

    using Symbols = std::vector<std::string_view>;
    const Symbols cases[] = {
        {"RopeTile"},
        {"PlatformPoint"},
        {"LeftSpike"},
        {},
        {"TopSpike", "RopeTile"},
        {"RopeTile", "LeftSpike", "TopSpike"},
        {"PlatformPoint", "TopSpike", "RopeTile"},
    };
    for (const Symbols& symbols : cases) {
        const std::vector<Clip*> walked = findMarkers(*stage, symbols);
        EXPECT_EQ(onStage.find(symbols), walked) << testing::PrintToString(symbols);
        EXPECT_EQ(beforeIt.find(symbols), walked) << testing::PrintToString(symbols);
    }
}

}  // namespace
}  // namespace morvane
