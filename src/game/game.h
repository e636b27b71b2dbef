// The screen flow: starts the services, and leads from screen to screen through fades.
#pragma once

#include <memory>
#include <string_view>

#include "engine/events/signal.h"
#include "game/levels/stage_loader.h"
#include "game/states/i_state.h"

namespace morvane {

enum class Screen {
    GameEntry,
    Logo,
    CrossPromotion,
    Intro,
    Splash,
    Settings,
    LevelSelection,
    Level,
    Ending,
    Halloween,
};

class Game {
public:
    Game();
    ~Game();

    /// One frame of the screen, then one of the fade.
    void update();

    /// Replaces the screen at once, dropping any fade. Not from inside an update.
    void cutTo(Screen next);

    /// The class name of the current screen.
    std::string_view screenName() const;
    /// The current screen if it is of that class, or null.
    template <class State>
    State* screenAs() const {
        return dynamic_cast<State*>(screen.get());
    }
    bool isFading() const { return fade != nullptr; }

    /// Tells which screen is next, between the old one's exit and its entry.
    Signal<Screen> switching;
    /// Where each level's stage comes from. A tool may put a map of its own in place of the
    /// shipped ones.
    StageSource stageSource = loadShippedStage;

    /// From the start of a fade-out until the start of its fade-in.
    bool fadingOut = true;
    /// Raised by the fade once it covers the screen.
    bool FADE_OUT_FLAG = false;
    /// For the fade, when it has uncovered the screen.
    void removeFader();

    // The screens' callbacks. The update callbacks are the table of transitions.
    void enterGameEntryState() { screenEntered(); }
    void updateGameEntryState();
    void exitGameEntryState() { screenLeft(); }

    void enterLogoState() { screenEntered(); }
    void updateLogoState();
    void exitLogoState() { screenLeft(); }

    void enterCrossPromotionState() { screenEntered(); }
    void updateCrossPromotionState();
    void exitCrossPromotionState() { screenLeft(); }

    void enterIntroState() { screenEntered(); }
    void updateIntroState();
    void exitIntroState() { screenLeft(); }

    void enterSplashState() { screenEntered(); }
    void updateSplashState();
    void exitSplashState() { screenLeft(); }

    void enterSettingsState() { menuEntered(); }
    void updateSettingsState();
    void exitSettingsState() { screenLeft(); }

    void enterLevelSelectionState() { menuEntered(); }
    void updateLevelSelectionState();
    void exitLevelSelectionState() { screenLeft(); }

    void enterLevelState() { screenEntered(); }
    void updateLevelState();
    void exitLevelState() { screenLeft(); }

    void enterEndingState() { menuEntered(); }
    void updateEndingState();
    void exitEndingState() { screenLeft(); }

    void enterHalloweenState() { menuEntered(); }
    void updateHalloweenState();
    void exitHalloweenState() { screenLeft(); }

private:
    void switchTo(Screen next);
    void screenEntered();
    void menuEntered();
    void screenLeft();
    /// Takes up a raised leave request, lowering it, unless a fade runs.
    bool accept(bool& request);
    /// Whether the fade has just covered the screen.
    bool covered();
    template <class Fade>
    void fadeOut();

    Screen current = Screen::GameEntry;
    std::unique_ptr<IState> screen;
    /// Between the screen's enter callback and its exit callback.
    bool screenIsOn = false;
    std::unique_ptr<IState> fade;
    // Both end inside their own update, so they are kept until the frame is over.
    std::unique_ptr<IState> retiredScreen;
    std::unique_ptr<IState> retiredFade;
    /// Updates of the entry screen or the logo screen so far.
    int counter = 0;
};

}  // namespace morvane
