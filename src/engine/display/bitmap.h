// Pixels, and the display object that shows them.
#pragma once

#include <span>
#include <vector>

#include "engine/display/display_object.h"

namespace morvane {

class Surface;

class BitmapData {
public:
    /// Transparent, or opaque black. The pixels take no memory until they are first needed.
    BitmapData(int width, int height, bool transparent);
    ~BitmapData();

    /// From 0xAARRGGBB values, row by row, not premultiplied.
    static std::shared_ptr<BitmapData> fromPixels(int width, int height,
                                                  std::span<const std::uint32_t> argb);

    /// While deferring, `draw` only notes the latest request for each source, and carries it out
    /// if someone looks at the pixels. A run with no screen thus skips all drawing.
    static void deferDrawing(bool defer);

    int width() const { return columns; }
    int height() const { return rows; }

    /// Draws `object` over the pixels through `matrix` alone: its own position, scale, alpha and
    /// visibility are not applied. Its glow is, and hidden children are skipped.
    void draw(const DisplayObject& object, const Matrix& matrix = {});

    /// 0xAARRGGBB, premultiplied.
    std::uint32_t pixel(int x, int y);
    Surface& surface();

private:
    struct Request {
        std::shared_ptr<const DisplayObject> object;
        Matrix matrix;
    };

    int columns;
    int rows;
    bool transparent;
    std::unique_ptr<Surface> pixels;
    std::vector<Request> deferred;
};

class Bitmap : public DisplayObject {
public:
    explicit Bitmap(std::shared_ptr<BitmapData> data) : data(std::move(data)) {}

    std::shared_ptr<BitmapData> data;

    Rect localBounds() const override;
    void paint(Painter& painter) const override;
    std::optional<Rect> contentArea(int& budget) const override;
};

}  // namespace morvane
