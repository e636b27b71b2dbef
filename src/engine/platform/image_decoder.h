// Turns a picture file that came from outside into pixels.
#pragma once

#include <memory>
#include <string_view>

namespace morvane {

class BitmapData;

class ImageDecoder {
public:
    virtual ~ImageDecoder() = default;

    /// Null unless `bytes` is a PNG, JPEG or GIF picture of at most `maxSide` pixels either way.
    virtual std::shared_ptr<BitmapData> decode(std::string_view bytes, int maxSide) = 0;
};

}  // namespace morvane
