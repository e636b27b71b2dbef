#include "engine/text/printable.h"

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

/// C0 and C1 control characters, and DEL.
bool isControl(std::string_view character) {
    const auto lead = static_cast<std::uint8_t>(character[0]);
    const bool isC1 = lead == 0xc2 && static_cast<std::uint8_t>(character[1]) < 0xa0;
    return lead < 0x20 || lead == 0x7f || isC1;
}

void escape(std::string& out, std::string_view bytes) {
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
                constexpr const char* DIGITS = "0123456789abcdef";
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
            escape(out, character);
        } else {
            out += character;
        }
        text.remove_prefix(character.size());
    }
    return out;
}

void sayOnStandardError(std::string_view program, std::string_view message) {
    const std::string line = std::string(program) + ": " + printable(message) + "\n";
    std::fputs(line.c_str(), stderr);
}

void sayOnStandardError(std::string_view message) {
    sayOnStandardError(program_invocation_short_name, message);
}

}  // namespace morvane
