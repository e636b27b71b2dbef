// Any answer of the feed server is either a feed or none.

#include "game/services/tavrosk_cross_promotion_xml.h"

extern "C" int LLVMFuzzerTestOneInput(const char* data, std::size_t size) {
    morvane::TavroskCrossPromotionXML::parse({data, size});
    return 0;
}
