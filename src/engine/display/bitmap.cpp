/*
 * Keeps pixels that are made at first need and can be drawn into, directly or later. All access
 * goes through `surface()`, which creates the pixels and then carries out the noted requests, so
 * no reader sees the image without them. `Bitmap` shows such data on the display list, at its own
 * size.
 */
#include "engine/display/bitmap.h"

#include <utility>

#include "engine/render/painter.h"
#include "engine/render/surface.h"

namespace morvane {
namespace {

bool deferring = false;

// Each channel is scaled by alpha and rounded down: 0x80FF0000 becomes 0x80800000.
std::uint32_t premultiplied(std::uint32_t argb) {
    const std::uint32_t alpha = argb >> 24;
    const auto channel = [&](int shift) { return (argb >> shift & 0xFF) * alpha / 255 << shift; };
    return alpha << 24 | channel(16) | channel(8) | channel(0);
}

}  // namespace

BitmapData::BitmapData(int width, int height, bool transparent)
    : columns(std::max(width, 1)), rows(std::max(height, 1)), transparent(transparent) {}

BitmapData::~BitmapData() = default;

// `argb` must hold at least `width * height` values.
std::shared_ptr<BitmapData> BitmapData::fromPixels(int width, int height,
                                                   std::span<const std::uint32_t> argb) {
    auto data = std::make_shared<BitmapData>(width, height, true);
    Surface& surface = data->surface();
    for (int y = 0; y < height; ++y) {
        std::ranges::transform(argb.subspan(static_cast<std::size_t>(y) * width, width),
                               surface.row(y), premultiplied);
    }
    surface.markChanged();
    return data;
}

void BitmapData::deferDrawing(bool defer) {
    deferring = defer;
}

void BitmapData::draw(const DisplayObject& object, const Matrix& matrix) {
    if (deferring) {
        // The new request goes to the end, behind those of other sources. It holds a reference to
        // the object, which is drawn as it looks when the request is carried out.
        std::erase_if(deferred, [&](const Request& old) { return old.object.get() == &object; });
        deferred.push_back({object.shared_from_this(), matrix});
    } else {
        Painter(surface(), matrix).drawContent(object);
    }
}

std::uint32_t BitmapData::pixel(int x, int y) {
    return x >= 0 && x < columns && y >= 0 && y < rows ? surface().pixel(x, y) : 0;
}

Surface& BitmapData::surface() {
    if (!pixels) {
        pixels = std::make_unique<Surface>(columns, rows, transparent);
    }
    // The list is emptied before drawing starts, so a source that shows this very bitmap can call
    // `surface()` again without repeating the requests.
    for (const Request& request : std::exchange(deferred, {})) {
        Painter(*pixels, request.matrix).drawContent(*request.object);
    }
    return *pixels;
}

Rect Bitmap::localBounds() const {
    return {0, 0, static_cast<double>(data->width()), static_cast<double>(data->height())};
}

std::optional<Rect> Bitmap::contentArea(int& /*budget*/) const {
    return localBounds();
}

void Bitmap::paint(Painter& painter) const {
    painter.drawImage(data->surface(), {});
}

}  // namespace morvane
