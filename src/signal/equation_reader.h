#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/expected.h"
#include "numbers/number_text.h"
#include "signal/terms.h"

// Reads an equation text back into its terms: the inverse of printOut::printEquation under the
// same regional settings ("1 + 2COS(2πn/4) + 1SIN(2πn/8)"; an empty text has no terms). A DC term's
// period is not part of the text and reads as 0. A text typed by hand may join terms by "+" with or
// without blanks, and by "-", which is then the sign of the next magnitude ("2COS(2πn/4) - 1" is
// 2COS(2πn/4) + -1); blanks around terms and the function names' case (ASCII) are not held against it.
namespace EquationReader {

struct ReadError {
    int term = 0;       // 1-based number of the term that does not read
    std::string text;   // that term's text
    std::string reason; // what is wrong with it, for the user
};

// Refuses more than 1001 terms (term = 1002).
Expected<Terms::TermList, ReadError> readEquation(std::string_view text, const NumberText::NumberSettings& settings);

// Where a term's magnitude or period stands in an equation text: bytes begin to end.
struct NumberPlace {
    std::size_t begin = 0;
    std::size_t end = 0;
};

// The places of the terms' magnitudes and periods in the order they stand, blanks around them left
// out, as readEquation parts the text; a term without the shape of one ("2COS(4)") gives none.
std::vector<NumberPlace> numberPlaces(std::string_view text, const NumberText::NumberSettings& settings);

// "Term 3 ("2COS(2πn/x)"): the period is not a number." and the like.
std::string describe(const ReadError& error);

}  // namespace EquationReader
