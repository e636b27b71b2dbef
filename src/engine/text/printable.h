// Lines for the person at the terminal, which quote text that the game did not write: a file's
// name, a link's target, a name from a map. Such text may hold anything, a line break or a
// terminal's control code among it.
#pragma once

#include <string>
#include <string_view>

namespace morvane {

/// `text` as it stands, but with each control character and each byte that is no part of well-
/// formed UTF-8 shown as an escape: `\n`, `\r`, `\t`, or `\x` and two hex digits a byte (`\x1b`,
/// and `\xc2\x9b` for the control character U+009B). The format and separator characters that
/// turn text around or hide it (U+061C, U+200B to U+200F, U+2028 to U+202E, U+2060 to U+2069 and
/// U+FEFF) are shown as `\u` and four lowercase hex digits (`\u202e`), and a backslash as `\\`,
/// so that each escape reads one way. What comes out is one line, shows its characters in the
/// order they came, and tells a terminal to do nothing.
std::string printable(std::string_view text);

/// Writes `program: message` to standard error as one line, both through `printable`.
void sayOnStandardError(std::string_view program, std::string_view message);

/// The same, as the program that runs, by its own name.
void sayOnStandardError(std::string_view message);

}  // namespace morvane
