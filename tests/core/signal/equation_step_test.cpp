// The number at the cursor of an equation text, stepped in place.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "signal/equation_reader.h"
#include "signal/equation_step.h"
#include "support/number_settings_fixture.h"

namespace {

using fixtures::english;
using fixtures::german;

// A text with its cursor marked by "|".
struct Marked {
    std::string text;
    std::size_t cursor;
};

Marked unmark(const std::string& marked)
{
    const std::size_t at = marked.find('|');
    return {std::string(marked).erase(at, 1), at};
}

std::string mark(const EquationStep::Stepped& stepped)
{
    return std::string(stepped.equation).insert(stepped.cursor, "|");
}

struct StepCase {
    const char* marked;
    int units;
    const char* expected;  // nullptr: nothing at the cursor steps
    bool germanSettings = false;
};

void PrintTo(const StepCase& c, std::ostream* out) { *out << '"' << c.marked << "\" " << c.units; }

class EquationStepAt : public ::testing::TestWithParam<StepCase> {};

TEST_P(EquationStepAt, StepsTheMagnitudeOrPeriodAtTheCursor)
{
    const StepCase& c = GetParam();
    const Marked input = unmark(c.marked);
    const auto stepped = EquationStep::stepAt(input.text, input.cursor, c.units, c.germanSettings ? german() : english());
    if (c.expected == nullptr) {
        EXPECT_FALSE(stepped) << mark(*stepped);
        return;
    }
    ASSERT_TRUE(stepped);
    EXPECT_EQ(mark(*stepped), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EquationStepAt,
    ::testing::Values(
        // In the number, just before it or just after it.
        StepCase{"1 + 2|.5COS(2πn/4)", 1, "1 + 2|.6COS(2πn/4)"}, StepCase{"1 + |2.5COS(2πn/4)", 1, "1 + |2.6COS(2πn/4)"},
        StepCase{"1 + 2.5|COS(2πn/4)", 1, "1 + 2.6|COS(2πn/4)"}, StepCase{"1 + 2COS(2πn/|4)", 1, "1 + 2COS(2πn/|5)"},
        StepCase{"1 + 2COS(2πn/4|)", 1, "1 + 2COS(2πn/5|)"}, StepCase{"1| + 2COS(2πn/4)", -1, "0| + 2COS(2πn/4)"},
        StepCase{"1 + 1SIN(2πn/8|)", 10, "1 + 1SIN(2πn/18|)"},
        // The cursor keeps its distance from the number's end; before it, it stays before.
        StepCase{"9|", 1, "10|"}, StepCase{"|9", 1, "|10"}, StepCase{"99|.9", 1, "100|.0"},
        StepCase{"10|.0", -1, "9|.9"},
        // Signs: a magnitude's own, and the "-" that joins two terms.
        StepCase{"1 + -1|SIN(2πn/8)", 1, "1 + 0|SIN(2πn/8)"}, StepCase{"1 + 0|SIN(2πn/8)", -1, "1 + -1|SIN(2πn/8)"},
        StepCase{"2COS(2πn/4) - 1|", 1, "2COS(2πn/4) - 2|"}, StepCase{"2COS(2πn/4)+1|", 1, "2COS(2πn/4)+2|"},
        // Blanks inside the parentheses are not the number's.
        StepCase{"2COS(2πn/ 4| )", 1, "2COS(2πn/ 5| )"},
        StepCase{"1 + 2,5|COS(2πn/4)", 1, "1 + 2,6|COS(2πn/4)", true},
        StepCase{"1 + 2COS(2πn/0,09|)", 1, "1 + 2COS(2πn/0,10|)", true},
        // Another term that does not read is the reader's business, not the step's.
        StepCase{"1| + 2COS(2πn/x)", 1, "2| + 2COS(2πn/x)"},
        // No magnitude or period at the cursor.
        StepCase{"1 |+ 2COS(2πn/4)", 1, nullptr}, StepCase{"1 + 2COS(|2πn/4)", 1, nullptr},
        StepCase{"1 + 2COS(2πn|/4)", 1, nullptr}, StepCase{"1 + 2COS(2πn/4)|", 1, nullptr},
        StepCase{"2COS(4|)", 1, nullptr}, StepCase{"2COS(2πn/x|)", 1, nullptr}, StepCase{"|", 1, nullptr},
        StepCase{"1 + 2.5|COS(2πn/4)", 1, nullptr, true}));

TEST(EquationNumberPlaces, FollowTheReadersTerms)
{
    const std::string text = "1 + 2COS(2πn/4) - 3.5SIN( 2πn/ 8 )";
    std::vector<std::string> numbers;
    for (const auto& place : EquationReader::numberPlaces(text, english())) {
        numbers.push_back(text.substr(place.begin, place.end - place.begin));
    }
    EXPECT_EQ(numbers, (std::vector<std::string>{"1", "2", "4", "3.5", "8"}));
}

}  // namespace
