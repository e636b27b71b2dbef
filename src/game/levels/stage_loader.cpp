/*
 * Turns a map into one stage clip. `loadShippedStage` picks the file, `loadStage` reads it and
 * `buildStage` does the work. It places every object and has the whole map checked before it
 * builds anything, then sorts the clips into terrain boxes, props and objects that the game itself
 * needs. The layers are added last, from back to front, as the order of the children is the order
 * of drawing.
 */
#include "game/levels/stage_loader.h"

#include <algorithm>

#include "engine/assets/library.h"
#include "engine/assets/symbol.h"
#include "engine/display/scenery_layers.h"
#include "game/levels/stage/map_check.h"
#include "game/levels/stage/terrain.h"
#include "game/utils.h"

namespace morvane {
namespace {

struct Theme {
    std::string_view name;
    const char* prefix;
    bool hasSecondBackdrop;
};

constexpr Theme THEMES[] = {{"works", "Works", true},
                            {"garden", "Garden", true},
                            {"sewer", "Sewer", false},
                            {"haunted", "Haunted", true}};

/// Props in the Tiled layer of this name lie over the ground, all others behind it.
constexpr std::string_view FRONT_LAYER = "front";

const Theme& themeOf(const MapFile& map) {
    // The name must match exactly. The result refers into the constant table, so it stays valid.
    const auto* theme = std::ranges::find(THEMES, map.theme, &Theme::name);
    if (theme == std::end(THEMES)) {
        throw map.error("the map has no known theme");
    }
    return *theme;
}

void addLayer(Clip& stage, const char* name, ClipPtr layer) {
    layer->name = name;
    stage.addChild(std::move(layer));
}

}  // namespace

ClipPtr buildStage(const MapFile& map, bool sewerLevel, bool needsExit) {
    const Theme& theme = themeOf(map);
    const std::string prefix = theme.prefix;
    std::vector<ClipPtr> placed;
    placed.reserve(map.objects.size());
    for (const MapObject& object : map.objects) {
        // One clip for each object and in the same order, which `checkMap` and the lookup of a
        // prop's layer below rely on.
        placed.push_back(map.place(object));
    }
    // Must come before the sorting, which takes for granted that a `DownRightCorner` will supply
    // the extent.
    checkMap(map, placed, {.risingAcid = sewerLevel, .exit = needsExit});

    TerrainMaterial wall{prefix + "Wall", {}};
    TerrainMaterial ground{prefix + "Ground", {}};
    TerrainMaterial glue{prefix + "Glue", {}};
    const auto backProps = std::make_shared<SpriteLayer>();
    const auto frontProps = std::make_shared<SpriteLayer>();
    std::vector<ClipPtr> forTheRules;
    Rect extent;
    for (std::size_t index = 0; index < placed.size(); ++index) {
        const ClipPtr& clip = placed[index];
        const std::string& symbol = clip->symbolName();
        const TerrainBox box{clip->localBounds(), clip->transform()};
        if (clip->symbol()->isProp) {
            (map.objects[index].layer == FRONT_LAYER ? frontProps : backProps)->add(clip);
            continue;
        }
        if (symbol == "BackWallArea") {
            // A back wall is only a picture: its box goes to the terrain and its clip does not
            // join the stage.
            wall.boxes.push_back(box);
            continue;
        }
        // These boxes serve twice. Their shape is drawn as terrain, and the clip still goes on to
        // the stage with the other objects.
        if (symbol == "CollisionBox") {
            ground.boxes.push_back(box);
        } else if (symbol == "StickyCollisionArea") {
            glue.boxes.push_back(box);
        } else if (symbol == "DownRightCorner") {
            // The map runs from zero to the far side of the corner clip: at x 1990 with a width of
            // 10, it is 2000 wide.
            extent = {0, 0, clip->x + clip->width(), clip->y + clip->height()};
        }
        forTheRules.push_back(clip);
    }

    ClipPtr stage = makeClip();
    addLayer(*stage, "container0", makeClip(prefix + "Backdrop0"));
    // The layer is there for every theme, but empty for one without a second backdrop.
    addLayer(*stage, "container1",
             theme.hasSecondBackdrop ? makeClip(prefix + "Backdrop1") : makeClip());
    for (const char* unused : {"container2", "fixedContainer", "emptyContainer"}) {
        addLayer(*stage, unused, makeClip());
    }
    // Made after the loop because the extent is known only then. The wall lies behind the back
    // props, and ground and glue lie between the two groups of props.
    stage->addChild(makeTerrain({wall}, extent));
    stage->addChild(backProps);
    stage->addChild(makeTerrain({ground, glue}, extent));
    stage->addChild(frontProps);
    for (const ClipPtr& clip : forTheRules) {
        stage->addChild(clip);
    }
    if (sewerLevel) {
        addLayer(*stage, "acidLight", makeClip("SewerAcidLight"));
    }
    return stage;
}

ClipPtr loadStage(const std::filesystem::path& tmx, bool sewerLevel, bool needsExit) {
    return buildStage(readMapFile(tmx), sewerLevel, needsExit);
}

ClipPtr loadShippedStage(int level, std::string_view stageSymbol, bool sewerLevel) {
    // The level number decides only this. The file is found by the symbol: "Stage3" reads
    // `maps/Stage3.tmx`.
    const bool needsExit = level != Utils::LAST_LEVEL;
    return loadStage(assetFolder() / "maps" / (std::string(stageSymbol) + ".tmx"), sewerLevel,
                     needsExit);
}

}  // namespace morvane
