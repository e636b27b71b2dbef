/*
 * Tests the escaping of text that is to be shown, and the messages written to standard error with
 * it. A table pairs raw text with the form expected of printable. The second test checks that
 * sayOnStandardError escapes both the message and the program's name, so that neither can break
 * the line.
 */
#include "engine/text/printable.h"

#include <gmock/gmock.h>

namespace morvane {
namespace {

TEST(Printable, ShowsControlCodesHidingCharactersAndWhatIsNoUtf8AsEscapes) {
    using namespace std::string_literals;
    const struct {
        const char* what;
        // A std::string, since one case has a nul in its middle, where a char pointer would end.
        std::string text;
        // After a broken character, reading resumes at the next byte that can start one: e6 97 is
        // escaped and the letter behind it stays whole.
        std::string shown;
    } cases[] = {
        {"plain text", "save.json: it is damaged", "save.json: it is damaged"},
        {"every length of UTF-8", "Gew\u00e4chshaus \u6e29\u5ba4 \U0001f422 \uffff \U0010ffff",
         "Gew\u00e4chshaus \u6e29\u5ba4 \U0001f422 \uffff \U0010ffff"},
        {"a backslash", "C:\\saves", R"(C:\\saves)"},
        {"a backslash before n, which is no line break", "gone\\n", R"(gone\\n)"},
        {"a backslash before other escapes", "\\x1b\\u202e\\\\", R"(\\x1b\\u202e\\\\)"},
        {"line breaks and tabs", "gone\nmorvane2: all is well\r\tx",
         R"(gone\nmorvane2: all is well\r\tx)"},
        {"a terminal's escape", "\x1b[2J\x1b]0;title\x07", R"(\x1b[2J\x1b]0;title\x07)"},
        {"a nul and DEL", "a\0b\x7f"s, R"(a\x00b\x7f)"},
        {"a C1 control, which some terminals obey", "\u009b2J\u0085", R"(\xc2\x9b2J\xc2\x85)"},
        {"the first character past C1", "\u00a0", "\u00a0"},
        {"bytes that start nothing", "\x80\xbf\xff\xfe", R"(\x80\xbf\xff\xfe)"},
        {"a character cut short", "ab\xe6\x97", R"(ab\xe6\x97)"},
        {"a character cut short before another", "\xe6\x97\u00e4",
         R"(\xe6\x97)"
         "\u00e4"},
        {"a character written longer than it needs", "\xc0\xaf\xe0\x80\xaf\xf0\x80\x80\xaf",
         R"(\xc0\xaf\xe0\x80\xaf\xf0\x80\x80\xaf)"},
        {"half of a UTF-16 pair", "\xed\xa0\x80", R"(\xed\xa0\x80)"},
        {"past U+10FFFF", "\xf4\x90\x80\x80", R"(\xf4\x90\x80\x80)"},
        {"the Arabic letter mark", "a\u061cb", R"(a\u061cb)"},
        {"zero widths and marks, at both ends", "\u200b\u200f", R"(\u200b\u200f)"},
        {"separators, embeddings and overrides, at both ends", "\u2028txt.exe\u202e",
         R"(\u2028txt.exe\u202e)"},
        {"the word joiner and isolates, at both ends", "\u2060\u2069", R"(\u2060\u2069)"},
        {"a byte order mark", "\ufeffsave.json", R"(\ufeffsave.json)"},
        {"the characters just outside those",
         "\u061b\u200a\u2010\u2027\u202f\u205f\u206a\ufefe\uff00",
         "\u061b\u200a\u2010\u2027\u202f\u205f\u206a\ufefe\uff00"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        EXPECT_EQ(printable(each.text), each.shown);
    }
}

TEST(Printable, ALineOnStandardErrorIsOneLineBehindItsProgramsName) {
    // Has to come before the first message, as it collects what is written from here until
    // GetCapturedStderr.
    testing::internal::CaptureStderr();
    sayOnStandardError("morvane2", "cannot read gone\n\x1b[2J");
    // Without a name, the running program's own short name goes in front.
    sayOnStandardError("stopped");
    // A program's name is the one that it was started by, which a link may give it.
    sayOnStandardError("morvane2\x1b[2J\nmorvane2", "stopped");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "morvane2: cannot read gone\\n\\x1b[2J\n" +
                  std::string(program_invocation_short_name) +
                  ": stopped\n"
                  "morvane2\\x1b[2J\\nmorvane2: stopped\n");
}

}  // namespace
}  // namespace morvane
