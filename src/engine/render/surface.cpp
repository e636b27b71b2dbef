/*
 * Wraps a Cairo image surface so that its pixels can be reached both through Cairo and directly by
 * row. The other constructors and `loadPng` all end in the adopting constructor, which takes over
 * the Cairo handle and caches the buffer's address, size and stride. The destructor releases that
 * handle, but a window's pixels still belong to the surface beneath.
 */
#include "engine/render/surface.h"

#include <cairo.h>

#include <algorithm>
#include <stdexcept>

namespace morvane {
namespace {

cairo_format_t formatFor(bool transparent) {
    return transparent ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24;
}

// Cairo signals failure with an error surface, not null. It is released before the throw because
// no `Surface` owns it yet.
cairo_surface_t* checked(cairo_surface_t* surface, const std::string& what) {
    const cairo_status_t status = cairo_surface_status(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        throw std::runtime_error(what + ": " + cairo_status_to_string(status));
    }
    return surface;
}

cairo_surface_t* window(Surface& whole, int x, int y, int width, int height) {
    const auto seeThrough = [](std::uint32_t pixel) { return pixel < 0xFF000000; };
    bool transparent = false;
    // An opaque surface skips the scan, as its top bytes mean nothing. The answer is settled once:
    // pixels changed later do not alter the window's format.
    for (int line = y; whole.isTransparent() && !transparent && line < y + height; ++line) {
        transparent = std::any_of(whole.row(line) + x, whole.row(line) + x + width, seeThrough);
    }
    return cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(whole.row(y) + x),
                                               formatFor(transparent), width, height,
                                               whole.pitch());
}

}  // namespace

// Cairo counts the stride in bytes, `row` in pixels. A window 10 wide onto a surface with a stride
// of 100 pixels keeps the 100.
Surface::Surface(cairo_surface_t* adopted)
    : cairo(adopted),
      data(reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(adopted))),
      columns(cairo_image_surface_get_width(adopted)),
      rows(cairo_image_surface_get_height(adopted)),
      stride(cairo_image_surface_get_stride(adopted) / 4),
      transparent(cairo_image_surface_get_format(adopted) == CAIRO_FORMAT_ARGB32) {}

Surface::Surface(int width, int height, bool transparent)
    : Surface(checked(cairo_image_surface_create(formatFor(transparent), width, height),
                      "cannot make a bitmap")) {}

Surface::Surface(Surface& whole, int x, int y, int width, int height)
    : Surface(window(whole, x, y, width, height)) {}

Surface::~Surface() {
    cairo_surface_destroy(cairo);
}

std::unique_ptr<Surface> Surface::loadPng(const std::filesystem::path& file) {
    return std::unique_ptr<Surface>(new Surface(checked(
        cairo_image_surface_create_from_png(file.c_str()), "cannot read " + file.string())));
}

void Surface::savePng(const std::filesystem::path& file) const {
    if (cairo_surface_write_to_png(cairo, file.c_str()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

void Surface::markChanged() {
    cairo_surface_mark_dirty(cairo);
}

}  // namespace morvane
