#include "signal/equation_reader.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "core/sentence.h"
#include "signal/text_lines.h"

namespace EquationReader {
namespace {

using NumberText::ParseError;
using Result = Expected<Terms::TermList, ReadError>;

constexpr std::string_view kArgument = "2πn/";

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The terms' texts. Terms are joined by " + "; a "+" counts as a join when a blank stands on
// either side of it, so that the "+" of an exponent ("1E+15") never does.
std::vector<std::string_view> termTexts(std::string_view text)
{
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool join = text[i] == '+' && ((i > 0 && isBlank(text[i - 1])) ||
                                             (i + 1 < text.size() && isBlank(text[i + 1])));
        if (join) {
            pieces.push_back(TextLines::trimmed(text.substr(start, i - start)));
            start = i + 1;
        }
    }
    pieces.push_back(TextLines::trimmed(text.substr(start)));
    return pieces;
}

// Where "COS(" or "SIN(" starts, in any case, and which of the two it is.
std::size_t findFunction(std::string_view text, double& code)
{
    for (std::size_t i = 0; i + 4 <= text.size(); ++i) {
        std::string name;
        for (std::size_t k = 0; k < 3; ++k) name += static_cast<char>(std::toupper(static_cast<unsigned char>(text[i + k])));
        if (text[i + 3] == '(' && (name == "COS" || name == "SIN")) {
            code = name == "COS" ? kCos : kSin;
            return i;
        }
    }
    return std::string_view::npos;
}

std::string numberProblem(const char* what, ParseError error)
{
    return std::string("the ") + what + (error == ParseError::outOfRange ? " is too large or too small" : " is not a number");
}

// One term, or the reason it does not read.
Expected<Terms::Term, std::string> readTerm(std::string_view text, const NumberText::NumberSettings& settings)
{
    using TermResult = Expected<Terms::Term, std::string>;
    if (text.empty()) {
        return TermResult::failure("the term is empty");
    }
    Terms::Term term{0.0, kDc, 0.0};
    std::string_view magnitudeText = text;
    const std::size_t function = findFunction(text, term.functionCode);
    if (function != std::string_view::npos) {
        magnitudeText = TextLines::trimmed(text.substr(0, function));
        std::string_view rest = TextLines::trimmed(text.substr(function + 4));
        if (rest.substr(0, kArgument.size()) != kArgument || rest.size() < kArgument.size() + 1 || rest.back() != ')') {
            return TermResult::failure("a COS or SIN term reads magnitudeCOS(2πn/period) or magnitudeSIN(2πn/period)");
        }
        const std::string_view periodText = rest.substr(kArgument.size(), rest.size() - kArgument.size() - 1);
        const auto period = NumberText::parseDouble(periodText, settings);
        if (!period) {
            return TermResult::failure(numberProblem("period", period.error()));
        }
        term.period = *period;
    }
    if (magnitudeText.empty()) {
        return TermResult::failure("the magnitude is missing");
    }
    const auto magnitude = NumberText::parseDouble(magnitudeText, settings);
    if (!magnitude) {
        return TermResult::failure(numberProblem("magnitude", magnitude.error()));
    }
    term.magnitude = *magnitude;
    return term;
}

}  // namespace

Result readEquation(std::string_view text, const NumberText::NumberSettings& settings)
{
    Terms::TermList terms;
    if (TextLines::trimmed(text).empty()) {
        return terms;
    }
    const std::vector<std::string_view> pieces = termTexts(text);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        if (number > kCapacity) {
            return Result::failure({number, std::string(pieces[i]), "a signal holds at most 1001 terms"});
        }
        auto term = readTerm(pieces[i], settings);
        if (!term) {
            return Result::failure({number, std::string(pieces[i]), term.error()});
        }
        terms.push_back(term.value());
    }
    return terms;
}

std::string describe(const ReadError& error)
{
    return Sentence::ended("Term " + std::to_string(error.term) + " (\"" + error.text + "\"): " + error.reason);
}

}  // namespace EquationReader
