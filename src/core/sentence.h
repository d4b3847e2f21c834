#pragma once

#include <string>

// How every error description ends: as one sentence, its full stop added where it has none, and
// with the line it names in front.
namespace Sentence {

inline std::string ended(std::string text)
{
    if (text.empty() || text.back() != '.') text += '.';
    return text;
}

// "Line 3: reason." for a fault at a line, the reason alone for one at none (line 0).
inline std::string atLine(int line, const std::string& reason)
{
    return ended(line == 0 ? reason : "Line " + std::to_string(line) + ": " + reason);
}

}  // namespace Sentence
