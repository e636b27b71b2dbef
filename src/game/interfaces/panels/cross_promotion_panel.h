// The banner of this run: which of the feed's slots it is, its picture and its link.
#pragma once

#include <memory>
#include <string>

#include "engine/events/signal.h"

namespace morvane {

class BitmapData;

class CrossPromotionPanel {
public:
    CrossPromotionPanel() = delete;

    /// Takes the next slot in turn and starts to fetch its picture. The feed must have a slot.
    static void LoadCrossPromotion();
    /// Forgets the banner and drops the request for it.
    static void Reset();

    static inline std::string linkString;
    static inline std::shared_ptr<BitmapData> bannerImage;
    static inline bool IMAGE_LOADED = false;

private:
    static inline Subscription loader;
};

}  // namespace morvane
