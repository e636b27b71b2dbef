/*
 * Reads the children of a stage in one pass and turns those whose symbol it knows into records,
 * sorted into five lists. The RECORDS table drives this: a row names the list, the type and which
 * measurements, variant or name parameters the record takes. The hero's tile, the corner of the
 * map and the front pieces are handled apart, giving the spawn point, the level's bounds and
 * copies in the front layer. Children that were read are hidden afterwards, and a door also uses
 * up the marker that gives its side. Since the pass overwrites the level's margins and floor,
 * values meant to replace them must be set later.
 */
#include "game/levels/script_manager.h"

#include <algorithm>
#include <charconv>

#include "engine/assets/library.h"
#include "engine/math/scalar.h"
#include "game/levels/collisions/collision_type.h"
#include "game/levels/level.h"
#include "game/levels/world_layer.h"
#include "game/utils.h"

namespace morvane {
namespace {

constexpr double SPAWN_OFFSET = 8;        // px, to the middle of the hero's tile
constexpr double DOOR_MARKER_REACH = 16;  // px
// The left side is open by default: setLevelSize() puts this in, and a level's settings or rules
// may then set a real margin.
constexpr int NO_LEFT_MARGIN = -100000;

/// What a record takes from its placed object, besides the position.
enum Fields {
    Point,
    Half,         // half extents as placed; the variant in `rotation`
    HalfUpright,  // the same, measured unturned
    HalfAngle,    // half extents measured unturned, and the angle
    Full,         // full extents as placed; the variant in `rotation`
    SwingDoor,    // full extents; the door's side in `rotation`
    TrapDoor,
    VariantInWidth,
    VariantInHeight,
    NameInWidth,  // parameter 2 of the instance name
    NameInHeight,
    NameInType,
    Route,  // parameter 2 in `width`, parameter 4 in `height`
};

// The member pointer lets one table fill all the lists. A type number has meaning only within its
// list: 0 is a wasp among the enemies and a Point1Tile among the items. The variant is used only
// by those kinds of fields that store it.
struct RecordRow {
    std::string_view symbol;
    ScriptList ScriptManager::*list;
    int type;
    Fields fields;
    double variant = 0;
};

// These short names are also what destroy() goes through, so a further list has to be added there
// too.
constexpr auto HAZARDS = &ScriptManager::levelCollisions;
constexpr auto ENEMIES = &ScriptManager::levelEnemies;
constexpr auto ITEMS = &ScriptManager::levelItems;
constexpr auto DECORATIONS = &ScriptManager::levelDecorations;
constexpr auto EVENTS = &ScriptManager::levelEvents;

// The whole symbol must match, and the first matching row wins. Several symbols may share a type
// and differ by variant, as the three WallCollisionTile rows do with 0, 1 and 2.
constexpr RecordRow RECORDS[] = {
    {"CollisionBox", HAZARDS, CollisionType::SolidArea, HalfAngle},
    {"BoxElement", HAZARDS, CollisionType::Box, HalfAngle},
    {"SlimeContainerSprite", HAZARDS, CollisionType::SlimeContainer, Half},
    {"FirstCheckpointTile", HAZARDS, CollisionType::FirstCheckpoint, Point},
    {"CheckpointTile", HAZARDS, CollisionType::Checkpoint, Point},
    {"LevelCompleteSpotSprite", HAZARDS, CollisionType::LevelComplete, Point},
    {"TutorialSprite1", HAZARDS, CollisionType::Tutorial, NameInWidth},
    {"SpinningSquareTile", HAZARDS, CollisionType::SpinningSquare, HalfAngle},
    {"SpinningCounterclockwiseSquareTile", HAZARDS, CollisionType::SpinningSquareCounterclockwise,
     HalfAngle},
    {"LightningGroup", HAZARDS, CollisionType::LightningGroup, Full},
    {"WallCollisionTile1", HAZARDS, CollisionType::WallTile, Half, 0},
    {"WallCollisionTile2", HAZARDS, CollisionType::WallTile, Half, 1},
    {"WallCollisionTile3", HAZARDS, CollisionType::WallTile, Half, 2},
    {"WallArea", HAZARDS, CollisionType::WallArea, Half},
    {"LaserSprite", HAZARDS, CollisionType::Laser, HalfAngle},
    {"AcidCollisionArea", HAZARDS, CollisionType::Acid, Full},
    {"PitTile", HAZARDS, CollisionType::Pit, HalfAngle},
    {"LaserVerticalLeftSprite", HAZARDS, CollisionType::VerticalLaser, Half, 0},
    {"LaserVerticalRightSprite", HAZARDS, CollisionType::VerticalLaser, Half, 1},
    {"FanArea", HAZARDS, CollisionType::Fan, Full},
    {"SpinningCircleSpriteClockwise", HAZARDS, CollisionType::SpinningCircle, HalfUpright, 0},
    {"SpinningCircleSpriteCounterClockwise", HAZARDS, CollisionType::SpinningCircle, HalfUpright,
     1},
    {"LaserHorizontalTopSprite", HAZARDS, CollisionType::HorizontalLaser, Half, 0},
    {"LaserHorizontalBottomSprite", HAZARDS, CollisionType::HorizontalLaser, Half, 1},
    {"DownGravityChangerSprite", HAZARDS, CollisionType::GravityChanger, Full, 0},
    {"UpGravityChangerSprite", HAZARDS, CollisionType::GravityChanger, Full, 1},
    {"DoubleSpikeTile", HAZARDS, CollisionType::DoubleSpike, Full, 0},
    {"DoubleSpikeCeilTile", HAZARDS, CollisionType::DoubleSpike, Full, 1},
    {"TunnelCircleTile", HAZARDS, CollisionType::TunnelCircle, HalfAngle},
    {"PitCircleTile", HAZARDS, CollisionType::HangingCircle, Half},
    {"DoorCollisionSprite", HAZARDS, CollisionType::Door, SwingDoor},
    {"DoorCollisionHorSprite", HAZARDS, CollisionType::DoorHor, TrapDoor},
    {"FanSprite", HAZARDS, CollisionType::FanAir, Point},
    {"ChamberCollisionSprite", HAZARDS, CollisionType::Chamber, Point},
    {"LightningWireSprite", HAZARDS, CollisionType::Wire, NameInHeight},
    {"ButtonGateButtonSprite", HAZARDS, CollisionType::ButtonGate, NameInWidth},
    {"LaserSpriteBottom", HAZARDS, CollisionType::LaserBottom, HalfAngle},
    {"BerryCollisionSprite", HAZARDS, CollisionType::Berry, Point},
    {"HigherGravityArea", HAZARDS, CollisionType::HigherGravityArea, Full},
    {"InstantDeathArea", HAZARDS, CollisionType::InstantDeathArea, Full},
    {"GrinderCollisionSprite", HAZARDS, CollisionType::Grinder, Point},
    {"PlatformCollisionSprite", HAZARDS, CollisionType::Platform, Route},
    {"SandCollisionArea", HAZARDS, CollisionType::Sand, Full},
    {"StickyCollisionArea", HAZARDS, CollisionType::StickyArea, HalfAngle},
    {"WaterCollisionArea", HAZARDS, CollisionType::Water, Full},
    {"SpinningPitSprite", HAZARDS, CollisionType::SpinningPit, Full},
    {"WaterCollisionAreaNoWaves", HAZARDS, CollisionType::WaterNoWaves, Full},
    {"TickScript", HAZARDS, CollisionType::TickTock, VariantInWidth, 0},
    {"TockScript", HAZARDS, CollisionType::TickTock, VariantInWidth, 1},
    {"TickVerticalScript", HAZARDS, CollisionType::TickTockVertical, VariantInWidth, 0},
    {"TockVerticalScript", HAZARDS, CollisionType::TickTockVertical, VariantInWidth, 1},

    {"WaspEnemySprite", ENEMIES, 0, Point},
    {"BeetleEnemyTile", ENEMIES, 1, NameInWidth},
    {"FishEnemySprite", ENEMIES, 2, Point},

    {"Point1Tile", ITEMS, 0, Point},
    {"Point2Tile", ITEMS, 1, Point},
    {"Point3Tile", ITEMS, 2, Point},

    {"NeonLightDecorationSprite", DECORATIONS, 1, VariantInHeight, 0},
    {"HalloweenNeonLightDecorationSprite", DECORATIONS, 1, VariantInHeight, 1},
    {"ElectricityScript", DECORATIONS, 2, Point},
    {"DomeSprite", DECORATIONS, 3, Point},
    {"CrowSprite", DECORATIONS, 4, NameInWidth},
    {"PinkGlowSprite", DECORATIONS, 5, Point},

    {"EventScript", EVENTS, 0, NameInType},
};

/// These are drawn in front of everything that moves.
constexpr std::string_view FRONT_PIECES[] = {
    "GlassTubeScript1", "GlassTubeScript2",  "GlassTubeScript3",  "GlassTubeScript4",
    "GlassTubeScript5", "GlassTubeScript6",  "GlassTubeScript7",  "GlassTubeScript8",
    "GlassTubeScript9", "GlassTubeScript10", "GlassTubeScript11", "GlassTubeScript12",
    "TankScript1",      "BigTileScript1",
};

// Builds one record from its row. The object is not const because its rotation may be reset for
// measuring, and a door's marker may be hidden on the way. Fields that the row's kind doesn't
// mention keep their defaults.
GenericScript makeRecord(const RecordRow& row, const StageMarkers& markers, Clip& placed) {
    GenericScript record{.type = row.type, .x = placed.x, .y = placed.y};
    // Reads the size when it is called, not here, so it sees the rotation as reset below. A 64 by
    // 16 box placed at 90 degrees would measure 16 by 64; unturned it gives half extents of 32 and
    // 8.
    const auto measure = [&](double share, double rotation) {
        record.width = placed.width() * share;
        record.height = placed.height() * share;
        record.rotation = rotation;
    };
    const int parameter = ScriptManager::getSecondParamValue(placed.name);
    // Has to be read before the rotation is reset, or each angle would be 0. The remainder brings
    // it into -180 to 180 degrees, so 270 becomes -90.
    const double angle = toRadians(std::remainder(placed.rotation, 360));
    if (row.fields == HalfUpright || row.fields == HalfAngle) {
        placed.rotation = 0;
    }

    switch (row.fields) {
        case Point:
            break;
        case Half:
        case HalfUpright:
            measure(0.5, row.variant);
            break;
        case HalfAngle:
            measure(0.5, angle);
            break;
        case Full:
            measure(1, row.variant);
            break;
        case SwingDoor:
            measure(1, ScriptManager::getOrientation(markers, placed));
            break;
        case TrapDoor:
            measure(1, ScriptManager::getHorOrientation(markers, placed));
            break;
        case VariantInWidth:
            record.width = row.variant;
            break;
        case VariantInHeight:
            record.height = row.variant;
            break;
        case NameInWidth:
            record.width = parameter;
            break;
        case NameInHeight:
            record.height = parameter;
            break;
        case NameInType:
            // Replaces the type from the table, so the 0 in the EventScript row is only a
            // placeholder.
            record.type = parameter;
            break;
        case Route:
            record.width = parameter;
            record.height = ScriptManager::getFourthParamValue(placed.name);
            break;
    }
    return record;
}

// The far edges of the corner piece are the level's size: a 16 pixel wide piece at x = 3184 gives
// a width of 3200. Right margin and floor start out equal to that size.
void setLevelSize(Level& level, const Clip& corner) {
    level.LEVEL_WIDTH = whole(corner.x + corner.width());
    level.LEVEL_HEIGHT = whole(corner.y + corner.height());
    level.cameraRightMargin = level.LEVEL_WIDTH;
    level.cameraLeftMargin = NO_LEFT_MARGIN;
    level.floorYPos = level.LEVEL_HEIGHT;
}

// Makes a second clip of the same symbol with the placed one's position and size. The original
// stays on the stage, and the constructor hides it so that the piece isn't drawn twice.
void copyToFrontLayer(const Clip& piece) {
    ClipPtr copy = makeClip(piece.symbolName());
    copy->setPosition(piece.position());
    copy->setWidth(piece.width());
    copy->setHeight(piece.height());
    Utils::topWorld->addChild(std::move(copy));
}

// Looks for a marker in the 16 by 16 square that starts at the door's position: for a door at
// (320, 160), one at (328, 168) fits. With no marker in reach the side is 1.
int takeDoorSide(const StageMarkers& markers, const Clip& door, std::string_view side1,
                 std::string_view side2) {
    const Rect reach{door.x, door.y, DOOR_MARKER_REACH, DOOR_MARKER_REACH};
    const std::string_view sides[] = {side1, side2};
    for (Clip* marker : markers.find(sides)) {
        if (marker->visible && reach.contains(marker->position())) {
            // Hiding the marker also claims it, because the search skips hidden ones; a
            // neighbouring door can't take it again. For the same reason a door's side can be
            // asked only once: a second call no longer finds this marker.
            marker->visible = false;
            return marker->symbolName() == side1 ? 1 : 2;
        }
    }
    return 1;
}

}  // namespace

ScriptManager::ScriptManager(Clip& stage, const StageMarkers& markers, Level& level) {
    for (const DisplayPtr& child : stage.children()) {
        auto* placed = dynamic_cast<Clip*>(child.get());
        if (!placed) {
            continue;
        }
        const std::string_view symbol = placed->symbolName();
        // The branches below end in one of two ways: a child that was used falls through to be
        // hidden, while one that wasn't is skipped and stays visible. A ButtonGateGateScriptSprite
        // is hidden without leaving a record.
        if (const auto* row = std::ranges::find(RECORDS, symbol, &RecordRow::symbol);
            row != std::end(RECORDS)) {
            (this->*row->list).push_back(makeRecord(*row, markers, *placed));
        } else if (symbol == "HeroTile") {
            // A stage without this tile leaves the spawn point at (0, 0).
            const SpawnPoint spawn = spawnPointOf(*placed);
            heroInitialXPos = spawn.x;
            heroInitialYPos = spawn.y;
        } else if (symbol == "DownRightCorner") {
            setLevelSize(level, *placed);
        } else if (std::ranges::find(FRONT_PIECES, symbol) != std::end(FRONT_PIECES)) {
            copyToFrontLayer(*placed);
        } else if (symbol != "ButtonGateGateScriptSprite") {
            continue;  // scenery, or a marker that waits for its hazard
        }
        placed->visible = false;
    }
}

ScriptManager::SpawnPoint ScriptManager::spawnPointOf(const Clip& heroTile) {
    // The offset is added before the cut, so a tile at x = 100.5 gives 108.
    return {whole(heroTile.x + SPAWN_OFFSET), whole(heroTile.y + SPAWN_OFFSET)};
}

// Empties the records only; the spawn point and the bounds given to the level stay.
void ScriptManager::destroy() {
    for (const auto list : {HAZARDS, ENEMIES, ITEMS, DECORATIONS, EVENTS}) {
        (this->*list).clear();
    }
}

// Drops one element and its separator per round, then reads the one in front. For "door_3_7.9" and
// index 2 it drops "door_" and "3_", reads 7.9 and returns 7. A name with too few separators gives
// 0.
int ScriptManager::getParamValue(std::string_view name, int index) {
    for (int skipped = 0; skipped < index; ++skipped) {
        const std::size_t separator = name.find('_');
        if (separator == std::string_view::npos) {
            return 0;
        }
        name.remove_prefix(separator + 1);
    }
    // With no separator left, find() returns npos and substr() takes the rest, so the last element
    // needs no special case.
    const std::string_view element = name.substr(0, name.find('_'));
    const char* const end = element.data() + element.size();
    double value = 0;
    // The number must fill the whole element, so "12px" gives 0. An empty element passes this test
    // but leaves the value at its initial 0. The finite check is for words such as "inf", which
    // from_chars accepts and which have no whole number.
    const bool isNumber = std::from_chars(element.data(), end, value).ptr == end;
    return isNumber && std::isfinite(value) ? whole(value) : 0;
}

// The first name given means side 1 and the second side 2, so a DoorCollisionSide3 marker makes
// the result 2.
int ScriptManager::getOrientation(const StageMarkers& markers, const Clip& door) {
    return takeDoorSide(markers, door, "DoorCollisionSide1", "DoorCollisionSide3");
}

int ScriptManager::getHorOrientation(const StageMarkers& markers, const Clip& door) {
    return takeDoorSide(markers, door, "DoorCollisionSide2", "DoorCollisionSide4");
}

}  // namespace morvane
