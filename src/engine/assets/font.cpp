/*
 * Measures a proportional font from its picture. The constructor scans each named cel for inked
 * columns and stores a glyph per byte value, whose advances `widthOf` adds up. The picture is kept
 * by reference, so it must outlive the font.
 */
#include "engine/assets/font.h"

#include <algorithm>

#include "engine/assets/picture.h"

namespace morvane {

Font::Font(const Picture& picture, std::string_view characters, int spacing, int space)
    : sheet(picture), spacing(spacing) {
    glyphs.fill({.advance = space + spacing});
    int number = 0;
    for (const char character : characters) {
        const Surface& cel = picture.cel(++number);
        // Starts crossed, so a blank cel keeps the space's glyph. Ink in columns 2 to 5 with
        // spacing 1 gives bearing 2, advance 5.
        int left = cel.width();
        int right = 0;
        for (int y = 0; y < cel.height(); ++y) {
            for (int x = 0; x < cel.width(); ++x) {
                if (cel.pixel(x, y) != 0) {
                    left = std::min(left, x);
                    right = std::max(right, x + 1);
                }
            }
        }
        if (left < right) {
            glyphs[static_cast<unsigned char>(character)] = {number, left, right - left + spacing};
        }
    }
}

int Font::lineHeight() const {
    return sheet.celHeight();
}

int Font::widthOf(std::string_view line) const {
    int width = 0;
    for (const char character : line) {
        width += glyph(character).advance;
    }
    // Each advance includes the gap after it; the last one is taken off.
    return line.empty() ? 0 : width - spacing;
}

}  // namespace morvane
