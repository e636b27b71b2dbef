/*
 * Lays out and draws text in a bitmap font, one line per newline. Measuring and painting share
 * `forEachLine`, so the bounds and the glyphs agree on where each line stands. Nothing is cached:
 * a change to the public text or style counts from the next call.
 */
#include "engine/display/text_field.h"

#include "engine/assets/font.h"
#include "engine/assets/picture.h"
#include "engine/render/painter.h"

namespace morvane {
namespace {

constexpr Vec2 OUTLINE_OFFSETS[] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0},
                                    {1, 0},   {-1, 1}, {0, 1},  {1, 1}};

/// Calls `visit` with each line and its top-left corner.
template <class Visit>
void forEachLine(const TextField& field, Visit visit) {
    std::string_view rest = field.text;
    for (double y = 0; !rest.empty(); y += field.style.font->lineHeight()) {
        const std::string_view line = rest.substr(0, rest.find('\n'));
        visit(line, Vec2{static_cast<double>(lineStart(field.style, line)), y});
        // Skips the line and its newline; `min` covers the last line, which may have none.
        // "a\n\nb" gives three lines, the middle one blank, while "a\n" gives just one.
        rest.remove_prefix(std::min(rest.size(), line.size() + 1));
    }
}

void paintGlyphs(Painter& painter, const TextField& field, Vec2 offset, std::optional<Color> tint) {
    const Font& font = *field.style.font;
    forEachLine(field, [&](std::string_view line, Vec2 pen) {
        for (const char character : line) {
            const Font::Glyph& glyph = font.glyph(character);
            // A glyph with cel 0 draws nothing but still moves the pen on.
            if (glyph.cel != 0) {
                const Vec2 at{pen.x - glyph.bearing, pen.y};
                painter.drawImage(font.picture().cel(glyph.cel), at + offset, tint);
            }
            pen.x += glyph.advance;
        }
    });
}

}  // namespace

int lineStart(const TextStyle& style, std::string_view line) {
    if (style.align == TextAlign::Left) {
        return 0;
    }
    return -style.font->widthOf(line) / (style.align == TextAlign::Center ? 2 : 1);
}

Rect TextField::localBounds() const {
    Rect all;
    forEachLine(*this, [&](std::string_view line, Vec2 corner) {
        all = all.united({corner.x, corner.y, static_cast<double>(style.font->widthOf(line)),
                          static_cast<double>(style.font->lineHeight())});
    });
    return all;
}

std::optional<Rect> TextField::contentArea(int& /*budget*/) const {
    // The farthest copy is the shadow under an outline, 2 px down; the outline itself reaches 1
    // px.
    constexpr double RIM = 2;  // px that the outline and the shadow reach
    return localBounds().grown(RIM);
}

void TextField::paint(Painter& painter) const {
    // Painted from back to front: shadow, outline, text. With an outline the shadow drops 2 px,
    // since at (1, 1) one of the outline's own copies would cover it exactly.
    if (style.shadow) {
        paintGlyphs(painter, *this, {1, style.outline ? 2.0 : 1.0}, style.shadow);
    }
    if (style.outline) {
        for (const Vec2 offset : OUTLINE_OFFSETS) {
            paintGlyphs(painter, *this, offset, style.outline);
        }
    }
    paintGlyphs(painter, *this, {}, style.color);
}

}  // namespace morvane
