#include "engine/text/printable.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>

namespace morvane {
namespace {

/// How many bytes of `text`, from its start, make one character of well-formed UTF-8; 0 if none.
std::size_t characterLength(std::string_view text) {
    const auto byte = [&](std::size_t at) { return static_cast<std::uint8_t>(text[at]); };
    const std::uint8_t lead = byte(0);
    if (lead < 0x80) {
        return 1;
    }
    // The lead byte says the length, and the range that its first follower must keep to, so that
    // no character is written longer than it needs, none is half of a UTF-16 pair, and none lies
    // past U+10FFFF.
    struct Form {
        std::size_t length;
        std::uint8_t lowest, highest;  // of the byte after the lead
    };
    Form form{};
    if (lead >= 0xc2 && lead <= 0xdf) {
        form = {2, 0x80, 0xbf};
    } else if (lead == 0xe0) {
        form = {3, 0xa0, 0xbf};
    } else if (lead == 0xed) {
        form = {3, 0x80, 0x9f};
    } else if (lead >= 0xe1 && lead <= 0xef) {
        form = {3, 0x80, 0xbf};
    } else if (lead == 0xf0) {
        form = {4, 0x90, 0xbf};
    } else if (lead >= 0xf1 && lead <= 0xf3) {
        form = {4, 0x80, 0xbf};
    } else if (lead == 0xf4) {
        form = {4, 0x80, 0x8f};
    } else {
        return 0;
    }
    if (text.size() < form.length || byte(1) < form.lowest || byte(1) > form.highest) {
        return 0;
    }
    for (std::size_t at = 2; at < form.length; ++at) {
        if (byte(at) < 0x80 || byte(at) > 0xbf) {
            return 0;
        }
    }
    return form.length;
}

/// The format and separator characters that reorder text, hide it, or break its line.
constexpr struct {
    char32_t first, last;
} HIDING[] = {
    {0x061c, 0x061c},  // the Arabic letter mark
    {0x200b, 0x200f},  // zero widths, joiners, and the left-to-right and right-to-left marks
    {0x2028, 0x202e},  // the line and paragraph separators, embeddings and overrides
    {0x2060, 0x2069},  // the word joiner, invisible operators, and isolates
    {0xfeff, 0xfeff},  // the zero width no-break space, or byte order mark
};

/// What a well-formed character of UTF-8 stands for.
char32_t codePointOf(std::string_view character) {
    const auto lead = static_cast<std::uint8_t>(character[0]);
    if (character.size() == 1) {
        return lead;
    }
    // After its length bits and the 0 that ends them, the lead byte holds the highest bits.
    char32_t point = lead & (0xff >> (character.size() + 1));
    for (const char each : character.substr(1)) {
        point = point << 6 | (static_cast<std::uint8_t>(each) & 0x3f);
    }
    return point;
}

bool isHiding(char32_t point) {
    return std::ranges::any_of(
        HIDING, [point](const auto& range) { return point >= range.first && point <= range.last; });
}

/// C0 and C1 control characters, and DEL.
bool isControl(std::string_view character) {
    const auto lead = static_cast<std::uint8_t>(character[0]);
    const bool isC1 = lead == 0xc2 && static_cast<std::uint8_t>(character[1]) < 0xa0;
    return lead < 0x20 || lead == 0x7f || isC1;
}

constexpr const char* DIGITS = "0123456789abcdef";

/// `\u` and four hex digits: what is shown so lies below U+10000.
void escapePoint(std::string& out, char32_t point) {
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) {
        out += DIGITS[point >> shift & 0xf];
    }
}

void escapeBytes(std::string& out, std::string_view bytes) {
    for (const char each : bytes) {
        switch (each) {
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default: {
                const auto byte = static_cast<std::uint8_t>(each);
                out += {'\\', 'x', DIGITS[byte >> 4], DIGITS[byte & 0xf]};
            }
        }
    }
}

}  // namespace

std::string printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        const std::size_t length = characterLength(text);
        // A byte that starts no character is shown alone, and the next one is looked at afresh.
        const std::string_view character = text.substr(0, length == 0 ? 1 : length);
        if (length == 0 || isControl(character)) {
            escapeBytes(out, character);
        } else if (const char32_t point = codePointOf(character); isHiding(point)) {
            escapePoint(out, point);
        } else if (character == "\\") {
            out += "\\\\";
        } else {
            out += character;
        }
        text.remove_prefix(character.size());
    }
    return out;
}

void sayOnStandardError(std::string_view program, std::string_view message) {
    const std::string line = printable(program) + ": " + printable(message) + "\n";
    std::fputs(line.c_str(), stderr);
}

void sayOnStandardError(std::string_view message) {
    sayOnStandardError(program_invocation_short_name, message);
}

}  // namespace morvane
