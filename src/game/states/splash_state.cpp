/*
 * Runs the title screen, from its layout to the choice of what comes next. Taps, keys and buttons
 * do not leave the screen themselves: they perform actions on a state machine, whose rules say
 * where each state can go. updateState counts the timed states and, when one has run out, sets
 * choice and performs QUIT_ACTION, which raises GET_OUT_FLAG. enterState must lay out the clips
 * before it builds the machine and the listeners, since both use them. The listeners refer to this
 * object, so exitState drops them first.
 */
#include "game/states/splash_state.h"

#include "engine/assets/library.h"
#include "engine/math/scalar.h"
#include "game/game.h"
#include "game/game_utils/save_manager.h"
#include "game/interfaces/panels/game_title_panel.h"
#include "game/interfaces/panels/menu_background.h"
#include "game/interfaces/panels/waving_title.h"
#include "game/interfaces/widgets.h"
#include "game/sound_system.h"
#include "game/utils.h"

namespace morvane {
namespace {

constexpr int MUSIC_FRAME = 2;
constexpr int IDLE_FRAMES = 600;  // until the intro is shown again
constexpr int PLAY_FRAMES = 30;   // from the tap until the screen leaves
constexpr int PROMPT_TAPPED_FRAME = 75;
constexpr int QUIT_WAVE_GAP = 4;  // the question mark bobs apart from the word

constexpr double SMALL_SCREEN_LOGO = 0.8;  // of the width, from which on the logo is centred
constexpr double PROMPT_BELOW_LOGO = 176;  // px
constexpr double SIGN_IN_X = 5;            // px
// Taps count between these shares of the width: the hands that hold a phone touch its sides.
constexpr double TAP_LEFT = 0.1;
constexpr double TAP_RIGHT = 0.9;

/// The seasonal levels open together with this one.
constexpr int SEASON_OPENING_LEVEL = 3;

constexpr const char* IS_NORMAL_STATE = "IS_NORMAL_STATE";
constexpr const char* IS_SETTINGS_STATE = "IS_SETTINGS_STATE";
constexpr const char* IS_EXIT_PANEL_STATE = "IS_EXIT_PANEL_STATE";
constexpr const char* IS_PLAY_STATE = "IS_PLAY_STATE";
constexpr const char* IS_QUIT_STATE = "IS_QUIT_STATE";

constexpr const char* SETTINGS_ACTION = "SETTINGS_ACTION";
constexpr const char* BACK_BUTTON_ACTION = "BACK_BUTTON_ACTION";
constexpr const char* END_ACTION = "END_ACTION";
constexpr const char* TOUCH_ACTION = "TOUCH_ACTION";
constexpr const char* QUIT_ACTION = "QUIT_ACTION";

// Settings and play lead only to quit, and quit has no row of its own, so none of them returns to
// normal. The exit panel has no QUIT_ACTION row: it can only be closed again.
constexpr struct {
    const char* from;
    const char* action;
    const char* to;
} RULES[] = {
    {IS_NORMAL_STATE, SETTINGS_ACTION, IS_SETTINGS_STATE},
    {IS_NORMAL_STATE, BACK_BUTTON_ACTION, IS_EXIT_PANEL_STATE},
    {IS_EXIT_PANEL_STATE, END_ACTION, IS_NORMAL_STATE},
    {IS_NORMAL_STATE, TOUCH_ACTION, IS_PLAY_STATE},
    {IS_PLAY_STATE, QUIT_ACTION, IS_QUIT_STATE},
    {IS_NORMAL_STATE, QUIT_ACTION, IS_QUIT_STATE},
    {IS_SETTINGS_STATE, QUIT_ACTION, IS_QUIT_STATE},
};

// True for a level from 100 up while level 3 is locked. levelUnlocked counts from zero, so level 3
// is read at index 2.
bool wantsLockedSeason() {
    return Utils::CurrentLevel >= Utils::FIRST_SEASONAL_LEVEL &&
           !Utils::Slot.levelUnlocked[SEASON_OPENING_LEVEL - 1];
}

// The outcome of signIn comes back through the two signals that listen connects to noteSignIn.
void toggleSignIn() {
    SoundSystem::PlaySound("select");
    GamesService& games = Utils::platform->games;
    if (games.isSignedIn()) {
        games.signOut();
    } else {
        games.signIn();
    }
}

}  // namespace

void SplashState::enterState(Game& game) {
    const auto& variables = Utils::Slot.gameVariables;
    // The saved value counts from zero: 0 gives level 1, 4 gives level 5. halloweenEvent can still
    // replace the result before play starts.
    Utils::CurrentLevel = variables[GameSlot::VARIABLE_LAST_LEVEL] + 1;
    layOut();
    Utils::ResetGameplay();
    buildMachine();
    listen();
    // The saved result of the last sign-in holds until noteSignIn hears a new one.
    setEnabled(leaderboardsButton(), variables[GameSlot::VARIABLE_GOOGLE_SIGN_IN] == 1);
    game.enterSplashState();
}

void SplashState::updateState(Game& game) {
    // Starts the music once, on the second update. The counter then rests at 2, so the first test
    // fails from there on.
    if (music_counter < MUSIC_FRAME && ++music_counter == MUSIC_FRAME) {
        SoundSystem::PlayMusic("menu");
    }
    splashTitle->update();
    splashBackground->update();

    // Only idle updates count. The quit panel stops the count while it is open, and the 600 start
    // again from 0 when it closes.
    if (isIn(IS_NORMAL_STATE) && ++normal_counter >= IDLE_FRAMES) {
        // Set before the action, because the action raises GET_OUT_FLAG and the choice has to be
        // in place by then.
        choice = CHOICE_INTRO;
        stateMachine.performAction(QUIT_ACTION);
    } else if (isIn(IS_SETTINGS_STATE)) {
        // The settings state is only a stopover: its function has already set choice, so the next
        // update goes straight on to quit.
        stateMachine.performAction(QUIT_ACTION);
    } else if (isIn(IS_PLAY_STATE) && ++counter_2 >= PLAY_FRAMES) {
        // Decided 30 updates after the tap, from the level set by then. Level 100 gives
        // CHOICE_HALLOWEEN while level 3 is locked and CHOICE_PLAY once it is open; level 5 gives
        // CHOICE_PLAY either way.
        choice = wantsLockedSeason() ? CHOICE_HALLOWEEN : CHOICE_PLAY;
        stateMachine.performAction(QUIT_ACTION);
    }

    waveTitle(*quitPanel, sinCounter, QUIT_WAVE_GAP);
    game.updateSplashState();
}

void SplashState::exitState(Game& game) {
    listeners.clear();
    container->removeFromParent();
    stateMachine.destroy();
    splashTitle->destroy();
    game.exitSplashState();
}

void SplashState::layOut() {
    const double width = Utils::WIDTH;
    const double height = Utils::HEIGHT;
    const Vec2 margin = notchMargin();

    splashBackground = std::make_shared<MenuBackground>();
    splashTitle = std::make_shared<GameTitlePanel>();
    const double logoWidth = splashTitle->width();
    const bool IS_SMALL_SCREEN = logoWidth >= SMALL_SCREEN_LOGO * width;

    splashBackground->placeAt((IS_SMALL_SCREEN ? 0.3 : 0.5) * width, 0.5 * height);
    if (IS_SMALL_SCREEN) {
        splashBackground->setSmallScreen();
    }
    // On a screen 500 wide the limit is 400. A logo of 420 is centred, with its left edge at 40;
    // one of 300 starts at 20 plus the notch margin, which puts its middle at 170 plus the margin.
    const double logoLeft =
        IS_SMALL_SCREEN ? whole((width - logoWidth) / 2) : whole(0.04 * width) + margin.x;
    splashTitle->setPosition({logoLeft + logoWidth / 2, whole(0.075 * height) + margin.y});

    tapToPlay = makeClip("TapToPlay");
    // Reads the title's position, so the title must be placed before the prompt.
    tapToPlay->placeAt(splashTitle->x, splashTitle->y + PROMPT_BELOW_LOGO);
    splashHud = makeClip("SplashHudSprite");
    splashHud->placeAt(width - (splashHud->width() + margin.x), margin.y);
    gameCenterHudSprite = makeClip("GameCenterHudSprite");
    gameCenterHudSprite->placeAt(SIGN_IN_X, margin.y);
    quitPanel = makeClip("QuitBackground");
    quitPanel->placeAt(0.5 * width, 0.5 * height);

    container = addScreenContainer();
    for (const ClipPtr& part : std::initializer_list<ClipPtr>{
             splashBackground, splashTitle, tapToPlay, splashHud, gameCenterHudSprite, quitPanel}) {
        container->addChild(part);
    }
}

void SplashState::buildMachine() {
    for (const auto& rule : RULES) {
        stateMachine.setRule(rule.from, rule.action, rule.to);
    }
    stateMachine.setFunctionToState(IS_NORMAL_STATE, [this] {
        quitPanel->visible = false;
        // Each return to normal gets the full idle time, so closing the quit panel is not followed
        // at once by the intro.
        normal_counter = 0;
    });
    stateMachine.setFunctionToState(IS_SETTINGS_STATE, [this] { choice = CHOICE_SETTINGS; });
    stateMachine.setFunctionToState(IS_EXIT_PANEL_STATE, [this] {
        SoundSystem::PlaySound("select");
        quitPanel->visible = true;
    });
    stateMachine.setFunctionToState(IS_PLAY_STATE, [this] {
        splashTitle->playAnimation();
        tapToPlay->gotoAndPlay(PROMPT_TAPPED_FRAME);
        counter_2 = 0;
    });
    stateMachine.setFunctionToState(IS_QUIT_STATE, [this] { GET_OUT_FLAG = true; });
    // Comes last so that the state's function is already registered: it is what hides the quit
    // panel at the start.
    stateMachine.setState(IS_NORMAL_STATE);
}

void SplashState::listen() {
    GamesService& games = Utils::platform->games;
    listeners.push_back(games.signInSucceeded.subscribe([this] { noteSignIn(true); }));
    listeners.push_back(games.signInFailed.subscribe([this] { noteSignIn(false); }));

    Stage& stage = *Utils::rootStage;
    listeners.push_back(stage.on(TouchType::Tap, [this](const TouchEvent& tap) { onTap(tap); }));
    listeners.push_back(stage.keyDown.subscribe([this](int key) { onKey(key); }));

    onIdleClick(splashHud->child("settingsButton"), [this] {
        SoundSystem::PlaySound("confirm");
        stateMachine.performAction(SETTINGS_ACTION);
    });
    onIdleClick(leaderboardsButton(), [&games] {
        SoundSystem::PlaySound("select");
        games.showAchievements();
    });
    onIdleClick(splashHud->child("halloweenButton"), [this] { halloweenEvent(); });
    onIdleClick(gameCenterHudSprite->child("gameCenterButton"), toggleSignIn);

    // The panel's two buttons subscribe directly. onIdleClick would ignore them, since the machine
    // is not in the normal state while the panel is open.
    listeners.push_back(quitPanel->child("yesButton").onClick([] {
        SoundSystem::PlaySound("select");
        Utils::platform->quit();
    }));
    listeners.push_back(quitPanel->child("noButton").onClick([this] {
        SoundSystem::PlaySound("back");
        stateMachine.performAction(END_ACTION);
    }));
}

void SplashState::onIdleClick(DisplayObject& button, std::function<void()> handler) {
    listeners.push_back(button.onClick([this, handler = std::move(handler)] {
        // Tested at the click and not when subscribing, so the buttons go quiet while the quit
        // panel is open or play has begun, and work again in the normal state without being
        // connected anew.
        if (isIn(IS_NORMAL_STATE)) {
            handler();
        }
    }));
}

void SplashState::onTap(const TouchEvent& tap) {
    // A disabled button lets the tap through to what lies behind it.
    const bool onButton =
        tap.target->isButton() ||
        leaderboardsButton().boundsIn(*Utils::rootStage).contains({tap.stageX, tap.stageY});
    // Both sides are in device pixels: on a screen 1280 wide, x must lie from 128 to 1152, ends
    // included.
    const bool clearOfSides = tap.stageX >= TAP_LEFT * Utils::SCREEN_WIDTH &&
                              tap.stageX <= TAP_RIGHT * Utils::SCREEN_WIDTH;
    // The stage also hears taps that land on buttons. Without the first test, the settings button
    // would start play as well.
    if (!onButton && clearOfSides && isIn(IS_NORMAL_STATE)) {
        startPlay();
    }
}

void SplashState::onKey(int key) {
    // Must be tested before the plain back key, which would otherwise take the press that is meant
    // to close the panel.
    if (key == KEY_BACK && isIn(IS_EXIT_PANEL_STATE)) {
        stateMachine.performAction(END_ACTION);
        SoundSystem::PlaySound("back");
    } else if (key == KEY_BACK) {
        // Plays no sound here, because the exit panel's own state function plays one when it
        // opens.
        stateMachine.performAction(BACK_BUTTON_ACTION);
    } else if (key == Utils::KEY_SPACE && Utils::IS_ON_WINDOWS) {
        startPlay();
    }
}

void SplashState::startPlay() {
    // Only begins the departure: the play state's function starts the animations and clears
    // counter_2, and updateState quits when that counter reaches 30.
    stateMachine.performAction(TOUCH_ACTION);
    SoundSystem::StopMusic(true);
    SoundSystem::PlaySound("start");
}

void SplashState::halloweenEvent() {
    // Replaces the level that enterState took from the save. It has to be set before play runs
    // out, when updateState reads it to make the choice.
    Utils::CurrentLevel = Utils::FIRST_SEASONAL_LEVEL;
    startPlay();
}

void SplashState::noteSignIn(bool succeeded) {
    Utils::Slot.gameVariables[GameSlot::VARIABLE_GOOGLE_SIGN_IN] = succeeded ? 1 : 0;
    // Failure is saved too, so the next enterState shows the button as it was left here.
    SaveManager::SaveGameVariables();
    setEnabled(leaderboardsButton(), succeeded);
}

}  // namespace morvane
