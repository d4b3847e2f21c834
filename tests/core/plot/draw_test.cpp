/*
 * Runs Draw::drawResponse against a surface that records instead of painting, and checks the bars
 * by their exact coordinates. Each test fills a sequence, draws it through one helper and reads
 * back the recorded lines, the number of clears and the outcome. The expectations rest on a step
 * of 500 / fs rounded to a whole number, a first bar one step from the axis at 720, and a peak
 * that scales the bars to about 0.8 of half the height. Refused input has its own outcome and
 * still leaves the surface cleared.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "support/number_settings_fixture.h"
#include "plot/draw.h"
#include "support/plot_fixture.h"

namespace {

using Draw::PlotOutcome;
using fixtures::english;

// The defaulted comparison is exact on the floats and includes the pen, so whole lists of lines
// can be compared at once.
struct Line {
    float x1, y1, x2, y2;
    int pen;
    bool operator==(const Line&) const = default;
};

// Stands in for a real surface: clearing drops the recorded lines as it would erase a picture, and
// each line keeps the pen width in force when it was drawn.
class RecordingSurface : public Draw::DrawingSurface {
public:
    RecordingSurface(float width, float height) : width_(width), height_(height) {}
    void clear() override { lines.clear(), ++clears; }
    void setPenWidth(int pixels) override { pen_ = pixels; }
    float innerWidth() const override { return width_; }
    float innerHeight() const override { return height_; }
    void drawLine(float x1, float y1, float x2, float y2) override { lines.push_back({x1, y1, x2, y2, pen_}); }

    std::vector<Line> lines;
    int clears = 0;

private:
    float width_;
    float height_;
    int pen_ = 1;
};

constexpr float kWidth = fixtures::kPlotWidth;
constexpr float kHeight = fixtures::kPlotHeight;
constexpr float kHalf = kHeight / 2;

// Values beyond the list stay 0 from the initialisation. The copy does not check its length, so
// the list must fit into a Sequence.
Sequence values(std::initializer_list<double> list)
{
    Sequence s{};
    std::copy(list.begin(), list.end(), s.begin());
    return s;
}

// The count is narrowed to 16 bits; the counts used here, -1 and 1002 among them, fit and arrive
// unchanged.
PlotOutcome draw(RecordingSurface& surface, const Sequence& s, int count, double fs)
{
    return Draw::drawResponse(surface, s, static_cast<std::int16_t>(count), fs, english());
}

TEST(BarPlot, BarsAtTheirStepsRisingAndHanging)
{
    RecordingSurface surface(kWidth, kHeight);
    ASSERT_EQ(draw(surface, values({2, 0, -2, 0}), 4, 100), PlotOutcome::drawn);
    // The peak is 2, so a value of 2 takes 0.8 of the half height. With y growing downwards a
    // positive bar ends at kHalf - bar, and a value of 0 still gives a line, of no length. At fs =
    // 100 the step is 5, hence 725, 730 and so on.
    const float bar = std::nearbyint(kHalf * 0.8f);
    const std::vector<Line> expected = {{725, kHalf, 725, kHalf - bar, 3},
                                        {730, kHalf, 730, kHalf, 3},
                                        {735, kHalf, 735, kHalf + bar, 3},
                                        {740, kHalf, 740, kHalf, 3}};
    EXPECT_EQ(surface.lines, expected);
}

TEST(BarPlot, StepThroughSixDecimalText)
{
    struct Case {
        double fs;
        float firstX;
    };
    // 500 / 3 rounds to 167, and 500 / 200 = 2.5 goes to the even 2. Above 1000 the step rounds to
    // 0 and both bars stand on the axis; a negative fs steps to the left.
    for (const Case c : {Case{3, 720 + 167}, Case{5, 820}, Case{200, 722}, Case{0.25, 2720}, Case{2000, 720},
                         Case{1001, 720}, Case{-100, 715}}) {
        // Wide enough that even the step of 2000 keeps both bars left of the right edge.
        RecordingSurface surface(1e7f, kHeight);
        ASSERT_EQ(draw(surface, values({1, 1}), 2, c.fs), PlotOutcome::drawn) << c.fs;
        ASSERT_EQ(surface.lines.size(), 2u) << c.fs;
        EXPECT_EQ(surface.lines[0].x1, c.firstX) << c.fs;
        EXPECT_EQ(surface.lines[1].x1 - surface.lines[0].x1, c.firstX - 720) << c.fs;
    }
}

TEST(BarPlot, PeakIsRoundedLargestMagnitude)
{
    RecordingSurface surface(kWidth, kHeight);
    ASSERT_EQ(draw(surface, values({1, -2.4, 2.3}), 3, 100), PlotOutcome::drawn);
    // The peak 2.4 is rounded to 2 before it divides, so the longest bar takes 2.4 * 0.8 / 2 =
    // 0.96 of the half height rather than 0.8.
    EXPECT_EQ(surface.lines[1].y2, kHalf + std::nearbyint(kHalf * -2.4 * 0.8 / 2 * -1));
    EXPECT_NEAR((surface.lines[1].y2 - kHalf) / kHalf, 0.96, 0.001);
}

TEST(BarPlot, OnlyBarsLeftOfTheRightEdge)
{
    Sequence ones{};
    ones.fill(1);
    RecordingSurface surface(kWidth, kHeight);
    ASSERT_EQ(draw(surface, ones, 1000, 25), PlotOutcome::drawn);
    ASSERT_FALSE(surface.lines.empty());
    EXPECT_LT(surface.lines.back().x1, kWidth);
    EXPECT_GE(surface.lines.back().x1 + 20, kWidth);
    // Bars stand at 720 + 20k with k from 1, and the 1 taken off keeps out a bar that would fall
    // exactly on the edge.
    EXPECT_EQ(surface.lines.size(), std::size_t((kWidth - 720 - 1) / 20));
}

TEST(BarPlot, NegativeFrequencyRunsLeftAndDrawsAll)
{
    Sequence ones{};
    ones.fill(1);
    RecordingSurface surface(kWidth, kHeight);
    ASSERT_EQ(draw(surface, ones, 1000, -25), PlotOutcome::drawn);
    EXPECT_EQ(surface.lines.size(), 1000u);
    // Only the right edge ends the drawing: a step of -20 carries the last bar to -19280, far left
    // of the surface, and it is still drawn.
    EXPECT_EQ(surface.lines.back().x1, 720 - 20 * 1000);
}

TEST(BarPlot, EachCallErasesTheLastAndCountZeroDrawsNothing)
{
    RecordingSurface surface(kWidth, kHeight);
    ASSERT_EQ(draw(surface, values({1, 2, 3}), 3, 100), PlotOutcome::drawn);
    ASSERT_EQ(draw(surface, values({1, 2, 3}), 0, 100), PlotOutcome::drawn);
    EXPECT_TRUE(surface.lines.empty());
    EXPECT_EQ(surface.clears, 2);
}

// Peaks beyond 16 bits, peaks that round to 0, and a sequence of zeros still give a sound plot.
TEST(BarPlot, PeaksOutsideSixteenBitsOrRoundingToZero)
{
    struct Case {
        Sequence values;
        int count;
        float firstBar;  // height of the first bar as a fraction of half the inner height
    };
    // A peak that rounds to 0 is used unrounded, since dividing by 0 would give no finite height:
    // 0.5 rounds to the even 0 and its bar still takes 0.8, where a peak of 1 would give 0.4. All
    // zeros give flat bars.
    const Case cases[] = {
        {values({40000, 20000}), 2, 0.8f},
        {values({3.4e38, -1.7e38}), 2, 0.8f},
        {values({0.3, 0.15}), 2, 0.8f},
        {values({0.5, 0.25}), 2, 0.8f},
        {values({0, 0}), 2, 0.0f},
        {values({1e-300, 0}), 2, 0.8f},
    };
    for (const auto& c : cases) {
        RecordingSurface surface(kWidth, kHeight);
        ASSERT_EQ(draw(surface, c.values, c.count, 100), PlotOutcome::drawn);
        ASSERT_EQ(surface.lines.size(), std::size_t(c.count));
        for (const auto& line : surface.lines) ASSERT_TRUE(std::isfinite(line.y2));
        EXPECT_EQ(surface.lines[0].y2, kHalf - std::nearbyint(kHalf * c.firstBar)) << c.values[0];
    }
}

TEST(BarPlot, RefusesWhatItCannotPlotAndLeavesTheSurfaceCleared)
{
    struct Case {
        double fs;
        int count;
        PlotOutcome outcome;
    };
    // 500 / 0.01 = 50000 is beyond the 16-bit limit of 32767 in either direction, and 500 / 1e-320
    // overflows to infinity. Negative zero compares equal to 0 and gets the same outcome.
    const Case cases[] = {
        {0, 4, PlotOutcome::zeroSamplingFrequency},  {-0.0, 4, PlotOutcome::zeroSamplingFrequency},
        {0.01, 4, PlotOutcome::stepOutOfRange},       {-0.01, 4, PlotOutcome::stepOutOfRange},
        {1e-320, 4, PlotOutcome::stepOutOfRange},      {100, 1002, PlotOutcome::countOutOfRange},
        {100, -1, PlotOutcome::countOutOfRange},
    };
    for (const auto& c : cases) {
        RecordingSurface surface(kWidth, kHeight);
        // A line left from before makes the check for emptiness prove that the refusal cleared the
        // surface, not merely that it drew nothing.
        surface.drawLine(1, 1, 1, 1);
        EXPECT_EQ(draw(surface, values({1, 2, 3, 4}), c.count, c.fs), c.outcome) << c.fs;
        EXPECT_TRUE(surface.lines.empty());
    }
    RecordingSurface surface(1e7f, kHeight);
    EXPECT_EQ(draw(surface, values({1}), 1, 500.0 / 32767), PlotOutcome::drawn);  // the largest step that fits
}

}  // namespace
