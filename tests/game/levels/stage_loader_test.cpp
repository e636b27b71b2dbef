/*
 * Checks that a map file becomes a stage only if the level can be played, and that a refusal tells
 * a map maker which object to mend. The tests write small maps as text, parse them and pass them
 * to buildStage, and most then match the error's message. The object at fault has id 7 throughout,
 * so that a message blaming its neighbour fails. The last test leaves maps aside and compares
 * drawn terrain pixel by pixel.
 */
#include "game/levels/stage_loader.h"

#include <gmock/gmock.h>

#include "engine/assets/library.h"
#include "engine/assets/map_file.h"
#include "engine/display/bitmap.h"
#include "game/levels/stage/terrain.h"
#include "game/utils.h"

namespace morvane {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::ThrowsMessage;

// Neither object gives a position, and maps built from this with CORNER are still accepted.
const std::string START =
    R"(<object type="HeroTile"><point/></object><object type="FirstCheckpointTile"><point/></object>)";
const std::string CORNER = R"(<object type="DownRightCorner" x="624" y="464"><point/></object>)";
// Begins with the bracket that closes an opening tag, so the text before it must leave its tag
// open.
const std::string POINT = "><point/></object>";

class StageLoader : public testing::Test {
protected:
    StageLoader() {
        library::load(assetFolder() / "art");
        // The terrain test reads pixels straight after drawing them, so drawing must not be put
        // off.
        BitmapData::deferDrawing(false);
    }

    static std::string placed(const char* symbol, int id, double x, double y) {
        return "<object id=\"" + std::to_string(id) + "\" type=\"" + symbol + "\" x=\"" +
               std::to_string(x) + "\" y=\"" + std::to_string(y) + "\"" + POINT;
    }

    // Wraps the objects in the least a map needs. The file name given here is the one that the
    // tests look for in the messages.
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
    // Tiled turns a rectangle about its top left corner, while the clip's position is its centre.
    // The centre lies (40, 10) from the corner, a turn of 270 degrees takes that to (10, -40), and
    // added to (100, 50) it gives (110, 10). The angle is kept as -90.
    EXPECT_EQ(box->rotation, -90);
    EXPECT_EQ(box->position(), (Vec2{110, 10}));
    EXPECT_EQ(box->bounds(), (Rect{100, -30, 20, 80}));
}

TEST_F(StageLoader, ABrokenObjectIsRefusedWithItsIdAndTheReason) {
    // Each text carries on from an object tag that is already open with id 7. Where a second
    // object follows, it is the partner that does not fit: the gate has number 1 where the button
    // asks for 2, the point "w_1_2" belongs to route 1 and not 2, and the only rope stands to one
    // side of the pit.
    const std::pair<std::string, const char*> cases[] = {
        {R"(type="Teapot")" + POINT, "unknown symbol"},
        {R"(type="CollisionBox" x="nan"/>)", "x is not a finite number"},
        {R"(type="CollisionBox" y="12px"/>)", "y is not a finite number"},
        {R"(type="CollisionBox" width="1e30" height="8"/>)", "width is out of range"},
        {R"(type="CollisionBox" width="64"/>)", "less than a pixel"},
        {R"(type="CollisionBox" x="32" y="32" width="0" height="0"/>)", "less than a pixel"},
        {R"(type="ButtonGateButtonSprite" name="b_0_2")" + POINT +
             R"(<object type="ButtonGateGateScriptSprite" name="g_0_1")" + POINT,
         "gate number"},
        {R"(type="PlatformCollisionSprite" name="p_0_2")" + POINT +
             R"(<object type="PlatformPoint" name="w_1_2")" + POINT,
         "no PlatformPoint"},
        {R"(type="BoxElement" width="32" height="2"/>)", "too thin"},
        {R"(type="SpinningPitSprite" width="16" height="16"/>)", "too short"},
        {R"(type="LightningWireSprite")" + POINT, "length"},
        {R"(type="PitTile" x="200" y="200")" + POINT +
             R"(<object type="RopeTile" x="160" y="100" width="8" height="100"/>)",
         "each side"},
        {R"(type="PitCircleTile")" + POINT, "no RopeTile"},
        {R"(type="SpinningCircleSpriteClockwise")" + POINT + R"(<object type="TopSpike" x="500")" +
             POINT,
         "no spike"},
        {R"(type="LaserVerticalLeftSprite")" + POINT, "no VerticalLaserArea"}};
    for (const auto& [object, reason] : cases) {
        // START and CORNER come first, so the map lacks no essential and can be refused only for
        // what follows.
        const std::string objects = START + CORNER + R"(<object id="7" )" + object;
        EXPECT_THAT(
            [&] { buildStage(parse(objects), false); },
            ThrowsMessage<AssetError>(AllOf(HasSubstr("test.tmx: object 7"), HasSubstr(reason))));
    }
    // Both platforms ask for route 2 and "w_2" provides it. The first to claim the route keeps it,
    // and the error names the later one.
    const std::string twoOnOneRoute =
        R"(<object id="6" type="PlatformCollisionSprite" name="p_0_2")" + POINT +
        R"(<object type="PlatformPoint" name="w_2")" + POINT +
        R"(<object id="7" type="PlatformCollisionSprite" name="q_0_2")" + POINT;
    EXPECT_THAT([&] { buildStage(parse(START + CORNER + twoOnOneRoute), false); },
                ThrowsMessage<AssetError>(AllOf(HasSubstr("test.tmx: object 7"),
                                                HasSubstr("another platform has its route"))));
}

TEST_F(StageLoader, AMapThatLacksAnEssentialIsRefused) {
    const auto refusal = [](const char* reason) {
        return ThrowsMessage<AssetError>(HasSubstr(reason));
    };
    // The same map passes when nothing more is asked of it, so each refusal below comes from the
    // one thing taken away or newly required. The second argument asks for acid and the third for
    // an exit.
    EXPECT_NO_THROW(buildStage(parse(START + CORNER), false));
    EXPECT_THAT([] { buildStage(parse(START), false); }, refusal("no DownRightCorner"));
    EXPECT_THAT([] { buildStage(parse(CORNER), false); }, refusal("no HeroTile"));
    EXPECT_THAT([] { buildStage(parse(R"(<object type="HeroTile")" + POINT + CORNER), false); },
                refusal("no FirstCheckpointTile"));
    EXPECT_THAT([] { buildStage(parse(START + CORNER), true); }, refusal("no AcidCollisionArea"));
    EXPECT_THAT([] { buildStage(parse(START + CORNER), false, true); },
                refusal("no LevelCompleteSpot"));
    // This one fails in parse() itself, before there is anything to build.
    EXPECT_THAT([] { parse("<object"); }, refusal("not well-formed"));
}

TEST_F(StageLoader, AMapMustStartOnceAndInsideItself) {
    const std::string start = R"(<object type="FirstCheckpointTile")" + POINT;
    const std::string corner = placed("DownRightCorner", 2, 624, 464);
    const std::string hero = placed("HeroTile", 7, 80, 400);
    // Where a map has two corners the later one sets the bounds, so a good first corner does not
    // save a hero who stands outside the second. Where it has two heroes the later one is refused,
    // although both stand inside the map.
    const std::pair<std::string, const char*> refused[] = {
        {placed("HeroTile", 7, 100000, -100000) + start + corner, "right of or below"},
        {placed("HeroTile", 7, -40, 400) + start + corner, "left of the map"},
        {hero + start + corner + placed("DownRightCorner", 3, 40, 464), "right of or below"},
        {hero + start + corner + placed("DownRightCorner", 3, 624, 300), "right of or below"},
        {placed("HeroTile", 1, 80, 300) + start + corner + hero, "another HeroTile"},
    };
    for (const auto& [objects, reason] : refused) {
        EXPECT_THAT(
            [&] { buildStage(parse(objects), false); },
            ThrowsMessage<AssetError>(AllOf(HasSubstr("test.tmx: object 7"), HasSubstr(reason))));
    }
    // The first level starts its hero in the sky above the map, and a start may lie on its edge.
    EXPECT_NO_THROW(buildStage(parse(placed("HeroTile", 7, 80, -300) + start + corner), false));
    // The hero starts 8 px right of and below its tile, here at (0, 463). Zero is still inside,
    // and 463 is the last whole pixel above the corner's 464.
    EXPECT_NO_THROW(buildStage(parse(placed("HeroTile", 7, -8, 455) + start + corner), false));
}

TEST_F(StageLoader, EveryCheckpointBringsTheHeroBackInsideTheMap) {
    struct Case {
        const char* symbol;
        double x;
        double y;
        const char* reason;  // null if the map is good
    };
    // The hero comes back 24 px right of and 16 px above the checkpoint's point, and the corner
    // stands at (624, 464).
    const Case cases[] = {
        {"FirstCheckpointTile", -40, 400, "come back left of the map"},
        {"FirstCheckpointTile", -3000, 5000, "come back left of the map"},
        {"FirstCheckpointTile", 300, 480, "come back right of or below"},
        {"CheckpointTile", 100000, 300, "come back right of or below"},
        {"CheckpointTile", 600, 300, "come back right of or below"},
        {"CheckpointTile", -30, 300, "come back left of the map"},
        {"FirstCheckpointTile", -24, 400, nullptr},
        {"CheckpointTile", 599, 479, nullptr},
        {"CheckpointTile", 300, -500, nullptr},
    };
    for (const auto& [symbol, x, y, reason] : cases) {
        // A later checkpoint comes after a good first one and a good earlier one.
        const bool later = std::string_view(symbol) == "CheckpointTile";
        // Object 7 is thus either the only checkpoint or the third, which shows that the check
        // goes on past the first ones.
        const std::string objects =
            placed("HeroTile", 1, 80, 400) +
            (later
                 ? placed("FirstCheckpointTile", 2, 48, 400) + placed("CheckpointTile", 3, 200, 400)
                 : "") +
            placed(symbol, 7, x, y) + placed("DownRightCorner", 8, 624, 464);
        const auto build = [&] { buildStage(parse(objects), false); };
        if (reason) {
            EXPECT_THAT(build, ThrowsMessage<AssetError>(
                                   AllOf(HasSubstr("test.tmx: object 7"), HasSubstr(reason))))
                << symbol << " at " << x << ", " << y;
        } else {
            EXPECT_NO_THROW(build()) << symbol << " at " << x << ", " << y;
        }
    }
}

TEST_F(StageLoader, OnlyTheLastLevelsShippedMapMayLackAnExit) {
    // The same map is loaded under two level numbers, so only the number can decide whether the
    // exit may be absent.
    EXPECT_NO_THROW(loadShippedStage(Utils::LAST_LEVEL, "Stage20", true));
    EXPECT_THAT([] { loadShippedStage(Utils::LAST_LEVEL - 1, "Stage20", true); },
                ThrowsMessage<AssetError>(HasSubstr("no LevelCompleteSpot")));
}

TEST_F(StageLoader, TerrainCoversItsBoxesAndHidesTheirSeams) {
    // Draws the areas as boxes of one material and returns the pixels row by row, so the pixel at
    // (x, y) has index y * 300 + x.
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
    // The three boxes make up the same block, with plain seams and a strip 12 px wide, from x =
    // 100 to 112, where two of them overlap. Neither may leave a trace in the picture.
    EXPECT_TRUE(whole == picture({{40, 60, 72, 160}, {112, 60, 128, 40}, {100, 100, 140, 120}}));
    int misplaced = 0;
    // Pixels more than 2 px inside the block must be opaque, with 0xFF in the top byte, and those
    // more than 8 px outside must be empty. The band between is left to the terrain's edge.
    for (int at = 0; at < 300 * 300; ++at) {
        const Vec2 point{static_cast<double>(at % 300), std::floor(at / 300.0)};
        misplaced += block.grown(-2).contains(point) && whole[at] >> 24 != 0xFF;
        misplaced += !block.grown(8).contains(point) && whole[at] != 0;
    }
    EXPECT_EQ(misplaced, 0);
}

}  // namespace
}  // namespace morvane
