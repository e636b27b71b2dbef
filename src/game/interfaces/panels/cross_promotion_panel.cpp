/*
 * Takes a slot by a counter in the save record, so the turn carries over from run to run. The
 * advanced counter is saved before the picture is requested, so a failed download still uses up
 * the turn. The link is there at once, the picture only after the reply.
 */
#include "game/interfaces/panels/cross_promotion_panel.h"

#include "game/game_utils/save_manager.h"
#include "game/game_utils/time_span.h"
#include "game/services/tavrosk_services.h"
#include "game/utils.h"

namespace morvane {
namespace {

constexpr double ROTATION_HOURS = 1;  // after this long the first slot has its turn again
constexpr std::size_t MAX_PICTURE_BYTES = 8 << 20;
constexpr int MAX_PICTURE_SIDE = 4096;  // px

}  // namespace

void CrossPromotionPanel::LoadCrossPromotion() {
    Platform& platform = *Utils::platform;
    const auto& slots = TavroskServices::getInstance().crossPromotionXML()->slot;
    int& next = Utils::Slot.gameVariables[GameSlot::VARIABLE_CROSS_PROMOTION_SLOT];
    // The counter is left one past the slot just taken: with three slots it reads 3 after the
    // last, and starts again at 0. A feed that has become shorter is caught here too.
    if (next < 0 || next >= std::ssize(slots)) {
        next = 0;
    }
    if (TimeSpan::fromDates(Utils::Slot.gameDate1, platform.clock.now()).totalHours() >=
        ROTATION_HOURS) {
        next = 0;
        SaveManager::SaveDate1();
    }

    const TavroskCrossPromotionNode& slot = slots[next++];
    linkString = slot.url;
    SaveManager::SaveGameVariables();
    loader = platform.http.get(slot.image, MAX_PICTURE_BYTES, [](const auto& bytes) {
        bannerImage = bytes ? Utils::platform->images.decode(*bytes, MAX_PICTURE_SIDE) : nullptr;
        // Stays false if no bytes came or they gave no picture.
        IMAGE_LOADED = bannerImage != nullptr;
    });
}

void CrossPromotionPanel::Reset() {
    loader.cancel();
    linkString.clear();
    bannerImage.reset();
    IMAGE_LOADED = false;
}

}  // namespace morvane
