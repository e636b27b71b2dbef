// Fetches the maker's banner feed, once in a run.
#pragma once

#include "engine/events/signal.h"
#include "game/services/tavrosk_cross_promotion_xml.h"

namespace morvane {

class TavroskServices {
public:
    static TavroskServices& getInstance();

    /// Starts the download, unless the game has no feed address.
    void Init();
    /// Forgets the feed and drops the request for it.
    void Reset();

    /// Null until a feed has arrived.
    const TavroskCrossPromotionXML* crossPromotionXML() const { return feed ? &*feed : nullptr; }
    bool IsCrossPromotionAvailable() const { return feed.has_value(); }

private:
    TavroskServices() = default;

    void onAnswer(const std::optional<std::string>& text);

    std::optional<TavroskCrossPromotionXML> feed;
    Subscription loaderCrossPromotion;
};

}  // namespace morvane
