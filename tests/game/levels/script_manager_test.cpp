/*
 * Checks how a stage's placed symbols become the records and level bounds that a running level
 * works from. Most tests place clips on a bare stage, read it into a ScriptManager and look at the
 * lists it fills, while the last one plays a real map to see where the front pieces end up.
 * Reading also changes its input: it writes the bounds to the level and hides the markers it has
 * used, so both are checked as results.
 */
#include "game/levels/script_manager.h"

#include "engine/assets/library.h"
#include "engine/math/scalar.h"
#include "game/levels/world_layer.h"
#include "support/level_fixture.h"

namespace morvane {
namespace {

TEST(InstanceName, GivesWholeNumbersAndZeroForAnythingElse) {
    // The value is the third piece between underscores, and empty pieces count, so "__5" gives 5.
    // Fractions are cut towards zero (-2.5 gives -2), while a piece that is not a finite number to
    // its very end, such as "3x" or "inf", gives 0.
    const std::pair<const char*, int> secondParameters[] = {
        {"gate_1_7", 7}, {"gate_1_7_9", 7}, {"gate_0_3.9", 3}, {"gate_0_-2.5", -2},
        {"__5", 5},      {"gate_0_x", 0},   {"gate_0_3x", 0},  {"gate_0_inf", 0},
        {"gate_4_", 0},  {"gate_4", 0},     {"instance12", 0}, {"", 0},
    };
    for (const auto& [name, value] : secondParameters) {
        EXPECT_EQ(ScriptManager::getSecondParamValue(name), value) << name;
    }
}

class MapReader : public LevelTest {
protected:
    /// Reads a stage made by hand, with a running level to write to.
    void SetUp() override { load(); }

    // A zero size keeps the symbol's own. The size is set before the rotation and so describes the
    // unturned shape: 64 by 16 at 90 degrees reads as half sizes 32 and 8 for a CollisionBox.
    Clip& place(std::string_view symbol, Vec2 at, Vec2 size = {}, double degrees = 0) {
        const ClipPtr clip = makeClip(symbol);
        clip->setPosition(at);
        if (size != Vec2()) {
            clip->setWidth(size.x);
            clip->setHeight(size.y);
        }
        clip->rotation = degrees;
        stage->addChild(clip);
        return *clip;
    }

    /// As the level reads its own stage, with the markers gathered from the stage first.
    ScriptManager read() {
        // The markers last only until this returns, so the reader has to take what it needs from
        // them in its constructor.
        const StageMarkers markers(*stage);
        return ScriptManager(*stage, markers, level());
    }

    ClipPtr stage = makeClip();
};

TEST_F(MapReader, TakesFromEachSymbolWhatItsKindNeeds) {
    constexpr auto HAZARDS = &ScriptManager::levelCollisions;
    // Width, height and rotation mean different things from kind to kind. A FanArea turned by 90
    // degrees swaps its whole sizes to 16 by 64 and keeps no angle, and a WallCollisionTile3 swaps
    // its half sizes to 8 by 32.
    const struct {
        const char* symbol;
        double degrees;
        ScriptList ScriptManager::*list;
        int type;
        double width, height, rotation;
    } cases[] = {
        {"CollisionBox", 90, HAZARDS, 0, 32, 8, PI / 2},
        {"StickyCollisionArea", 270, HAZARDS, 35, 32, 8, -PI / 2},
        {"WallCollisionTile3", 90, HAZARDS, 10, 8, 32, 2},
        {"SpinningCircleSpriteCounterClockwise", 90, HAZARDS, 17, 32, 8, 1},
        {"FanArea", 90, HAZARDS, 16, 16, 64, 0},
        {"DoubleSpikeCeilTile", 0, HAZARDS, 20, 64, 16, 1},
        {"LightningWireSprite", 0, HAZARDS, 26, 0, 2, 0},
        {"PlatformCollisionSprite", 0, HAZARDS, 33, 2, 4, 0},
        {"TockVerticalScript", 0, HAZARDS, 41, 1, 0, 0},
        {"BeetleEnemyTile", 0, &ScriptManager::levelEnemies, 1, 2, 0, 0},
        {"Point3Tile", 0, &ScriptManager::levelItems, 2, 0, 0, 0},
        {"EventScript", 0, &ScriptManager::levelEvents, 2, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.symbol);
        // A fresh stage for each case leaves exactly one record to find, whichever list it lands
        // in.
        stage = makeClip();
        Clip& placed = place(c.symbol, {100, 200}, {64, 16}, c.degrees);
        placed.name = "thing_1_2_3_4";
        const ScriptManager reader = read();

        ASSERT_EQ((reader.*c.list).size(), 1u);
        const GenericScript& record = *(reader.*c.list).front();
        EXPECT_EQ(record.type, c.type);
        EXPECT_EQ(record.position(), Vec2(100, 200));
        EXPECT_DOUBLE_EQ(record.width, c.width);
        EXPECT_DOUBLE_EQ(record.height, c.height);
        EXPECT_DOUBLE_EQ(record.rotation, c.rotation);
        EXPECT_FALSE(placed.visible);
    }
}

TEST_F(MapReader, TheLastStartAndCornerCount) {
    place("HeroTile", {10, 10});
    place("HeroTile", {100.5, 200.7});
    place("DownRightCorner", {100, 100});
    place("DownRightCorner", {800, 600});
    const ScriptManager reader = read();
    // The start drops its fraction and moves by 8, so (100.5, 200.7) becomes (108, 208). The
    // corner moves by 16, from (800, 600) to (816, 616).
    EXPECT_EQ(Vec2(reader.heroInitialXPos, reader.heroInitialYPos), Vec2(108, 208));
    EXPECT_EQ(Vec2(level().LEVEL_WIDTH, level().LEVEL_HEIGHT), Vec2(816, 616));
    EXPECT_EQ(Vec2(level().cameraRightMargin, level().floorYPos), Vec2(816, 616));
}

TEST_F(MapReader, ASideMarkerServesOneDoorOfItsKindWithinReach) {
    place("DoorCollisionHorSprite", {100, 100});
    place("DoorCollisionSprite", {100, 100});
    place("DoorCollisionSprite", {100, 100});
    place("DoorCollisionHorSprite", {300, 100});
    // Reach is measured on each axis: 15 px off in both x and y still counts, 16 px off in x alone
    // does not. This marker turns one of the two equal doors to 2 and is then used up, so the
    // other stays at 1.
    const Clip& taken = place("DoorCollisionSide3", {115, 115});
    const Clip& outOfReach = place("DoorCollisionSide4", {116, 100});
    place("DoorCollisionSide4", {300, 100});
    const ScriptManager reader = read();

    std::vector<double> sides;
    for (const auto& record : reader.levelCollisions) {
        sides.push_back(record->rotation);
    }
    EXPECT_EQ(sides, (std::vector<double>{1, 2, 1, 2}));
    EXPECT_FALSE(taken.visible);
    EXPECT_TRUE(outOfReach.visible);
}

TEST_F(MapReader, FrontPiecesMoveToTheFrontLayerAndShowOnlyOnCamera) {
    map.box("TankScript1", {100, 300, 48, 80}).point("GlassTubeScript1", 1000, 300);
    play();
    const auto& front = Utils::topWorld->children();
    ASSERT_EQ(front.size(), 2u);
    EXPECT_EQ(front[0]->bounds(), Rect(100, 300, 48, 80));
    EXPECT_TRUE(front[0]->visible);
    EXPECT_FALSE(front[1]->visible);
    // What is shown is the piece on the front layer. The marker it came from stays on the level's
    // stage, hidden.
    EXPECT_FALSE(findMarkers(*level().levelStage, "TankScript1").at(0)->visible);
}

}  // namespace
}  // namespace morvane
