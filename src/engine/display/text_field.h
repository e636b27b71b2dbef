// Lines of text in one of the library's pixel fonts.
#pragma once

#include <string>

#include "engine/display/display_object.h"

namespace morvane {

class Font;

enum class TextAlign { Left, Center, Right };

struct TextStyle {
    const Font* font = nullptr;
    std::optional<Color> color;  // none: the font's own colours
    std::optional<Color> outline;
    std::optional<Color> shadow;
    TextAlign align = TextAlign::Left;
};

/// The x at which a line begins, given its alignment.
int lineStart(const TextStyle& style, std::string_view line);

class TextField : public DisplayObject {
public:
    TextField(const TextStyle& style, std::string text) : style(style), text(std::move(text)) {}

    TextStyle style;
    std::string text;

    Rect localBounds() const override;
    void paint(Painter& painter) const override;
    std::optional<Rect> contentArea(int& budget) const override;
};

}  // namespace morvane
