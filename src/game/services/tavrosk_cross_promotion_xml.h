// The maker's feed of banners for its other games, and the reading of its XML.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morvane {

/// One banner. The game uses only `image` and `url`.
struct TavroskCrossPromotionNode {
    int id = 0;
    std::string image;  // the address of the picture
    std::string icon;
    std::string url;  // the link that the banner opens
    std::string game;
    std::string packageName;
    int appId = 0;
    std::string urlScheme;
    std::string message;
};

struct TavroskCrossPromotionXML {
    /// Nothing if `text` is not well-formed. An empty text is a feed without slots.
    static std::optional<TavroskCrossPromotionXML> parse(std::string_view text);

    int frequencyCrossPromotion = 0;
    int startCrossPromotion = 0;  // launches before the first banner
    int resetCrossPromotion = 0;
    std::vector<TavroskCrossPromotionNode> slot;
};

/// Cuts toward zero and wraps into 32 signed bits, as all the feed's numbers do.
int toFeedInteger(double value);

}  // namespace morvane
