#include "game/levels/stage_loader.h"

#include <gmock/gmock.h>

#include "engine/assets/library.h"
#include "engine/assets/map_file.h"
#include "engine/display/bitmap.h"
#include "game/levels/stage/terrain.h"

namespace morvane {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::ThrowsMessage;

const std::string START = R"(<object type="HeroTile"/><object type="FirstCheckpointTile"/>)";
const std::string CORNER = R"(<object type="DownRightCorner" x="624" y="464"/>)";

class StageLoader : public testing::Test {
protected:
    StageLoader() {
        library::load(assetFolder() / "art");
        BitmapData::deferDrawing(false);
    }

    static MapFile parse(const std::string& objects) {
        return parseMapFile(R"(<map><properties><property name="theme" value="works"/></properties>
                               <objectgroup>)" +
                                objects + "</objectgroup></map>",
                            "test.tmx");
    }
};

TEST_F(StageLoader, ARectangleTurnsAboutItsTopLeftCornerAsInTiled) {
    const MapFile map = parse(
        R"(<object class="CollisionBox" x="100" y="50" width="80" height="20" rotation="270"/>)");
    const ClipPtr box = map.place(map.objects.at(0));
    EXPECT_EQ(box->rotation, -90);
    EXPECT_EQ(box->position(), (Vec2{110, 10}));
    EXPECT_EQ(box->bounds(), (Rect{100, -30, 20, 80}));
}

TEST_F(StageLoader, ABrokenObjectIsRefusedWithItsIdAndTheReason) {
    const std::pair<std::string, const char*> cases[] = {
        {R"(type="Teapot"/>)", "unknown symbol"},
        {R"(type="CollisionBox" x="nan"/>)", "x is not a finite number"},
        {R"(type="CollisionBox" y="12px"/>)", "y is not a finite number"},
        {R"(type="CollisionBox" width="1e30" height="8"/>)", "width is out of range"},
        {R"(type="CollisionBox" width="64"/>)", "less than a pixel"},
        {R"(type="ButtonGateButtonSprite" name="b_0_2"/><object type="ButtonGateGateScriptSprite" name="g_0_1"/>)",
         "gate number"},
        {R"(type="PlatformCollisionSprite" name="p_0_2"/><object type="PlatformPoint" name="w_1_2"/>)",
         "no PlatformPoint"},
        {R"(type="BoxElement" width="32" height="2"/>)", "too thin"},
        {R"(type="SpinningPitSprite" width="16" height="16"/>)", "too short"},
        {R"(type="LightningWireSprite"/>)", "length"},
        {R"(type="PitTile" x="200" y="200"/><object type="RopeTile" x="160" y="100" width="8" height="100"/>)",
         "each side"},
        {R"(type="PitCircleTile"/>)", "no RopeTile"},
        {R"(type="SpinningCircleSpriteClockwise"/><object type="TopSpike" x="500"/>)", "no spike"},
        {R"(type="LaserVerticalLeftSprite"/>)", "no VerticalLaserArea"}};
    for (const auto& [object, reason] : cases) {
        const std::string objects = START + CORNER + R"(<object id="7" )" + object;
        EXPECT_THAT(
            [&] { buildStage(parse(objects), false); },
            ThrowsMessage<AssetError>(AllOf(HasSubstr("test.tmx: object 7"), HasSubstr(reason))));
    }
    const std::string twoOnOneRoute =
        R"(<object id="6" type="PlatformCollisionSprite" name="p_0_2"/>)"
        R"(<object type="PlatformPoint" name="w_2"/>)"
        R"(<object id="7" type="PlatformCollisionSprite" name="q_0_2"/>)";
    EXPECT_THAT([&] { buildStage(parse(START + CORNER + twoOnOneRoute), false); },
                ThrowsMessage<AssetError>(AllOf(HasSubstr("test.tmx: object 7"),
                                                HasSubstr("another platform has its route"))));
}

TEST_F(StageLoader, AMapThatLacksAnEssentialIsRefused) {
    const auto refusal = [](const char* reason) {
        return ThrowsMessage<AssetError>(HasSubstr(reason));
    };
    EXPECT_NO_THROW(buildStage(parse(START + CORNER), false));
    EXPECT_THAT([] { buildStage(parse(START), false); }, refusal("no DownRightCorner"));
    EXPECT_THAT([] { buildStage(parse(CORNER), false); }, refusal("no HeroTile"));
    EXPECT_THAT([] { buildStage(parse(R"(<object type="HeroTile"/>)" + CORNER), false); },
                refusal("no FirstCheckpointTile"));
    EXPECT_THAT([] { buildStage(parse(START + CORNER), true); }, refusal("no AcidCollisionArea"));
    EXPECT_THAT([] { buildStage(parse(START + CORNER), false, true); },
                refusal("no LevelCompleteSpot"));
    EXPECT_THAT([] { parse("<object"); }, refusal("not well-formed"));
}

TEST_F(StageLoader, TerrainCoversItsBoxesAndHidesTheirSeams) {
    const auto picture = [](const std::vector<Rect>& areas) {
        TerrainMaterial ground{"WorksGround", {}};
        for (const Rect& area : areas) {
            ground.boxes.push_back({area, {}});
        }
        BitmapData bitmap(300, 300, true);
        bitmap.draw(*makeTerrain({ground}, {0, 0, 300, 300}));
        std::vector<std::uint32_t> pixels;
        for (int at = 0; at < 300 * 300; ++at) {
            pixels.push_back(bitmap.pixel(at % 300, at / 300));
        }
        return pixels;
    };
    const Rect block{40, 60, 200, 160};
    const auto whole = picture({block});
    EXPECT_TRUE(whole == picture({{40, 60, 72, 160}, {112, 60, 128, 40}, {100, 100, 140, 120}}));
    int misplaced = 0;
    for (int at = 0; at < 300 * 300; ++at) {
        const Vec2 point{static_cast<double>(at % 300), std::floor(at / 300.0)};
        misplaced += block.grown(-2).contains(point) && whole[at] >> 24 != 0xFF;
        misplaced += !block.grown(8).contains(point) && whole[at] != 0;
    }
    EXPECT_EQ(misplaced, 0);
}

}  // namespace
}  // namespace morvane
