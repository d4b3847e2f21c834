#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Files read as text: the check that they are text at all, and their lines.
namespace TextLines {

// The 1-based number of the first line that holds a NUL byte or is not valid UTF-8, or 0 when the
// whole text is valid UTF-8 without NUL bytes.
int firstLineNotText(std::string_view bytes);

// The lines split at LF, each without its LF; a last line without LF counts too, an empty tail
// does not.
std::vector<std::string_view> splitLines(std::string_view text);

// The text with A to Z lowered and every other byte as it is: kinds and keys compare alike under
// any regional settings (a Turkish "I" lowered by the C library's rules stays "I").
std::string asciiLowered(std::string_view text);

// Without blanks (spaces, tabs, CR and LF) at either end.
std::string_view trimmed(std::string_view text);

}  // namespace TextLines
