/*
 * Requests the banner feed over HTTP, keeps the parsed result and has the panel load its banner if
 * there is a slot. `Init` starts the request and `onAnswer` receives its result. `Reset` drops
 * both the request and the result.
 */
#include "game/services/tavrosk_services.h"

#include "engine/math/random.h"
#include "game/interfaces/panels/cross_promotion_panel.h"
#include "game/utils.h"

namespace morvane {
namespace {

constexpr const char* FEED_PATH = "/services/morvane_2/crosspromotion/xml/index.xml?";
constexpr double CACHE_BUSTER_RANGE = 1e11;
constexpr std::size_t MAX_FEED_BYTES = 1 << 20;

}  // namespace

TavroskServices& TavroskServices::getInstance() {
    static TavroskServices instance;
    return instance;
}

void TavroskServices::Init() {
    // An answer still under way from an earlier call must not replace the new one.
    Reset();
    const std::string& server = Utils::platform->addresses.feed;
    if (server.empty()) {
        return;
    }
    // Varies the address so that a cached answer is not used. The number wraps into 32 bits and
    // may be negative: 5000000000 becomes 705032704.
    const int cacheBuster = toFeedInteger(randomUnit() * CACHE_BUSTER_RANGE);
    loaderCrossPromotion =
        Utils::platform->http.get(server + FEED_PATH + std::to_string(cacheBuster), MAX_FEED_BYTES,
                                  [this](const auto& text) { onAnswer(text); });
}

void TavroskServices::Reset() {
    loaderCrossPromotion.cancel();
    feed.reset();
}

void TavroskServices::onAnswer(const std::optional<std::string>& text) {
    // No text or malformed text leaves no feed. A feed without slots is kept and counts as
    // available, though no picture is loaded for it.
    feed = text ? TavroskCrossPromotionXML::parse(*text) : std::nullopt;
    if (feed && !feed->slot.empty()) {
        CrossPromotionPanel::LoadCrossPromotion();
    }
}

}  // namespace morvane
