// A proportional pixel font: one cel of a picture to a character.
#pragma once

#include <array>
#include <string_view>

namespace morvane {

class Picture;

class Font {
public:
    struct Glyph {
        int cel = 0;      // 0: draws nothing
        int bearing = 0;  // empty columns at the cel's left
        int advance = 0;  // px to the next glyph
    };

    /// `characters` names the cels in order. Any other character is as wide as a space.
    Font(const Picture& picture, std::string_view characters, int spacing, int space);

    const Picture& picture() const { return sheet; }
    const Glyph& glyph(char character) const {
        return glyphs[static_cast<unsigned char>(character)];
    }
    int lineHeight() const;
    int widthOf(std::string_view line) const;

private:
    const Picture& sheet;
    int spacing;
    std::array<Glyph, 256> glyphs;
};

}  // namespace morvane
