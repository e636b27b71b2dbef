// The 24 levels: each one's stage, music and starting camera, and the rules that steer its camera
// as the hero advances. The coordinates are places on the maps. Margins and offsets are whole
// pixels, so a share of one is cut towards zero.

#include <algorithm>

#include "engine/math/scalar.h"
#include "game/entities/hero.h"
#include "game/game_utils/achievements_manager.h"
#include "game/interfaces/virtual_dpad.h"
#include "game/levels/collisions/collisions_manager.h"
#include "game/levels/level.h"
#include "game/utils.h"

namespace morvane {
namespace {

/// Adds `step`, stopping at `limit`. A value already past the limit goes to it at once.
template <class Number>
void slide(Number& value, int step, int limit) {
    // The sign of the step picks the clamp, so each call needs a limit that lies in the step's
    // direction. With a step of +2 and a limit of 64, 60 becomes 62, 63 becomes 64, and 100 drops
    // straight to 64.
    value =
        step > 0 ? std::min<Number>(value + step, limit) : std::max<Number>(value + step, limit);
}

bool within(double value, double low, double high) {
    return value >= low && value <= high;
}

/// A level with rules of its own. They run after each frame, given the hero's mid position.
class RuledLevel : public Level {
public:
    using Level::Level;

    // The position is read after the base update, so the rules judge where the hero ended up in
    // this frame. It is final so that a level can add rules only through applyRules() and cannot
    // drop the base step.
    void update() final {
        Level::update();
        const Vec2 mid = hero->getMidPosition();
        applyRules(mid.x, mid.y);
    }

private:
    virtual void applyRules(double x, double y) = 0;
};

class Level1 : public RuledLevel {
    using RuledLevel::RuledLevel;

    // Floor and offset are written anew each frame, so a value set for them elsewhere lasts only
    // until the next update. Between the three stretches, as at x = 300, no tutorial call is made.
    void applyRules(double x, double) override {
        floorYPos = 760;
        cameraYOffset = 64;
        if (x <= 192) {
            dPad->updateTutorial(VirtualDPad::TUTORIAL_MOVE);
        } else if (within(x, 528, 784)) {
            dPad->updateTutorial(VirtualDPad::TUTORIAL_JUMP);
        } else if (within(x, 840, 1008)) {
            dPad->updateTutorial(VirtualDPad::TUTORIAL_DOWN);
        }
    }
};

class Level2 : public RuledLevel {
    using RuledLevel::RuledLevel;

    /// The hero has reached the last hall.
    bool END_CAMERA = false;

    // The order of the tests matters. The second branch takes everything at y >= 200 left of x =
    // 1712, so the branches after it see only the upper part of the map or the part from x = 1712
    // on.
    void applyRules(double x, double y) override {
        if (END_CAMERA) {
            cameraYOffset = 240;
            cameraLeftMargin = 1552;
            cameraRightMargin = 10000;
        } else if (y >= 200 && x < 1712) {
            cameraYOffset = 0;
        } else if (camera.x >= 1552 && y > 280 &&
                   collisionsManager->currentCheckpoint->yPos > 500) {
            // This is a one-way latch. The offset and margins of the last hall are applied from
            // the next frame on, and from then on the other branches are not reached.
            END_CAMERA = true;
        } else if (y <= 320) {
            cameraRightMargin = 2176;
            cameraYOffset = -128;
        } else {
            cameraRightMargin = 10000;
            cameraYOffset = 128;
        }
        // This stands outside the chain, so it is checked wherever the hero is. apply() starts
        // this level with MOUTH_ON false, so the hint stays away until the tongue has been
        // switched on during play.
        if (hero->mouth->IS_TARGET_ON && Utils::MOUTH_ON) {
            dPad->updateTutorial(VirtualDPad::TUTORIAL_FIRE);
        }
    }
};

class Level3 : public RuledLevel {
    using RuledLevel::RuledLevel;

    // Between 2528 and 2704 nothing is written, so the ceiling and offset of the side the hero
    // came from stay in force. At x = 2600 the ceiling is 352 when coming from the left and 0 when
    // coming from the right.
    void applyRules(double x, double) override {
        if (x <= 2528) {
            ceilingYPos = 352;
            cameraYOffset = 32;
        } else if (x >= 2704) {
            ceilingYPos = 0;
            cameraYOffset = -48;
        }
        if (within(x, 1040, 1296)) {
            dPad->updateTutorial(VirtualDPad::TUTORIAL_FIRE);
        }
    }
};

class Level5 : public RuledLevel {
    using RuledLevel::RuledLevel;

    // Limits the achievement to one submission per level object, since revealHiddenRoom() runs on
    // each frame that the hero spends left of x = 176.
    bool foundHiddenRoom = false;

    void applyRules(double x, double y) override {
        if (hero->currentState == AnimationManager::IsGameOverState) {
            return;
        }
        if (y >= 440) {
            cameraLeftMargin = 0;
            // The limit is approached from above only: an offset of 80 takes 80 frames to reach 0,
            // while one of -80 goes to 0 at once, because max(-81, 0) is 0.
            slide(cameraYOffset, -1, 0);
            return;
        }
        // From 176 to 400 the margin is left alone, so the room stays in view while the hero
        // lingers near its entrance. Past 400 the margin returns to 128 in one step.
        if (x < 176) {
            revealHiddenRoom();
        } else if (x > 400) {
            cameraLeftMargin = 128;
        }
        // The 16 pixels below 1584 are a dead band in which the offset holds, so small moves
        // around the turning point don't make the camera swing. A full swing from -80 to 80 takes
        // 40 frames.
        if (x > 1584) {
            slide(cameraYOffset, +4, 80);
        } else if (x < 1584 - 16) {
            slide(cameraYOffset, -4, -80);
        }
    }

    void revealHiddenRoom() {
        if (!foundHiddenRoom) {
            foundHiddenRoom = true;
            AchievementsManager::SubmitAchievement("morvane2_7");
        }
        // The margin moves by an eighth of what is left, but by at least 8 pixels so that the end
        // doesn't crawl. From 128 it goes to 112, 98 and then 85, as 98 - 12.25 is cut; the lower
        // bound stops the last step at 0.
        const double cameraShiftXVel = std::max(cameraLeftMargin / 8.0, 8.0);
        cameraLeftMargin = std::max(whole(cameraLeftMargin - cameraShiftXVel), 0);
    }
};

class Level6 : public RuledLevel {
    using RuledLevel::RuledLevel;

    // The level starts with a right margin of 1184 from its settings, and these rules widen or
    // narrow it. For x below 1872 and y from 320 to 480 no branch applies, so margin and offset
    // keep the values of the hall just left.
    void applyRules(double x, double y) override {
        constexpr int LOWER_HALL_END = 1208;
        if (x >= 1872) {
            if (y > 296) {
                slide(cameraYOffset, +2, 64);
            }
        } else if (y > 480) {
            // Closes a sixteenth of the distance per frame: 3200 becomes 3075, as 3200 - 124.5 is
            // cut.
            cameraRightMargin =
                whole(cameraRightMargin - (cameraRightMargin - LOWER_HALL_END) / 16.0);
            // Lifts a margin that is still below the hall's end. The starting 1184 would only
            // become 1185 by the line above, but goes to 1208 at once.
            cameraRightMargin = std::max(cameraRightMargin, LOWER_HALL_END);
            if (x > 960) {
                slide(cameraYOffset, -2, 0);
            } else {
                slide(cameraYOffset, +2, 80);
            }
        } else if (y < 320) {
            // Opens the upper way gradually: from 1184 to 3200 at 8 pixels per frame takes 252
            // frames.
            slide(cameraRightMargin, +8, 3200);
            slide(cameraYOffset, -2, -64);
        }
        ceilingYPos = 112;
    }
};

class Level7 : public RuledLevel {
    using RuledLevel::RuledLevel;

    // There is no dead band here, so the offset is always on its way to one of the two ends. From
    // the starting 0 either end is 40 frames away.
    void applyRules(double, double y) override {
        if (y > 240) {
            slide(cameraYOffset, +2, 80);
        } else {
            slide(cameraYOffset, -2, -80);
        }
    }
};

class Level9 : public RuledLevel {
    using RuledLevel::RuledLevel;

    void applyRules(double, double y) override {
        if (y > 864) {
            slide(cameraYOffset, +2, 128);
        } else {
            slide(cameraYOffset, -2, 0);
        }
    }
};

class Level10 : public RuledLevel {
    using RuledLevel::RuledLevel;

    // Height is tested first, so above y = 192 the x position has no effect. Lower down, x from
    // 288 to 320 changes nothing, which keeps the camera still at the border. The sideways offset
    // goes out to -128 at 2 pixels per frame and comes back at 4, in 64 and 32 frames.
    void applyRules(double x, double y) override {
        if (y < 192) {
            slide(cameraXOffset, +4, 0);
            slide(cameraYOffset, -4, -80);
        } else if (x < 288) {
            slide(cameraXOffset, -2, -128);
            slide(cameraYOffset, -2, -32);
        } else if (x > 320) {
            slide(cameraXOffset, +4, 0);
            slide(cameraYOffset, +2, 80);
        }
    }
};

/// The way rises and falls twice, turning at these x, and then leads down to a lower floor.
template <int FirstRise, int FirstFall, int SecondRise, int SecondFall>
class RollingLevel : public RuledLevel {
    using RuledLevel::RuledLevel;

    // The first test outranks the stretches, so a hero below y = 480 gets the lower floor at any
    // x. Nothing here raises the floor again: it starts at 464 from the settings and stays at 736
    // once set. The stretches include their start but not their end, so in Level11 x = 1024 is in
    // the first one and x = 1600 is not.
    void applyRules(double x, double y) override {
        if (x >= 2700 || y > 480) {
            floorYPos = 736;
            slide(cameraYOffset, +2, 48);
        } else if (x >= FirstRise && x < FirstFall) {
            slide(cameraYOffset, +2, 48);
        } else if (x >= SecondRise && x < SecondFall) {
            slide(cameraYOffset, +2, 24);
        } else {
            slide(cameraYOffset, -2, -80);
        }
    }
};

using Level11 = RollingLevel<1024, 1600, 1920, 2232>;
using Level17 = RollingLevel<912, 1376, 1760, 2176>;

class Level12 : public RuledLevel {
    using RuledLevel::RuledLevel;

    void applyRules(double, double y) override {
        if (y < 2176) {
            slide(cameraYOffset, -2, -40);
        } else {
            slide(cameraYOffset, +2, 0);
        }
    }
};

class Level13 : public RuledLevel {
    using RuledLevel::RuledLevel;

    // The x test wins over the height. Left of it and at y <= 520 nothing is written, so the
    // offset keeps its last value.
    void applyRules(double x, double y) override {
        if (x > 1968) {
            slide(cameraYOffset, -4, -88);
        } else if (y > 520) {
            slide(cameraYOffset, +2, 64);
        }
    }
};

class Level14 : public RuledLevel {
    using RuledLevel::RuledLevel;

    void applyRules(double x, double y) override {
        // The margin jumps between its two values with no slide, decided afresh on each frame by
        // the height alone.
        cameraLeftMargin = y < 368 ? 768 : 0;
        // From 1280 to 1408 the floor keeps its last value. Until the hero has been on either
        // side, that is the floor read from the map, as this level's settings give none.
        if (x > 1408) {
            floorYPos = 720;
        } else if (x < 1280) {
            floorYPos = 880;
        }
    }
};

class Level16 : public RuledLevel {
    using RuledLevel::RuledLevel;

    void applyRules(double x, double y) override {
        // From x = 1728 to 2000 the height decides: at y <= 400 the offset goes up to -88, while
        // lower down the x >= 928 branch takes it to 64.
        if (x >= 2000 || (x >= 1728 && y <= 400)) {
            slide(cameraYOffset, -8, -88);
        } else if (within(x, 528, 736)) {
            slide(cameraYOffset, -4, -64);
        } else if (x >= 928) {
            slide(cameraYOffset, +4, 64);
        } else {
            // Fades the offset by a fifth per frame. The cut towards zero makes it really arrive:
            // 64 becomes 51, then 40, and a last 1 becomes 0.8 and so 0.
            cameraYOffset = whole(cameraYOffset * 0.8);
        }
    }
};

class Level20 : public RuledLevel {
    using RuledLevel::RuledLevel;

    void applyRules(double, double y) override {
        if (y < 1664) {
            slide(cameraYOffset, -2, -64);
        } else {
            slide(cameraYOffset, +2, 0);
        }
        // The last level has no exit: the hero escapes through the open top.
        if (y < -32 && !LEVEL_ALREADY_WON && !hero->dead) {
            // Raising this first flag makes the win count once, although the hero may stay above
            // the top for many frames. It also makes SewerRoutine::riseSpeed() return 0.
            LEVEL_ALREADY_WON = true;
            LEVEL_WON_FLAG = true;
        }
    }
};

/// What is set once the level is built; the map's own bounds hold where none is given.
struct Settings {
    bool tongue = true;
    double layer0Offset = 0;
    int cameraYOffset = 0;
    // Optional, because 0 is a real margin and could not stand for "not given".
    std::optional<int> cameraLeftMargin;
    std::optional<int> cameraRightMargin;
    std::optional<int> floorYPos;
};

// A table row. The builder is a plain function pointer, so the table can be a compile-time
// constant while each row still creates a different class.
struct Definition {
    int number;
    std::unique_ptr<Level> (*build)(const Definition&, const StageSource&);
    std::string_view stage;
    std::string_view music;
    Level::Type type;
    Settings settings;
};

// Gives each level class a builder of the same signature. A level without rules of its own uses
// as<Level>.
template <class Rules>
std::unique_ptr<Level> as(const Definition& definition, const StageSource& stages) {
    return std::make_unique<Rules>(definition.number, definition.stage, definition.music,
                                   definition.type, stages);
}

constexpr auto NORMAL = Level::NORMAL;
constexpr auto SEWER = Level::SEWER;
constexpr double LIFTED = -88;  // px, of the far backdrop

// clang-format off
constexpr Definition DEFINITIONS[] = {
    {1,  as<Level1>,  "Stage1",  "stage1", NORMAL, {.tongue = false}},
    {2,  as<Level2>,  "Stage2",  "stage1", NORMAL, {.tongue = false, .layer0Offset = LIFTED}},
    {3,  as<Level3>,  "Stage3",  "stage1", NORMAL, {.layer0Offset = LIFTED}},
    {4,  as<Level>,   "Stage4",  "stage2", SEWER,  {}},
    {5,  as<Level5>,  "Stage5",  "stage3", NORMAL, {.layer0Offset = LIFTED,
                                                    .cameraLeftMargin = 128}},
    {6,  as<Level6>,  "Stage6",  "stage3", NORMAL, {.layer0Offset = LIFTED,
                                                    .cameraRightMargin = 1184}},
    {7,  as<Level7>,  "Stage7",  "stage3", NORMAL, {.layer0Offset = LIFTED}},
    {8,  as<Level>,   "Stage8",  "stage2", SEWER,  {}},
    {9,  as<Level9>,  "Stage9",  "stage1", NORMAL, {.layer0Offset = LIFTED}},
    {10, as<Level10>, "Stage10", "stage1", NORMAL, {.layer0Offset = LIFTED, .cameraYOffset = 80}},
    {11, as<Level11>, "Stage11", "stage1", NORMAL, {.layer0Offset = LIFTED, .cameraYOffset = -80,
                                                    .floorYPos = 464}},
    {12, as<Level12>, "Stage12", "stage2", SEWER,  {.cameraYOffset = -32}},
    {13, as<Level13>, "Stage13", "stage3", NORMAL, {.layer0Offset = LIFTED}},
    {14, as<Level14>, "Stage14", "stage3", NORMAL, {.layer0Offset = LIFTED}},
    {15, as<Level>,   "Stage15", "stage2", SEWER,  {}},
    {16, as<Level16>, "Stage16", "stage1", NORMAL, {}},
    {17, as<Level17>, "Stage17", "stage1", NORMAL, {.layer0Offset = LIFTED, .cameraYOffset = -80,
                                                    .floorYPos = 464}},
    {18, as<Level>,   "Stage18", "stage3", NORMAL, {}},
    {19, as<Level>,   "Stage19", "stage3", NORMAL, {}},
    {20, as<Level20>, "Stage20", "stage2", SEWER,  {}},

    {100, as<Level>, "HalloweenStage1", "halloween", NORMAL, {.tongue = false}},
    {101, as<Level>, "HalloweenStage2", "halloween", NORMAL, {.tongue = false}},
    {102, as<Level>, "HalloweenStage3", "halloween", NORMAL, {.tongue = false}},
    {103, as<Level>, "HalloweenStage4", "halloween", NORMAL, {.tongue = false}},
};
// clang-format on

void apply(const Settings& settings, Level& level) {
    level.layer0Offset = settings.layer0Offset;
    level.cameraYOffset = settings.cameraYOffset;
    level.cameraLeftMargin = settings.cameraLeftMargin.value_or(level.cameraLeftMargin);
    level.cameraRightMargin = settings.cameraRightMargin.value_or(level.cameraRightMargin);
    level.floorYPos = settings.floorYPos.value_or(level.floorYPos);

    // This is shared by all levels, so it has to be written for true as well as false. Otherwise
    // the false of level 1 would still hold in level 3.
    Utils::MOUTH_ON = settings.tongue;
    if (!settings.tongue) {
        level.hero->mouth->currentState = AnimationManager::IsNonExistingState;
    }
}

}  // namespace

std::unique_ptr<Level> createLevel(int number, const StageSource& stages) {
    const auto* found = std::ranges::find(DEFINITIONS, number, &Definition::number);
    // An unknown number falls back to the first row, so 21 builds level 1 with number 1.
    const Definition& definition = found != std::end(DEFINITIONS) ? *found : DEFINITIONS[0];
    std::unique_ptr<Level> level = definition.build(definition, stages);
    // The settings go on after the build, as they replace the bounds the level already holds;
    // where one is not given, apply() writes the level's own value back.
    apply(definition.settings, *level);
    return level;
}

}  // namespace morvane
