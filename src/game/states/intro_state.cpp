/*
 * Plays the opening story as a chain of phases, each a method that `runPhase` calls once per
 * update. `begin` switches the phase and sets `phaseFrame` to 0, and `updateState` raises it
 * before the phase runs, so cues count from 1. The phases share one `clock`, which is set anew for
 * each easing. The story ends by raising `GET_OUT_FLAG`, with a `choice` that tells whether it was
 * played through or skipped.
 */
#include "game/states/intro_state.h"

#include "engine/assets/library.h"
#include "engine/math/scalar.h"
#include "game/game.h"
#include "game/game_utils/easings.h"
#include "game/interfaces/widgets.h"
#include "game/sound_system.h"
#include "game/utils.h"

namespace morvane {
namespace {

// Cues are frames within their phase, durations are seconds and speeds are px a frame.
// The music is written to these times.
constexpr int MUSIC_CUE = 9;
constexpr int NEON_CUE = 135;
constexpr int CROW_CUE = 138;
constexpr int OUTSIDE_END = 180;
constexpr double CROW_SPEED = 6;

constexpr double ZOOM_DURATION = 0.5;
constexpr double ZOOM_CHANGE = 4;
constexpr double ZOOM_FADE_DELAY = 0.1;
constexpr double ZOOM_FADE_STEP = 0.15;  // alpha

constexpr int SPILL_CUE = 100;
constexpr int PAN_CUE = 110;
constexpr int MACHINES_END = 125;
constexpr double SPILL_SPEED = 12;
constexpr double PAN_DURATION = 0.5;
constexpr double PAN_DISTANCE = 200;  // px

constexpr struct {
    const char* machine;
    int cue;
} BREAKDOWNS[] = {{"acid", 105}, {"tread", 115}, {"pump", 120}};

constexpr double DARKNESS_STEP = 0.25;  // alpha, every second frame
constexpr int DARKNESS_END = 20;
constexpr int ASLEEP_END = 60;
constexpr int DRENCHED_END = 15;

constexpr int LOOK_CUE = 15;
constexpr int DROP_CUE = 45;
constexpr int AWAKE_END = 100;
constexpr double STREAM_SPEED = 30;

constexpr Vec2 LETTERS_START{74, -83};
constexpr double LETTERS_SPEED = 4;
constexpr double LETTERS_SWAY = 8;         // px
constexpr double LETTERS_SWAY_STEP = 0.5;  // radians
constexpr double LETTERS_FADE_STEP = 0.1;  // alpha
constexpr double LETTERS_OUT_DURATION = 0.4;
constexpr double LETTERS_IN_DURATION = 0.2;
constexpr int LETTERS_PAUSE_FRAMES = 3;
constexpr int LETTERS_RISE_FRAMES = 12;

constexpr const char* NEON = "gfxHandle.gfxHandle.neon";
constexpr const char* CROW = "gfxHandle.gfxHandle.crow";
constexpr const char* SHOWN_ON_WAKING[] = {"eyes",       "waterfall", "glow",
                                           "slimeAwake", "fade",      "floor"};

void hideAtStart(Clip& clip) {
    clip.visible = false;
    clip.gotoAndStop(1);
}

void showFromStart(Clip& clip) {
    clip.visible = true;
    clip.gotoAndPlay(1);
}

}  // namespace

void IntroState::enterState(Game& game) {
    container = addScreenContainer();
    // Added from back to front: `outside` covers the hall until it fades, and `darkness` lies over
    // all the other scenes.
    hall = addScene("IntroScene2");
    outside = addScene("IntroScene1");
    cellar = addScene("IntroScene4");
    darkness = addScene("IntroScene3");
    cellar->visible = false;
    darkness->visible = false;
    hideAtStart(outside->child(NEON));
    outside->child(CROW).gotoAndStop(1);

    // Skipping fades the music out, while a story played to its end leaves it alone.
    skip.listen([this] {
        GET_OUT_FLAG = true;
        choice = CHOICE_SKIPPED;
        SoundSystem::StopMusic();
    });
    keyListener = onBackKey([this] { skip.skip(); });
    game.enterIntroState();
}

void IntroState::updateState(Game& game) {
    skip.countUpdate();
    ++phaseFrame;
    runPhase();
    flickerLamps(*hall);
    game.updateIntroState();
}

void IntroState::exitState(Game& game) {
    skip.stopListening();
    keyListener.cancel();
    container->removeFromParent();
    game.exitIntroState();
}

ClipPtr IntroState::addScene(std::string_view symbol) {
    ClipPtr scene = makeClip(symbol);
    scene->placeAt(0.5 * Utils::WIDTH, 0.5 * Utils::HEIGHT);
    container->addChild(scene);
    return scene;
}

void IntroState::begin(Phase phase) {
    PROGRESSION = phase;
    // `runPhase` has already chosen its branch, so the new phase first runs on the next update,
    // with `phaseFrame` at 1.
    phaseFrame = 0;
}

void IntroState::runPhase() {
    switch (PROGRESSION) {
        case Phase::Outside:
            return showOutside();
        case Phase::ZoomIn:
            return zoomIn();
        case Phase::Machines:
            return runMachinesDown();
        case Phase::Darkness:
            return darken();
        case Phase::Asleep:
            return sleep();
        case Phase::Drenched:
            return drench();
        case Phase::Awake:
            return lookAround();
        // Keeps the last phase from running on while the screen waits to be left.
        case Phase::Over:
            return;
    }
}

void IntroState::showOutside() {
    if (phaseFrame == MUSIC_CUE) {
        SoundSystem::PlayMusic("intro");
    }
    if (phaseFrame == NEON_CUE) {
        showFromStart(outside->child(NEON));
    }
    // The crow flies for 43 updates, 138 to 180, and covers 258 px both to the left and upward.
    if (phaseFrame >= CROW_CUE) {
        Clip& crow = outside->child(CROW);
        crow.gotoAndStop(2);
        crow.x -= CROW_SPEED;
        crow.y -= CROW_SPEED;
    }
    if (phaseFrame == OUTSIDE_END) {
        clock = {.b = 1, .c = ZOOM_CHANGE, .d = ZOOM_DURATION};
        // The machines must be running before the fading outside reveals them.
        for (const char* machine : {"pump", "tread", "tanks", "acid", "top"}) {
            hall->child(machine).gotoAndPlay(1);
        }
        begin(Phase::ZoomIn);
    }
}

void IntroState::zoomIn() {
    clock.advance();
    outside->setScale(Easings::easeOutSine(clock.t, clock.b, clock.c, clock.d));
    // From full alpha, seven steps of 0.15 pass 0, and that ends the phase whether or not the zoom
    // has run its length.
    if (clock.t >= ZOOM_FADE_DELAY) {
        outside->alpha -= ZOOM_FADE_STEP;
    }
    if (outside->alpha <= 0) {
        outside->visible = false;
        begin(Phase::Machines);
    }
}

void IntroState::runMachinesDown() {
    if (phaseFrame >= SPILL_CUE) {
        // Moves 312 px in the 26 updates left of this phase. `darken` goes on at the same speed,
        // so the fall does not halt at the change.
        hall->child("waterfall").y += SPILL_SPEED;
    }
    for (const auto& [machine, cue] : BREAKDOWNS) {
        if (phaseFrame >= cue) {
            hall->child(machine).gotoAndStop(1);
        }
    }
    if (phaseFrame == PAN_CUE) {
        // Set when the pan begins, so that it starts from where the hall stands. The easing first
        // pulls back a little the other way, then heads 200 px up.
        clock = {.b = hall->y, .c = -PAN_DISTANCE, .d = PAN_DURATION};
    }
    if (phaseFrame >= PAN_CUE) {
        clock.advance();
        hall->y = Easings::easeInBack(clock.t, clock.b, clock.c, clock.d);
    }
    if (phaseFrame == MACHINES_END) {
        darkness->visible = true;
        darkness->alpha = 0;
        begin(Phase::Darkness);
    }
}

void IntroState::darken() {
    hall->child("waterfall").y += SPILL_SPEED;
    if (phaseFrame % 2 == 0) {
        // Four steps, on frames 2, 4, 6 and 8, make the screen fully dark, well before the cellar
        // is put in place at 20.
        darkness->alpha = std::min(darkness->alpha + DARKNESS_STEP, 1.0);
    }
    if (phaseFrame == DARKNESS_END) {
        // Done under full darkness and with the waking parts hidden, so that only the sleeping
        // picture comes to light.
        cellar->visible = true;
        for (const char* part : SHOWN_ON_WAKING) {
            cellar->child(part).visible = false;
        }
        hideAtStart(cellar->child("drop"));
        begin(Phase::Asleep);
    }
}

void IntroState::sleep() {
    if (darkness->visible && phaseFrame % 2 == 0) {
        // Quarters are exact in binary, so four steps reach exactly 0. The darkness is then hidden
        // at frame 8, which also ends these steps.
        darkness->alpha -= DARKNESS_STEP;
        darkness->visible = darkness->alpha > 0;
    }
    snore();
    if (phaseFrame == ASLEEP_END) {
        for (const char* part : SHOWN_ON_WAKING) {
            cellar->child(part).visible = true;
        }
        cellar->child("zz").visible = false;
        cellar->child("slime").visible = false;
        cellar->child("eyes").gotoAndStop(1);
        cellar->child("fade").gotoAndPlay(1);
        begin(Phase::Drenched);
    }
}

void IntroState::drench() {
    if (phaseFrame == DRENCHED_END) {
        cellar->child("waterfall").gotoAndStop(1);
        begin(Phase::Awake);
    }
}

void IntroState::lookAround() {
    cellar->child("waterfall").y += STREAM_SPEED;
    if (phaseFrame >= LOOK_CUE) {
        cellar->child("eyes").gotoAndStop(2);
    }
    if (phaseFrame == DROP_CUE) {
        showFromStart(cellar->child("drop"));
    }
    if (phaseFrame == AWAKE_END) {
        GET_OUT_FLAG = true;
        choice = CHOICE_FINISHED;
        begin(Phase::Over);
    }
}

// Runs a loop inside the `Asleep` phase: the letters fade out, pause, fade in at their starting
// place and rise, then fade out again. Its steps are counted in `snoreFrame`, because `phaseFrame`
// goes on counting toward the end of the phase.
void IntroState::snore() {
    Clip& letters = cellar->child("zz");
    const auto beginStep = [this](Snore step, double duration = 0) {
        SUB_PROGRESSION_1 = step;
        snoreFrame = 0;
        clock = {.d = duration};
    };
    ++snoreFrame;
    clock.advance();
    switch (SUB_PROGRESSION_1) {
        case Snore::Start:
            letters.alpha = 1;
            beginStep(Snore::FadeOut, LETTERS_OUT_DURATION);
            break;
        case Snore::FadeOut:
            floatLetters();
            letters.alpha = std::max(letters.alpha - LETTERS_FADE_STEP, 0.0);
            if (letters.alpha == 0) {
                // Reset while the letters are invisible, so that each round starts its sway from
                // the same point without a visible jump.
                sway = 0;
            }
            if (clock.isOver()) {
                cellar->child("slime.slime").gotoAndPlay(1);
                beginStep(Snore::Pause);
            }
            break;
        case Snore::Pause:
            if (snoreFrame == LETTERS_PAUSE_FRAMES) {
                beginStep(Snore::FadeIn, LETTERS_IN_DURATION);
            }
            break;
        case Snore::FadeIn:
            // Put back on every update of the fade-in, so the letters only sway: `floatLetters`
            // lifts them 4 px from -83 each time, and they hold at -87. `Rise` then takes them 48
            // px further, to -135.
            letters.setPosition(LETTERS_START);
            letters.alpha = Easings::easeInSine(clock.t, 0, 1, clock.d);
            floatLetters();
            if (clock.isOver()) {
                beginStep(Snore::Rise);
            }
            break;
        case Snore::Rise:
            floatLetters();
            if (snoreFrame == LETTERS_RISE_FRAMES) {
                beginStep(Snore::FadeOut, LETTERS_OUT_DURATION);
            }
            break;
    }
}

void IntroState::floatLetters() {
    Clip& letters = cellar->child("zz");
    sway += LETTERS_SWAY_STEP;
    // Computed from the start and not from the last x, so errors do not add up. The letters swing
    // between 66 and 82, and a full swing takes 12 to 13 updates.
    letters.x = whole(LETTERS_START.x - LETTERS_SWAY * std::sin(sway));
    letters.y -= LETTERS_SPEED;
}

}  // namespace morvane
