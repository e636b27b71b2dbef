/*
 * Drives the whole game frame by frame and checks how one screen gives way to the next. A request
 * sets a flag on the current screen; the following frame puts a fade panel on top, the screens
 * change behind it, and the panel then uncovers the new one. The tests count these frames exactly,
 * so a change to the length of a fade, or to the frame on which a flag is looked at, shows up
 * here.
 */
#include <gtest/gtest.h>

#include "engine/assets/library.h"
#include "game/sound_system.h"
#include "game/states/cross_promotion_state.h"
#include "game/states/ending_state.h"
#include "game/states/halloween_state.h"
#include "game/states/intro_state.h"
#include "game/states/level_selection_state.h"
#include "game/states/level_state.h"
#include "game/states/logo_state.h"
#include "game/states/settings_state.h"
#include "game/states/splash_state.h"
#include "game/utils.h"
#include "support/level_fixture.h"

namespace morvane {
namespace {

using ScreenFlow = LevelTest;

struct Fade {
    const char* panel;
    // Counted from the frame after the panel appears to the one that changes screens, so a request
    // takes 1 + 7 frames with the blue panel.
    int framesOut;
    // Includes the frame of the change itself, so framesIn - 1 remain after it, 11 for the blue
    // panel.
    int framesIn;
    int overhang;  // device pixels beyond the screen, both ways
};

constexpr Fade BLUE{"BluePanel", 7, 12, 2};
constexpr Fade WHITE{"WhitePanel", 8, 20, 1};

Clip& topClip() {
    // A running fade keeps its panel as the last child of the root. The cast to a reference throws
    // if something other than a Clip lies on top, which fails the test.
    return dynamic_cast<Clip&>(*Utils::rootMovie->children().back());
}

/// Raises the screen's leave request, with its choice if it has one.
template <class State>
std::function<void(Game&)> request(bool State::*flag, int choice = 0) {
    // Captures by copy, since the function is called after request has returned. It dereferences
    // the screen, so it may run only while a State is the current one.
    return [=](Game& game) {
        State& state = *game.screenAs<State>();
        state.*flag = true;
        // Chosen at compile time: a screen with neither member gets only its flag, and one with
        // getBackFlag takes a choice other than 0 as true.
        if constexpr (requires { state.choice; }) {
            state.choice = choice;
        } else if constexpr (requires { state.getBackFlag; }) {
            state.getBackFlag = choice != 0;
        }
    };
}

TEST_F(ScreenFlow, OpensThroughBlackOntoTheLogoWhichLeavesByItself) {
    driver.emplace();
    Game& game = driver->game();
    frames(5);
    EXPECT_FALSE(game.isFading());
    // The opening fade darkens by 0.2 every third frame, so it is fully black after 5 + 15 frames
    // and the 21st changes the screen.
    for (const double alpha : {0.2, 0.4, 0.6, 0.8, 1.0}) {
        frames(3);
        EXPECT_EQ(topClip().alpha, alpha);
    }
    EXPECT_EQ(game.screenName(), "GameEntryState");
    EXPECT_EQ(topClip().width(), Utils::SCREEN_WIDTH);
    EXPECT_EQ(topClip().height(), Utils::SCREEN_HEIGHT);
    frames(1);
    EXPECT_EQ(game.screenName(), "LogoState");
    EXPECT_EQ(driver->render().width(), Utils::SCREEN_WIDTH);

    EXPECT_EQ(framesUntil([&] { return !game.isFading(); }, 99), 10);
    EXPECT_EQ(framesUntil([&] { return game.isFading(); }, 99), 80);
    frames(BLUE.framesOut);
    EXPECT_EQ(game.screenName(), "IntroState");
    EXPECT_EQ(driver->render().width(), Utils::WIDTH);
}

TEST_F(ScreenFlow, EveryWayOutLeadsThroughItsFadeToItsScreen) {
    const struct {
        Screen from;
        std::function<void(Game&)> leave;
        Fade fade;
        bool stopsMusic;
        const char* to;
    } ways[] = {
        {Screen::Logo, request(&LogoState::GET_OUT_FLAG), BLUE, false, "IntroState"},
        {Screen::CrossPromotion, request(&CrossPromotionState::readyToGetOut), BLUE, false,
         "IntroState"},
        {Screen::Intro, request(&IntroState::GET_OUT_FLAG, 0), WHITE, false, "SplashState"},
        {Screen::Intro, request(&IntroState::GET_OUT_FLAG, 1), WHITE, true, "SplashState"},
        {Screen::Splash, request(&SplashState::GET_OUT_FLAG, 0), BLUE, false, "LevelState"},
        {Screen::Splash, request(&SplashState::GET_OUT_FLAG, 1), BLUE, true, "IntroState"},
        {Screen::Splash, request(&SplashState::GET_OUT_FLAG, 2), BLUE, false, "SettingsState"},
        {Screen::Splash, request(&SplashState::GET_OUT_FLAG, 8), BLUE, false, "HalloweenState"},
        {Screen::Settings, request(&SettingsState::readyToGetOut), BLUE, false, "SplashState"},
        {Screen::LevelSelection, request(&LevelSelectionState::choiceMade, 0), BLUE, true,
         "LevelState"},
        {Screen::LevelSelection, request(&LevelSelectionState::choiceMade, 1), BLUE, false,
         "SplashState"},
        {Screen::Level, request(&LevelState::levelEnd, 1), BLUE, true, "SplashState"},
        {Screen::Level, request(&LevelState::levelEnd, 2), BLUE, false, "LevelState"},
        {Screen::Level, request(&LevelState::levelEnd, 3), BLUE, true, "LevelSelectionState"},
        {Screen::Level, request(&LevelState::levelEnd, 4), BLUE, false, "LevelState"},
        {Screen::Level, request(&LevelState::levelEnd, 5), BLUE, false, "EndingState"},
        {Screen::Ending, request(&EndingState::GET_OUT_FLAG), WHITE, false, "SplashState"},
        {Screen::Halloween, request(&HalloweenState::GET_OUT_FLAG), WHITE, false, "SplashState"},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(&way - ways);
        load();
        Utils::Slot.gameVariables[GameSlot::VARIABLE_LAST_LEVEL] = PLAIN_LEVEL - 1;
        Game& game = driver->game();
        game.cutTo(way.from);
        frames(2);
        // Started once the screen has been set up, so LastMusicName is filled before the request
        // and an empty name afterwards means that leaving stopped the music.
        SoundSystem::PlayMusic("menu");
        int switches = 0;
        const Subscription listener = game.switching.subscribe([&](Screen) { ++switches; });

        way.leave(game);
        frames(1);
        EXPECT_EQ(topClip().symbolName(), way.fade.panel);
        EXPECT_EQ(topClip().width(), Utils::SCREEN_WIDTH + way.fade.overhang);
        EXPECT_EQ(topClip().height(), Utils::SCREEN_HEIGHT + way.fade.overhang);
        EXPECT_EQ(SoundSystem::LastMusicName.empty(), way.stopsMusic);
        // The old screen is still current here, as request needs. The count of switches at the end
        // shows whether this second flag was ignored.
        way.leave(game);  // too late to have any effect
        EXPECT_EQ(framesUntil([&] { return switches > 0; }, 99), way.fade.framesOut);
        EXPECT_EQ(game.screenName(), way.to);
        EXPECT_EQ(topClip().symbolName(), way.fade.panel);
        EXPECT_EQ(framesUntil([&] { return !game.isFading(); }, 99), way.fade.framesIn - 1);
        frames(10);
        EXPECT_EQ(switches, 1);
    }
}

TEST_F(ScreenFlow, ARequestDuringAFadeInWaitsForItsEnd) {
    load();
    Game& game = driver->game();
    game.cutTo(Screen::Splash);
    request(&SplashState::GET_OUT_FLAG, SplashState::CHOICE_SETTINGS)(game);
    // One frame takes the request and seven cover the splash screen, so the settings have just
    // opened and their fade-in is still running.
    frames(BLUE.framesOut + 1);
    EXPECT_EQ(SoundSystem::LastMusicName, "menu");

    game.screenAs<SettingsState>()->readyToGetOut = true;
    // Eleven frames of fade-in are left, then one takes the request and seven cover the screen: 11
    // + 1 + 7 equals 12 + 7.
    EXPECT_EQ(framesUntil([&] { return game.screenAs<SplashState>(); }, 99),
              BLUE.framesIn + BLUE.framesOut);
}

TEST_F(ScreenFlow, AFadeWhosePanelIsMissingIsReportedAndLeavesNothingBehind) {
    load();
    Game& game = driver->game();
    game.cutTo(Screen::Settings);
    // Throwing from the script of the panel's first frame has the same effect as a panel that
    // cannot be made.
    library::setFrameScript("BluePanel", 1, [](Clip&) { throw AssetError("no BluePanel"); });
    game.screenAs<SettingsState>()->readyToGetOut = true;
    EXPECT_THROW(frames(1), AssetError);
    library::setFrameScript("BluePanel", 1, [](Clip&) {});
    EXPECT_FALSE(game.isFading());
    driver.reset();  // the game ends as it would after the message
}

TEST_F(ScreenFlow, ARepeatedLevelStartsAtSizeOne) {
    load();
    request(&LevelState::levelEnd, LevelState::CHOICE_REPEAT)(driver->game());
    // Seven frames stop just short of the change, which comes on the eighth. The value set now can
    // therefore be put back to 1 only by the new level's start.
    frames(BLUE.framesOut);
    Utils::PlayerLifes = 3;
    frames(1);
    EXPECT_EQ(Utils::PlayerLifes, 1);
}

}  // namespace
}  // namespace morvane
