// The description from which clips are made. docs/art.md explains each field.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/font.h"
#include "engine/assets/picture.h"
#include "engine/display/graphics.h"
#include "engine/display/text_field.h"

namespace morvane {

struct Symbol;

/// How one property of a child changes over its parent's frames.
struct Track {
    enum class Ease { Linear, In, Out, InOut, Step };
    struct Key {
        int frame = 1;
        double value = 0;
        Ease ease = Ease::Linear;
    };

    double DisplayObject::*property = nullptr;
    std::vector<Key> keys;

    double valueAt(int frame) const;
};

/// A child of a symbol.
struct Placement {
    std::string symbolName;
    /// Described in place, or else the library's, looked up at its first use.
    mutable std::shared_ptr<const Symbol> described;

    std::string name;
    Vec2 at;
    Vec2 scale{1, 1};
    double rotation = 0;
    double alpha = 1;
    bool visible = true;
    BlendMode blend = BlendMode::Normal;
    std::string mask;
    int firstFrame = 1;
    std::optional<int> lastFrame;
    int start = 1;
    bool sync = false;
    std::vector<Track> tracks;

    const Symbol& symbol() const;
    bool existsIn(int frame) const {
        return frame >= firstFrame && frame <= lastFrame.value_or(frame);
    }
};

struct Symbol : std::enable_shared_from_this<Symbol> {
    enum class Play { Loop, Once, Stop };
    struct Slice {
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
    };
    struct Text {
        std::string content;
        std::string fontName;
        TextStyle style;  // without its font
        bool asLetters = false;
    };
    struct Glyphs {
        std::string characters;
        int spacing = 1;
        int space = 3;
        mutable std::unique_ptr<Font> measured;
    };

    std::string name;  // empty if described in place
    std::string file;  // relative to the art folder, without its ending

    std::shared_ptr<const Picture> picture;
    std::vector<int> sequence;
    /// What the picture or the fill covers.
    Rect area;
    /// `area` is then the bounds, whatever the children do.
    bool hasFixedSize = false;
    /// Where the cel's top-left corner lies.
    Vec2 celCorner;
    std::optional<Graphics::Paint> fill;
    /// A tiled picture is one sliced with no border.
    std::optional<Slice> slice;

    int frames = 1;
    Play play = Play::Loop;
    int loopFrom = 1;
    bool isButton = false;
    bool isProp = false;
    std::optional<Text> text;
    std::optional<Glyphs> glyphs;
    std::vector<Placement> children;
    std::map<int, std::function<void(Clip&)>> scripts;

    /// 0 where the frame shows no cel.
    int celAt(int frame) const {
        return sequence.empty() ? 0 : sequence[(frame - 1) % sequence.size()];
    }
    /// Throws `AssetError` if the symbol is no font.
    const Font& font() const;
};

}  // namespace morvane
