#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/expected.h"

// The names of a class: a roster file (one name a line, or the first column of a CSV with a header
// row), and how the names of handed-in folders and files are matched to it.
namespace Roster {

struct Name {
    std::string name;  // as the roster spells it, blanks around it dropped
    int line = 0;      // 1-based, where the roster names it
};

enum class Layout { lines, csv };

// The names in the order given. A byte order mark (UTF-8 or UTF-16) is taken; blank lines and, in
// a list of lines, lines starting with "#" are skipped. In a CSV the header row is skipped and the
// first field of each row taken (RFC 4180 quoting; comma, semicolon or tab as the header row
// separates its fields). Refuses text that is not UTF-8, a roster without names and a name given
// twice (compared as matched), naming the line: a phrase for "--roster FILE: ...", ended by a
// full stop.
Expected<std::vector<Name>, std::string> readRoster(std::string_view bytes, Layout layout);

// A name as names are compared: blanks around it dropped, letters lowered (ASCII, Latin-1, Latin
// Extended-A, Greek and Cyrillic capitals), every other character as it is.
std::string folded(std::string_view name);

// Which of the names (each as folded gives it) a folder or file name belongs to: the one it equals,
// or else the longest one it starts with before a character that is no ASCII letter or digit, as
// course platforms append ids ("Anna Berg_12345_assignsubmission_file_"); -1 for none.
int matchOf(const std::vector<std::string>& foldedNames, std::string_view entryName);

}  // namespace Roster
