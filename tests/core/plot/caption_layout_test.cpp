// Where the plot's captions stand: the level lines' captions in the margin or beside the axis,
// none covering another or a taken box, the legend's corner, chosen from what is drawn, and the
// scales' captions.
#include <gtest/gtest.h>

#include "plot/caption_layout.h"

namespace {

using CaptionLayout::Box;
using CaptionLayout::Corner;
using CaptionLayout::Level;

// A plot like the window's at 96 dpi: 1000 by 400 pixels, the axis at 48, captions 1 pixel from
// a line, the legend 4 pixels from the axis and the edges.
const CaptionLayout::Area kArea{1000, 400, 48, 1, 4};
// The horizontal axis at 200, as a taken box.
const Box kAxis{0, 199, 1000, 3};

// Returns an optional so that an expected box can stand in one list with std::nullopt, which marks
// a caption that is left out.
std::optional<Box> at(double left, double top, double width, double height)
{
    return Box{left, top, width, height};
}

// Compares caption by caption, in the order of the levels given. A failed ASSERT leaves only this
// helper, so the caller's loop still goes on to its next case, and `what` tells in the output
// which case failed.
void expectBoxes(const std::vector<std::optional<Box>>& actual, const std::vector<std::optional<Box>>& expected,
                 const char* what)
{
    // The sizes have to agree first, since the loop indexes both lists by the length of the actual
    // one.
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (std::size_t i = 0; i < actual.size(); ++i) {
        ASSERT_EQ(actual[i].has_value(), expected[i].has_value()) << what << ", caption " << i;
        // Presence already agrees here, so an empty actual means an empty expected, and neither
        // has a box to read.
        if (!actual[i]) continue;
        EXPECT_DOUBLE_EQ(actual[i]->left, expected[i]->left) << what << ", caption " << i;
        EXPECT_DOUBLE_EQ(actual[i]->top, expected[i]->top) << what << ", caption " << i;
        EXPECT_DOUBLE_EQ(actual[i]->width, expected[i]->width) << what << ", caption " << i;
    }
}

TEST(CaptionLayout, BoxesOverlapOnlyWhereTheyShareArea)
{
    // The box spans 10 to 20 both ways. One starting at 19 shares a 1 by 1 corner with it, while
    // one starting at 20, or ending at 10, has only an edge in common and so counts as clear.
    const Box box{10, 10, 10, 10};
    EXPECT_TRUE(CaptionLayout::overlap(box, Box{19, 19, 5, 5}));
    EXPECT_FALSE(CaptionLayout::overlap(box, Box{20, 10, 5, 5})) << "touching at the right";
    EXPECT_FALSE(CaptionLayout::overlap(box, Box{10, 5, 5, 5})) << "touching at the top";
    EXPECT_TRUE(CaptionLayout::overlap(box, Box{12, 12, 2, 2})) << "inside";
}

TEST(CaptionLayout, LevelCaptionsStandClearOfEachOtherAndOfTakenBoxes)
{
    struct Case {
        const char* what;
        std::vector<Level> levels;
        std::vector<std::optional<Box>> expected;
    };
    // In the margin the left is 48 - 1 - width: a width of 46 gives 1, but 51 would give -4 and
    // goes to 52 instead. A centred top is y - height / 2, as in 100 - 9 = 91. The fourth field
    // marks a first caption, whose places are y + 1, then centred, then ending at y - 1. For 197
    // the first two would span 198 to 216 and 188 to 206, both over the axis box at 199 to 202, so
    // it ends up at 178 to 196.
    const Case cases[] = {
        {"right-aligned in the margin, centred on their lines",
         {{40, 30, 18}, {67, 46, 18}},
         {at(17, 31, 30, 18), at(1, 58, 46, 18)}},
        {"too wide for the margin: beside the axis",
         {{100, 51, 18}},
         {at(52, 91, 51, 18)}},
        {"one that would leave the plot at the top or the bottom is left out",
         {{8, 30, 18}, {395, 30, 18}},
         {std::nullopt, std::nullopt}},
        {"of two that would cover each other, the later is left out",
         {{100, 46, 18}, {110, 46, 18}},
         {at(1, 91, 46, 18), std::nullopt}},
        {"a first caption is laid out before the level it would cover, below its line",
         {{100, 46, 18}, {95, 46, 18, true}},
         {std::nullopt, at(1, 96, 46, 18)}},
        {"beside the axis a first caption does not cover the margin's",
         {{150, 46, 18}, {155, 51, 18, true}},
         {at(1, 141, 46, 18), at(52, 156, 51, 18)}},
        {"a first caption with no room below its line for the axis is centred on it",
         {{185, 51, 18, true}},
         {at(52, 176, 51, 18)}},
        {"and where it cannot be centred, just above it",
         {{197, 51, 18, true}},
         {at(52, 178, 51, 18)}},
        {"a level caption on the axis is left out",
         {{198, 46, 18}},
         {std::nullopt}},
    };
    for (const Case& c : cases) {
        // The results keep the order of the levels, even where a first caption later in the list
        // was given its place ahead of an earlier level.
        expectBoxes(CaptionLayout::levelCaptions(c.levels, kArea, {kAxis}), c.expected, c.what);
    }
}

TEST(CaptionLayout, TheLegendNamesTheWindowFunctionAndTheBars)
{
    // Without a window function the legend is empty altogether; the bars get no entry of their
    // own.
    EXPECT_TRUE(CaptionLayout::legendEntries(WindowFunctions::WindowFunction::none).empty());
    for (const auto function : {WindowFunctions::WindowFunction::hann, WindowFunctions::WindowFunction::hamming,
                                WindowFunctions::WindowFunction::blackman}) {
        const std::vector<CaptionLayout::LegendEntry> entries = CaptionLayout::legendEntries(function);
        // Stops the test before entries[1] would be read from a shorter list.
        ASSERT_EQ(entries.size(), 2u);
        EXPECT_EQ(entries[0].swatch, CaptionLayout::Swatch::windowFunction);
        EXPECT_EQ(entries[0].text, WindowFunctions::nameOf(function));
        EXPECT_EQ(entries[1].swatch, CaptionLayout::Swatch::bars);
        EXPECT_EQ(entries[1].text, "rectangular");
    }
}

TEST(CaptionLayout, TheLegendGoesWhereTheBarsLeaveRoom)
{
    // A legend of 150 by 20: top left from 52 to 202, top right from 846 to 996, both 4 to 24 high.
    constexpr double kWidth = 150;
    constexpr double kHeight = 20;
    // The left corner starts one legend margin past the axis, 48 + 4 = 52; the right one ends one
    // margin before the edge, 1000 - 4 - 150 = 846.
    EXPECT_DOUBLE_EQ(CaptionLayout::legendBox(Corner::topLeft, kWidth, kHeight, kArea).left, 52);
    EXPECT_DOUBLE_EQ(CaptionLayout::legendBox(Corner::topRight, kWidth, kHeight, kArea).left, 846);
    EXPECT_DOUBLE_EQ(CaptionLayout::legendBox(Corner::topRight, kWidth, kHeight, kArea).top, 4);
    // A bar 3 wide, centred on x, from its top down to the axis at 200, so a smaller top is a
    // taller bar. At x = 205 it starts at 203.5, just past the left legend's end at 202.
    const auto bar = [](double x, double top) { return Box{x - 1.5, top, 3, 200 - top}; };
    struct Case {
        const char* what;
        std::vector<Box> drawn;
        std::vector<Box> taken;
        Corner expected;
    };
    // The legend's bottom is at 24, so bars with tops at 5 and 20 reach in by 19 and 4 and the
    // right corner wins; a tie goes left. A taken box outweighs a bar: with the right corner
    // taken, the left is chosen though a bar reaches 14 into it. With both taken, the bars decide
    // again.
    const Case cases[] = {
        {"nothing drawn", {}, {}, Corner::topLeft},
        {"bars below both corners", {bar(100, 40), bar(900, 40)}, {}, Corner::topLeft},
        {"a bar into the top left only", {bar(100, 10), bar(900, 40)}, {}, Corner::topRight},
        {"a bar beside the top left box, not into it", {bar(205, 0), bar(900, 10)}, {}, Corner::topLeft},
        {"both reached, the top right less far", {bar(100, 5), bar(900, 20)}, {}, Corner::topRight},
        {"both reached alike", {bar(100, 10), bar(900, 10)}, {}, Corner::topLeft},
        {"the top right taken (a caption of its own there)", {bar(100, 10)}, {Box{800, 2, 196, 20}}, Corner::topLeft},
        {"the top left taken", {}, {Box{60, 2, 20, 20}}, Corner::topRight},
        {"both taken: the less reached", {bar(100, 10)}, {Box{60, 2, 20, 20}, Box{800, 2, 196, 20}}, Corner::topRight},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CaptionLayout::legendCorner(kWidth, kHeight, kArea, c.drawn, c.taken), c.expected) << c.what;
    }
}

// A scale's caption is written where it stays inside the plot and keeps clear of what is written
// already and of the captions before it; one moved sideways into a stretch moves as little as it
// takes.
TEST(CaptionLayout, ACaptionIsWrittenInsideThePlotAndClearOfWhatStandsThere)
{
    const Box area{0, 0, 100, 50};
    const std::vector<Box> taken{{40, 0, 20, 10}};
    struct Case {
        const char* what;
        std::vector<Box> captions;
        std::vector<bool> shown;
    };
    // With a gap of 2, a caption at 61 is too near the taken box's end at 60 and one at 62.5 is
    // not; a top of 12 is just far enough below its bottom at 10. Captions are judged in order and
    // a dropped one blocks nothing, so the one from 1 to 11 stands though it overlaps the dropped
    // one from -5 to 5.
    const Case cases[] = {
        {"apart from everything", {{0, 20, 10, 5}, {20, 20, 10, 5}}, {true, true}},
        {"on what is taken", {{45, 5, 10, 5}}, {false}},
        {"within the gap of what is taken", {{61, 0, 10, 5}}, {false}},
        {"just past the gap", {{62.5, 0, 10, 5}}, {true}},
        {"out of the plot, to either side or below", {{-1, 20, 10, 5}, {95, 20, 10, 5}, {0, 46, 10, 5}}, {false, false, false}},
        {"on one written before: the first stands", {{0, 20, 10, 5}, {5, 22, 10, 5}, {30, 20, 10, 5}}, {true, false, true}},
        {"beside one left out: it stands", {{45, 5, 10, 5}, {50, 12, 10, 5}}, {false, true}},
        {"on one out of the plot", {{-5, 20, 10, 5}, {1, 20, 10, 5}}, {false, true}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CaptionLayout::shown(c.captions, area, taken, 2.0), c.shown) << c.what;
    }
}

TEST(CaptionLayout, KeptBetweenMovesAsLittleAsItTakes)
{
    struct Case {
        double left, expected;
    };
    // A box 10 wide fits between 10 and 50 with its left from 10 to 40: 5 is raised to 10, 12
    // stays, and 45 and 60 both come back to 40.
    for (const Case& c : {Case{5, 10}, Case{12, 12}, Case{45, 40}, Case{60, 40}}) {
        const Box box = CaptionLayout::keptBetween({c.left, 3, 10, 5}, 10, 50);
        EXPECT_EQ(box.left, c.expected) << c.left;
        EXPECT_EQ(box.top, 3);
        EXPECT_EQ(box.width, 10);
    }
    // Here the two limits conflict, as the right one would ask for 40 - 50 = -10; the left limit
    // wins and the box runs out at the right.
    EXPECT_EQ(CaptionLayout::keptBetween({0, 0, 50, 5}, 10, 40).left, 10) << "wider than the stretch: from its left";
}

}  // namespace
