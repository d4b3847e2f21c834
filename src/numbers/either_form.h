#pragma once

#include <string>

#include "numbers/number_text.h"

namespace NumberText {

// What a reader gave, and whether it took the other common form to read.
template <class Result>
struct EitherForm {
    Result result;
    bool otherForm = false;  // read with otherDecimalForm(settings), not with the settings themselves
    NumberSettings used;
};

// A file written on another desktop: reads it in the user's settings and, when that fails, once more
// in the other common form (decimal comma <-> point). The second reading is taken only when it
// succeeds; otherwise the first failure stands, as it names what the user's own settings refused.
// read(settings) returns something with ok().
template <class Read>
auto readInEitherForm(const NumberSettings& settings, Read read) -> EitherForm<decltype(read(settings))>
{
    auto first = read(settings);
    if (first.ok()) return {std::move(first), false, settings};
    NumberSettings other = otherDecimalForm(settings);
    auto second = read(other);
    if (second.ok()) return {std::move(second), true, std::move(other)};
    return {std::move(first), false, settings};
}

// The note for a file read in the other form: "read with decimal comma" or "read with decimal point".
inline std::string otherFormNote(const NumberSettings& used)
{
    return used.decimalSeparator == "," ? "read with decimal comma" : "read with decimal point";
}

}  // namespace NumberText
