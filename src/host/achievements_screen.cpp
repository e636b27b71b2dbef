/*
 * Builds the board of achievements on a separate stage and notes when the player has seen enough.
 * The constructor fills in the cards from the unlocked set and connects the listeners; after that
 * they only set dismissed, and nothing here closes the screen.
 */
#include "host/achievements_screen.h"

#include "engine/assets/library.h"
#include "engine/display/text_field.h"
#include "game/game_utils/achievements_manager.h"
#include "game/utils.h"

namespace morvane {
namespace {

// Frames of a card's `plate`.
constexpr int LOCKED = 1;
constexpr int UNLOCKED = 2;

constexpr double LOCKED_TEXT_ALPHA = 0.6;

/// The board has a card for each achievement, named by its identifier.
ClipPtr makeBoard(const std::set<std::string>& unlocked) {
    ClipPtr board = makeClip("AchievementsBoard");
    int earned = 0;
    for (const auto& achievement : AchievementsManager::ACHIEVEMENTS) {
        const bool has = unlocked.contains(std::string(achievement.id));
        const Clip& card = board->child(achievement.id);
        card.child("plate").gotoAndStop(has ? UNLOCKED : LOCKED);
        card.child("icon").visible = has;
        card.textField("title").alpha = card.textField("goal").alpha = has ? 1 : LOCKED_TEXT_ALPHA;
        earned += has;
    }
    board->textField("count").text =
        std::to_string(earned) + "/" + std::to_string(AchievementsManager::ACHIEVEMENTS.size());
    return board;
}

}  // namespace

AchievementsScreen::AchievementsScreen(const std::set<std::string>& unlocked)
    : ownStage(std::make_shared<Stage>(Utils::SCREEN_WIDTH, Utils::SCREEN_HEIGHT)) {
    const ClipPtr backdrop = makeClip("AchievementsBackdrop");
    // The logical size is a whole number and can fall short once scaled: at scale 3, a width of
    // 426 covers only 1278 of 1280 pixels, while 427 covers 1281.
    backdrop->setWidth(Utils::WIDTH + 1);
    backdrop->setHeight(Utils::HEIGHT + 1);
    ClipPtr board = makeBoard(unlocked);
    board->placeAt(Utils::WIDTH / 2.0, Utils::HEIGHT / 2.0);

    const ClipPtr root = makeClip();
    // The children are laid out in game pixels, but the stage is measured in device pixels.
    root->setScale(Utils::GFX_SCALE);
    root->addChild(backdrop);
    root->addChild(board);
    ownStage->addChild(root);
    ownStage->canvasScale = Utils::GFX_SCALE;

    // Both handlers keep this object's address, so it must stay where it was built.
    tapListener = ownStage->onClick([this] { dismissed = true; });
    // Or-ing keeps an earlier dismissal when another key follows.
    keyListener = ownStage->keyDown.subscribe([this](int key) { dismissed |= key == KEY_BACK; });
}

}  // namespace morvane
