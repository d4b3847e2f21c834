#include "signal/equation_reader.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "core/quoted_input.h"
#include "core/sentence.h"
#include "signal/text_lines.h"

namespace EquationReader {
namespace {

using NumberText::ParseError;
using Result = Expected<Terms::TermList, ReadError>;

constexpr std::string_view kArgument = "2πn/";

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A term's text; negated when a "-" between terms stands for the sign of its magnitude.
struct Piece {
    std::string_view text;  // as typed, the "-" included, for messages
    bool negated = false;
};

// Whether text[i], a sign, belongs to an exponent ("1E+15", "2,5e-3").
bool isExponentSign(std::string_view text, std::size_t i, const NumberText::NumberSettings& settings)
{
    if (i < 2 || (text[i - 1] != 'e' && text[i - 1] != 'E')) return false;
    const std::string_view before = text.substr(0, i - 1);
    return isDigit(before.back()) || (!settings.decimalSeparator.empty() && before.ends_with(settings.decimalSeparator));
}

// Whether the "-" at text[i] ends a magnitude in a trailing-minus form ("2-COS(2πn/4)", "2- + 1",
// "2 -"), rather than standing between terms.
bool endsAMagnitude(std::string_view text, std::size_t i)
{
    std::string_view rest = TextLines::trimmed(text.substr(i + 1));
    if (rest.empty() || rest.front() == '+') return true;
    const std::string name = TextLines::asciiLowered(rest.substr(0, 4));
    return name == "cos(" || name == "sin(";
}

// The terms' texts. Outside parentheses a "+" joins terms, except the first character's and an
// exponent's; a "-" after a term and before a magnitude joins them too and is that magnitude's sign.
// The program writes terms joined by " + ", negative magnitudes with a leading "-".
std::vector<Piece> termTexts(std::string_view text, const NumberText::NumberSettings& settings)
{
    std::vector<Piece> pieces;
    std::size_t start = 0;
    bool negated = false;
    int depth = 0;
    const auto finish = [&](std::size_t end) {
        pieces.push_back({TextLines::trimmed(text.substr(start, end - start)), negated});
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '(') ++depth;
        if (c == ')' && depth > 0) --depth;
        if (depth > 0 || (c != '+' && c != '-') || isExponentSign(text, i, settings)) continue;
        const std::string_view sofar = TextLines::trimmed(text.substr(start, i - start));
        const bool afterTerm = !sofar.empty() && sofar.back() != '+' && sofar.back() != '-';
        if (c == '+') {
            const bool blankBeside = (i > 0 && isBlank(text[i - 1])) || (i + 1 < text.size() && isBlank(text[i + 1]));
            if (!afterTerm && !blankBeside) continue;  // a sign: "+1", "1++2"
            finish(i);
            start = i + 1;
            negated = false;
        } else if (afterTerm && !endsAMagnitude(text, i)) {
            finish(i);
            start = i;  // the "-" stays in the term's text
            negated = true;
        }
    }
    finish(text.size());
    return pieces;
}

// Where "COS(" or "SIN(" starts, in any case, and which of the two it is.
std::size_t findFunction(std::string_view text, double& code)
{
    for (std::size_t i = 0; i + 4 <= text.size(); ++i) {
        const std::string name = TextLines::asciiLowered(text.substr(i, 4));
        if (name == "cos(" || name == "sin(") {
            code = name == "cos(" ? kCos : kSin;
            return i;
        }
    }
    return std::string_view::npos;
}

std::string numberProblem(const char* what, ParseError error)
{
    return std::string("the ") + what + (error == ParseError::outOfRange ? " is too large or too small" : " is not a number");
}

// A term's magnitude and period texts, blanks around them left out, where the term has the shape of
// one; else the reason it has not.
struct TermParts {
    std::string_view magnitude;
    std::optional<std::string_view> period;  // COS and SIN terms
    double functionCode = kDc;
};

Expected<TermParts, std::string> termParts(std::string_view text)
{
    using PartsResult = Expected<TermParts, std::string>;
    if (text.empty()) {
        return PartsResult::failure("the term is empty");
    }
    TermParts parts{text, std::nullopt, kDc};
    const std::size_t function = findFunction(text, parts.functionCode);
    if (function != std::string_view::npos) {
        parts.magnitude = TextLines::trimmed(text.substr(0, function));
        std::string_view rest = TextLines::trimmed(text.substr(function + 4));
        if (rest.substr(0, kArgument.size()) != kArgument || rest.size() < kArgument.size() + 1 || rest.back() != ')') {
            return PartsResult::failure("a COS or SIN term reads magnitudeCOS(2πn/period) or magnitudeSIN(2πn/period)");
        }
        parts.period = TextLines::trimmed(rest.substr(kArgument.size(), rest.size() - kArgument.size() - 1));
    }
    return parts;
}

// A piece's term text: without the "-" that joins it to the term before.
std::string_view termText(const Piece& piece)
{
    return piece.negated ? TextLines::trimmed(piece.text.substr(1)) : piece.text;
}

// One term, or the reason it does not read.
Expected<Terms::Term, std::string> readTerm(std::string_view text, const NumberText::NumberSettings& settings)
{
    using TermResult = Expected<Terms::Term, std::string>;
    const auto parts = termParts(text);
    if (!parts) {
        return TermResult::failure(parts.error());
    }
    Terms::Term term{0.0, parts->functionCode, 0.0};
    if (parts->period) {
        const auto period = NumberText::parseDouble(*parts->period, settings);
        if (!period) {
            return TermResult::failure(numberProblem("period", period.error()));
        }
        term.period = *period;
    }
    if (parts->magnitude.empty()) {
        return TermResult::failure("the magnitude is missing");
    }
    const auto magnitude = NumberText::parseDouble(parts->magnitude, settings);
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
    const std::vector<Piece> pieces = termTexts(text, settings);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        const std::string shown(pieces[i].text);
        if (number > kCapacity) {
            return Result::failure({number, shown, "a signal holds at most 1001 terms"});
        }
        auto term = readTerm(termText(pieces[i]), settings);
        if (!term) {
            return Result::failure({number, shown, term.error()});
        }
        if (pieces[i].negated) term.value().magnitude = -term.value().magnitude;
        terms.push_back(term.value());
    }
    return terms;
}

std::vector<NumberPlace> numberPlaces(std::string_view text, const NumberText::NumberSettings& settings)
{
    std::vector<NumberPlace> places;
    const auto place = [&](std::string_view part) {
        if (part.empty()) return;
        const auto begin = static_cast<std::size_t>(part.data() - text.data());
        places.push_back({begin, begin + part.size()});
    };
    for (const Piece& piece : termTexts(text, settings)) {
        const auto parts = termParts(termText(piece));
        if (!parts) continue;
        place(parts->magnitude);
        if (parts->period) place(*parts->period);
    }
    return places;
}

std::string describe(const ReadError& error)
{
    return Sentence::ended("Term " + std::to_string(error.term) + " (" + quotedInput(error.text) + "): " + error.reason);
}

}  // namespace EquationReader
