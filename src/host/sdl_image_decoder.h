// Picture decoding through SDL_image, once the file's header has shown a size that is allowed.
#pragma once

#include "engine/platform/image_decoder.h"

namespace morvane {

class SdlImageDecoder : public ImageDecoder {
public:
    std::shared_ptr<BitmapData> decode(std::string_view bytes, int maxSide) override;
};

}  // namespace morvane
