// A block of premultiplied 0xAARRGGBB pixels that Cairo can draw on and from.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

struct _cairo_surface;  // NOLINT(bugprone-reserved-identifier): Cairo's own name

namespace morvane {

class Surface {
public:
    /// Transparent, or black. The top byte of an opaque surface's pixels means nothing.
    Surface(int width, int height, bool transparent);
    /// A window onto part of `whole`, which must outlive it. If that part has no see-through
    /// pixel the window is opaque, and so quicker to draw.
    Surface(Surface& whole, int x, int y, int width, int height);
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
    ~Surface();

    /// Both throw `std::runtime_error`, naming the file.
    static std::unique_ptr<Surface> loadPng(const std::filesystem::path& file);
    void savePng(const std::filesystem::path& file) const;

    int width() const { return columns; }
    int height() const { return rows; }
    bool isTransparent() const { return transparent; }
    /// Bytes from one row to the next.
    int pitch() const { return stride * 4; }
    std::uint32_t* row(int y) { return data + static_cast<std::ptrdiff_t>(y) * stride; }
    const std::uint32_t* row(int y) const { return data + static_cast<std::ptrdiff_t>(y) * stride; }
    std::uint32_t pixel(int x, int y) const { return row(y)[x] | (transparent ? 0 : 0xFF000000); }

    /// To be called after writing through `row`.
    void markChanged();

    _cairo_surface* handle() const { return cairo; }

private:
    explicit Surface(_cairo_surface* adopted);

    _cairo_surface* cairo;
    std::uint32_t* data;
    int columns;
    int rows;
    int stride;
    bool transparent;
};

}  // namespace morvane
