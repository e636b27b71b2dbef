// The screen that hosts one run of one level, with its pause, rating and level-complete panels.
#pragma once

#include <memory>
#include <optional>

#include "game/interfaces/panels/sliding_panel.h"
#include "game/states/i_state.h"

namespace morvane {

class Level;
class SoundHudPanel;

class LevelState : public IState {
public:
    // The values of `choice`.
    static constexpr int CHOICE_NONE = -1;
    static constexpr int CHOICE_TITLE = 1;
    static constexpr int CHOICE_REPEAT = 2;
    static constexpr int CHOICE_LEVEL_SELECTION = 3;
    static constexpr int CHOICE_NEXT_LEVEL = 4;
    static constexpr int CHOICE_ENDING = 5;

    LevelState();
    ~LevelState() override;

    /// From entry to exit.
    std::unique_ptr<Level> level;
    /// Once raised it stays raised; `choice` may still change until the fade has covered the
    /// screen.
    bool levelEnd = false;
    int choice = CHOICE_NONE;

    void enterState(Game& game) override;
    void updateState(Game& game) override;
    void exitState(Game& game) override;

private:
    void leave(int to);
    void onKeyDown(int key);
    void answerRequests();
    void freezePlayer();

    void createPausePanel();
    void openPausePanel();
    void closePausePanel();
    void updatePausePanel();

    void createRatePanel();
    void answerRateRequest();
    void setRating(int stars);
    void submitRating();
    void dismissRatePanel();
    void updateRatePanel();

    void winLevel();
    void openLevelCompletePanel();
    void updateLevelCompletePanel();
    void timeToSave(bool isLastLevel);

    ClipPtr hudContainer;
    ClipPtr whiteHudPanel;
    std::shared_ptr<SoundHudPanel> soundHudPanel;
    std::optional<SlidingPanel> pausePanel;
    std::optional<SlidingPanel> ratePanel;
    std::optional<SlidingPanel> levelCompletePanel;
    Subscription keyListener;

    int rating = 0;
    double sinCounter = 0;
    int gameOverDelay = 0;  // frames that the level-complete panel has rested
    bool POPUP_LEVEL_COMPLETE_ONCE = true;
};

}  // namespace morvane
