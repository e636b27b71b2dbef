/*
 * Runs the game as one current screen and at most one fade. A screen's request to leave starts a
 * fade-out. Once the fade has covered the screen it raises FADE_OUT_FLAG, the screen's next update
 * callback sees that and switches, and the same fade then uncovers the new screen and is removed.
 * Screens and fades are replaced from inside their own updates, so the old objects are held until
 * the frame is over.
 */
#include "game/game.h"

#include <utility>

#include "engine/assets/library.h"
#include "game/game_utils/save_manager.h"
#include "game/interfaces/panels/cross_promotion_panel.h"
#include "game/services/tavrosk_services.h"
#include "game/sound_system.h"
#include "game/states/cross_promotion_state.h"
#include "game/states/ending_state.h"
#include "game/states/fading/fade_state.h"
#include "game/states/game_entry_state.h"
#include "game/states/halloween_state.h"
#include "game/states/intro_state.h"
#include "game/states/level_selection_state.h"
#include "game/states/level_state.h"
#include "game/states/logo_state.h"
#include "game/states/settings_state.h"
#include "game/states/splash_state.h"
#include "game/utils.h"

namespace morvane {
namespace {

constexpr int ENTRY_FRAMES = 6;
constexpr int LOGO_FRAMES = 90;

template <class State>
std::unique_ptr<IState> make() {
    return std::make_unique<State>();
}

struct ScreenKind {
    std::string_view name;
    // A plain function pointer keeps the table constexpr, and a screen is built only when it is
    // switched to.
    std::unique_ptr<IState> (*make)();
    /// It shows a picture finer than game pixels.
    bool drawnInDevicePixels = false;
};

/// In the order of `Screen`.
constexpr ScreenKind SCREENS[] = {
    {"GameEntryState", make<GameEntryState>},
    {"LogoState", make<LogoState>, true},
    {"CrossPromotionState", make<CrossPromotionState>},
    {"IntroState", make<IntroState>},
    {"SplashState", make<SplashState>},
    {"SettingsState", make<SettingsState>},
    {"LevelSelectionState", make<LevelSelectionState>},
    {"LevelState", make<LevelState>},
    {"EndingState", make<EndingState>},
    {"HalloweenState", make<HalloweenState>},
};

const ScreenKind& kindOf(Screen screen) {
    // There is no range check: a new Screen value needs its row at the same place. Screen::Logo is
    // 1 and takes the second row.
    return SCREENS[static_cast<int>(screen)];
}

Screen screenAfterTitle(int choice) {
    switch (choice) {
        case SplashState::CHOICE_INTRO:
            return Screen::Intro;
        case SplashState::CHOICE_SETTINGS:
            return Screen::Settings;
        case SplashState::CHOICE_HALLOWEEN:
            return Screen::Halloween;
        default:
            return Screen::Level;
    }
}

Screen screenAfterLevel(int choice) {
    switch (choice) {
        case LevelState::CHOICE_REPEAT:
        case LevelState::CHOICE_NEXT_LEVEL:
            return Screen::Level;
        case LevelState::CHOICE_LEVEL_SELECTION:
            return Screen::LevelSelection;
        case LevelState::CHOICE_ENDING:
            return Screen::Ending;
        default:
            return Screen::Splash;
    }
}

void startGamesService() {
    GamesService& games = Utils::platform->games;
    if (games.checkAvailability() == GamesService::Availability::UserCanRecover) {
        games.showRecoveryDialog();
    }
    if (games.isSupported()) {
        games.initialise();
    }
    if (Utils::Slot.gameVariables[GameSlot::VARIABLE_GOOGLE_SIGN_IN] == 1) {
        games.signIn();
    }
}

}  // namespace

Game::Game() {
    SaveManager::Init();
    Utils::Init();
    SaveManager::LoadSlot();
    TavroskServices::getInstance().Init();
    // The slot holds the level number minus 1, so a stored 4 resumes at level 5. LoadSlot() must
    // have run by now.
    Utils::CurrentLevel = Utils::Slot.gameVariables[GameSlot::VARIABLE_LAST_LEVEL] + 1;
    SoundSystem::InitSounds();
    ++Utils::Slot.gameVariables[GameSlot::VARIABLE_GAME_SESSIONS];
    SaveManager::SaveGameVariables();
    switchTo(Screen::GameEntry);
    startGamesService();
}

Game::~Game() {
    removeFader();
    // Nothing to exit if the screen was made but its enter callback has not run.
    if (screenIsOn) {
        screen->exitState(*this);
    }
    // No request may outlive the platform, and a later game starts without a banner.
    TavroskServices::getInstance().Reset();
    CrossPromotionPanel::Reset();
    CrossPromotionState::checkCrossPromotion = true;
}

void Game::update() {
    // The screen goes first, so a flag that the fade raises below is seen one frame later. If this
    // call starts a fade, that fade gets its first update in the same frame.
    screen->updateState(*this);
    if (fade) {
        fade->updateState(*this);
    }
    retiredScreen.reset();
    retiredFade.reset();
}

void Game::cutTo(Screen next) {
    removeFader();
    // A flag left raised would make the new screen's first update believe it is covered and move
    // on at once.
    FADE_OUT_FLAG = false;
    switchTo(next);
    // Destroys the old screen right here, so no update of it may still be running.
    retiredScreen.reset();
}

std::string_view Game::screenName() const {
    return kindOf(current).name;
}

void Game::removeFader() {
    if (fade) {
        fade->exitState(*this);
        // Moved rather than destroyed, as the fade calls this from its own update. With `fade`
        // empty, accept() takes requests again.
        retiredFade = std::move(fade);
    }
}

void Game::switchTo(Screen next) {
    if (screenIsOn) {
        screen->exitState(*this);
    }
    const ScreenKind& kind = kindOf(next);
    // The new screen is built while the old one still exists. `current` and the canvas scale are
    // set before the signal, so its listeners find the new screen's values.
    retiredScreen = std::exchange(screen, kind.make());
    current = next;
    Utils::rootStage->canvasScale = kind.drawnInDevicePixels ? 1 : Utils::GFX_SCALE;
    switching.emit(next);
    screen->enterState(*this);
}

void Game::screenEntered() {
    screenIsOn = true;
    counter = 0;
    // For a running fade this is the second enterState(), now with fadingOut lowered, so that it
    // uncovers the screen. Without a fade, as after cutTo(), the screen just appears.
    if (fade) {
        fadingOut = false;
        fade->enterState(*this);
    }
}

void Game::menuEntered() {
    SoundSystem::PlayMusic("menu");
    screenEntered();
}

void Game::screenLeft() {
    screenIsOn = false;
    library::releasePictures();
}

bool Game::accept(bool& request) {
    // The fade is tested first, so a request raised during a fade stays up and is taken once the
    // fade is gone.
    return !fade && std::exchange(request, false);
}

bool Game::covered() {
    // Lowered as it is read, so that one covering causes one switch.
    return std::exchange(FADE_OUT_FLAG, false);
}

template <class Fade>
void Game::fadeOut() {
    // A fade whose panel could not be made is never run, nor ended.
    auto next = std::make_unique<Fade>();
    fadingOut = true;
    next->enterState(*this);
    fade = std::move(next);
}

void Game::updateGameEntryState() {
    // Equality starts the fade once, on the sixth update. With >= each later update would start
    // another and never get to covered().
    if (++counter == ENTRY_FRAMES) {
        fadeOut<BlackFadeState>();
    } else if (covered()) {
        switchTo(Screen::Logo);
    }
}

void Game::updateLogoState() {
    ++counter;
    // The counter runs on during a fade, so the time limit needs its own test for one: after a
    // request at update 40, update 90 would otherwise start a second fade.
    if (accept(screenAs<LogoState>()->GET_OUT_FLAG) || (!fade && counter >= LOGO_FRAMES)) {
        fadeOut<BlueFadeState>();
    } else if (covered()) {
        switchTo(CrossPromotionState::IsTimeForCrossPromotion() ? Screen::CrossPromotion
                                                                : Screen::Intro);
    }
}

void Game::updateCrossPromotionState() {
    if (accept(screenAs<CrossPromotionState>()->readyToGetOut)) {
        fadeOut<BlueFadeState>();
    } else if (covered()) {
        switchTo(Screen::Intro);
    }
}

void Game::updateIntroState() {
    // screenAs() gives null for any other class, so an update callback may run only while its own
    // screen is current.
    IntroState& intro = *screenAs<IntroState>();
    if (accept(intro.GET_OUT_FLAG)) {
        if (intro.choice == IntroState::CHOICE_SKIPPED) {
            SoundSystem::StopMusic();
        }
        fadeOut<WhiteFadeState>();
    } else if (covered()) {
        switchTo(Screen::Splash);
    }
}

void Game::updateSplashState() {
    SplashState& title = *screenAs<SplashState>();
    if (accept(title.GET_OUT_FLAG)) {
        if (title.choice == SplashState::CHOICE_INTRO) {
            SoundSystem::StopMusic();
        }
        fadeOut<BlueFadeState>();
    } else if (covered()) {
        // The title screen lives until this switch, so the choice made before the fade can still
        // be read.
        switchTo(screenAfterTitle(title.choice));
    }
}

void Game::updateSettingsState() {
    if (accept(screenAs<SettingsState>()->readyToGetOut)) {
        fadeOut<BlueFadeState>();
    } else if (covered()) {
        switchTo(Screen::Splash);
    }
}

void Game::updateLevelSelectionState() {
    LevelSelectionState& selection = *screenAs<LevelSelectionState>();
    if (accept(selection.choiceMade)) {
        // Going back to the title leaves the music running; going into a level stops it.
        if (!selection.getBackFlag) {
            SoundSystem::StopMusic();
        }
        fadeOut<BlueFadeState>();
    } else if (covered()) {
        switchTo(selection.getBackFlag ? Screen::Splash : Screen::Level);
    }
}

void Game::updateLevelState() {
    const LevelState& state = *screenAs<LevelState>();
    // levelEnd is read but not lowered, so only the test for a fade keeps later updates from
    // starting another.
    if (!fade && state.levelEnd) {
        if (state.choice == LevelState::CHOICE_TITLE ||
            state.choice == LevelState::CHOICE_LEVEL_SELECTION) {
            SoundSystem::StopMusic();
        }
        fadeOut<BlueFadeState>();
    } else if (covered()) {
        const Screen next = screenAfterLevel(state.choice);
        if (next == Screen::Level) {
            // Comes before switchTo(), so that the next level screen is built after the reset.
            Utils::ResetGameplay();
        }
        switchTo(next);
    }
}

void Game::updateEndingState() {
    if (accept(screenAs<EndingState>()->GET_OUT_FLAG)) {
        fadeOut<WhiteFadeState>();
    } else if (covered()) {
        switchTo(Screen::Splash);
    }
}

void Game::updateHalloweenState() {
    if (accept(screenAs<HalloweenState>()->GET_OUT_FLAG)) {
        fadeOut<WhiteFadeState>();
    } else if (covered()) {
        switchTo(Screen::Splash);
    }
}

}  // namespace morvane
