/*
 * Turns the feed's text into a `TavroskCrossPromotionXML`, or into nothing when it is malformed or
 * has more than one top-level node. `parse` checks the root, reads its three numbers and then adds
 * an entry for each `slot` child in document order. Attributes that are not numbers become 0 and
 * do not make the feed fail.
 */
#include "game/services/tavrosk_cross_promotion_xml.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <pugixml.hpp>

namespace morvane {
namespace {

/// 0 unless the whole value is a number.
int integerOf(const pugi::xml_node& element, const char* attribute) {
    char* rest = nullptr;
    // `strtod` leaves `rest` at the first character it did not use, and only spaces may follow:
    // "12 " gives 12, "12px" gives 0. A missing attribute reads as empty text and gives 0 too.
    const double value = std::strtod(element.attribute(attribute).value(), &rest);
    const bool isNumber = std::string_view(rest).find_first_not_of(' ') == std::string_view::npos;
    return isNumber ? toFeedInteger(value) : 0;
}

TavroskCrossPromotionNode readSlot(const pugi::xml_node& slot) {
    return {.id = integerOf(slot, "id"),
            .image = slot.attribute("image").value(),
            .icon = slot.attribute("icon").value(),
            .url = slot.attribute("url").value(),
            .game = slot.attribute("game").value(),
            .packageName = slot.attribute("packageName").value(),
            .appId = integerOf(slot, "appId"),
            .urlScheme = slot.attribute("urlScheme").value(),
            .message = slot.attribute("message").value()};
}

}  // namespace

int toFeedInteger(double value) {
    // `fmod` comes first because casting a double too large for 64 bits is undefined. The
    // narrowing then wraps: 3000000000 becomes -1294967296, and 4294967297 becomes 1.
    constexpr double RANGE = 4294967296;
    return std::isfinite(value)
               ? static_cast<std::int32_t>(static_cast<std::int64_t>(std::fmod(value, RANGE)))
               : 0;
}

std::optional<TavroskCrossPromotionXML> TavroskCrossPromotionXML::parse(std::string_view text) {
    // Read as a fragment, because pugixml would otherwise refuse an empty text and pass over
    // whatever stands beside the root.
    pugi::xml_document document;
    if (!document.load_buffer(text.data(), text.size(),
                              pugi::parse_default | pugi::parse_fragment)) {
        return std::nullopt;
    }
    const pugi::xml_node root = document.first_child();
    if (root && (root.type() != pugi::node_element || root.next_sibling())) {
        return std::nullopt;
    }

    TavroskCrossPromotionXML feed;
    // An empty text leaves `root` null, which pugixml reads as a node without attributes or
    // children, so the numbers are 0 and no slots are added.
    feed.frequencyCrossPromotion = integerOf(root, "frequency");
    feed.startCrossPromotion = integerOf(root, "start");
    feed.resetCrossPromotion = integerOf(root, "reset");
    for (const pugi::xml_node& slot : root.children("slot")) {
        feed.slot.push_back(readSlot(slot));
    }
    return feed;
}

}  // namespace morvane
