// The line above an exported picture of the plot: what it names, in the regional settings, and
// the equation cut to the picture's width.
#include <gtest/gtest.h>

#include "plot/image_caption.h"
#include "support/number_settings_fixture.h"

namespace {

using ImageCaption::Subject;
using PlotDescription::Mode;
using SpectrumViews::View;
using WindowFunctions::WindowFunction;

// Every character one unit wide, "π" and "…" too: the room is counted in characters.
double characters(std::string_view text)
{
    double count = 0.0;
    for (const char c : text) {
        // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so each character
        // counts once by its first byte: "π" has two bytes and "…" three, yet both count 1.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) count += 1.0;
    }
    return count;
}

// Must stay above kDecibels, which reads it: objects at namespace scope in one file are built in
// order.
const std::string kSample2 = "1 + 2COS(2\u03c0n/4) + 1SIN(2\u03c0n/8)";  // 29 characters

struct Case {
    const char* what;
    Subject subject;
    NumberText::NumberSettings settings;
    // In the units of the measure passed to line(), here characters.
    double room;
    std::string expected;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's description on
// a failure.
void PrintTo(const Case& c, std::ostream* out) { *out << c.what; }

class ImageCaptionLine : public ::testing::TestWithParam<Case> {};

TEST_P(ImageCaptionLine, NamesThePlotWithinTheRoom)
{
    const Case& c = GetParam();
    EXPECT_EQ(ImageCaption::line(c.subject, c.settings, c.room, characters), c.expected);
}

const Subject kDecibels{Mode::frequency, kSample2, 10, 5.0, View::decibels, WindowFunction::hann};
// Three spaces part the fields. This part is never cut, so the equation gets the room less 46.
const std::string kDecibelsRest = "   N = 10   fs = 5 Hz   Magnitude in dB   Hann";  // 46 characters

// A room of 200 exceeds every whole line here, so those cases test the wording alone. The whole
// decibel line takes 29 + 46 = 75. At 74 the equation has 28 places: 27 characters and the
// ellipsis. At 58 it has 12: 11 characters, the last a "π", and the ellipsis. At 20 even the rest
// does not fit, and the result is 47 wide, past the room. Tests are named by index because the
// descriptions hold spaces and punctuation, which test names may not.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImageCaptionLine,
    ::testing::Values(
        Case{"the whole line", kDecibels, fixtures::english(), 200, kSample2 + kDecibelsRest},
        Case{"exactly as wide as the room", kDecibels, fixtures::english(), 75, kSample2 + kDecibelsRest},
        Case{"one character too wide: the equation cut", kDecibels, fixtures::english(), 74,
             "1 + 2COS(2\u03c0n/4) + 1SIN(2\u03c0n/\u2026" + kDecibelsRest},
        Case{"cut after a π, which is not split", kDecibels, fixtures::english(), 46 + 12,
             "1 + 2COS(2\u03c0\u2026" + kDecibelsRest},
        Case{"no room for the equation: the ellipsis alone, the rest whole", kDecibels, fixtures::english(), 20,
             "\u2026" + kDecibelsRest},
        Case{"the magnitude view with no window function",
             Subject{Mode::frequency, kSample2, 10, 5.0, View::magnitude, WindowFunction::none}, fixtures::english(),
             200, kSample2 + "   N = 10   fs = 5 Hz   Magnitude"},
        Case{"the phase view with Blackman",
             Subject{Mode::frequency, "1", 1001, 1000.0, View::phase, WindowFunction::blackman}, fixtures::english(),
             200, "1   N = 1001   fs = 1000 Hz   Phase   Blackman"},
        Case{"a time plot names neither view nor window function",
             Subject{Mode::time, kSample2, 40, 5.0, View::decibels, WindowFunction::hann}, fixtures::english(), 200,
             kSample2 + "   N = 40   fs = 5 Hz   Time Domain"},
        Case{"German numbers",
             Subject{Mode::frequency, "2,5COS(2\u03c0n/0,5)", 64, 2.5, View::magnitude, WindowFunction::hamming},
             fixtures::german(), 200, "2,5COS(2\u03c0n/0,5)   N = 64   fs = 2,5 Hz   Magnitude   Hamming"},
        Case{"a negative fs", Subject{Mode::time, "1", 20, -0.125, View::magnitude, WindowFunction::none},
             fixtures::french(), 200, "1   N = 20   fs = -0,125 Hz   Time Domain"},
        Case{"no terms", Subject{Mode::time, "", 20, 5.0, View::magnitude, WindowFunction::none}, fixtures::english(),
             200, "N = 20   fs = 5 Hz   Time Domain"}),
    [](const ::testing::TestParamInfo<Case>& info) { return "Case" + std::to_string(info.index); });

TEST(ImageCaption, ALongEquationIsCutToTheRoomInFewMeasures)
{
    // 1001 terms, as long as an equation gets.
    std::string equation = "1";
    // With the leading "1" this makes 1001 terms and 15894 characters.
    for (int i = 1; i < 1001; ++i) equation += " + 2COS(2\u03c0n/" + std::to_string(i) + ")";
    const Subject subject{Mode::frequency, equation, 1001, 1000.0, View::decibels, WindowFunction::hann};
    int measures = 0;
    // Captures by reference, so calls through a copy of the callable still raise the same counter.
    const auto counting = [&](std::string_view text) {
        ++measures;
        return characters(text);
    };
    const std::string line = ImageCaption::line(subject, fixtures::english(), 120, counting);
    // The rest takes 51 characters, leaving 69 for the equation: 68 of its own and the ellipsis.
    // One character fewer would waste room.
    EXPECT_EQ(characters(line), 120);
    EXPECT_EQ(line.rfind("1 + 2COS(2\u03c0n/1) + ", 0), 0u) << line;
    EXPECT_NE(line.find("\u2026   N = 1001   fs = 1000 Hz   Magnitude in dB   Hann"), std::string::npos) << line;
    // Halving 15894 possible cuts takes about 14 measures, so 20 allows a binary search and a few
    // extra calls, but not a measure for each character.
    EXPECT_LE(measures, 20);
}

// The caption cases above expect these same words, so a renamed view needs both places changed.
TEST(ImageCaption, TheViewsAreNamedAsTheirMenuEntries)
{
    EXPECT_STREQ(SpectrumViews::nameOf(View::magnitude), "Magnitude");
    EXPECT_STREQ(SpectrumViews::nameOf(View::decibels), "Magnitude in dB");
    EXPECT_STREQ(SpectrumViews::nameOf(View::phase), "Phase");
}

}  // namespace
