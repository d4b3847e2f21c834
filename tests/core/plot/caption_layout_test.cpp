// Where the scales' captions stand: a caption is written where it stays inside the plot and keeps
// clear of what is written already and of the captions before it; one moved sideways into a
// stretch moves as little as it takes.
#include <gtest/gtest.h>

#include "plot/caption_layout.h"

namespace {

using CaptionLayout::Box;

TEST(CaptionLayout, ACaptionIsWrittenInsideThePlotAndClearOfWhatStandsThere)
{
    const Box area{0, 0, 100, 50};
    const std::vector<Box> taken{{40, 0, 20, 10}};
    struct Case {
        const char* what;
        std::vector<Box> captions;
        std::vector<bool> shown;
    };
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
    for (const Case& c : {Case{5, 10}, Case{12, 12}, Case{45, 40}, Case{60, 40}}) {
        const Box box = CaptionLayout::keptBetween({c.left, 3, 10, 5}, 10, 50);
        EXPECT_EQ(box.left, c.expected) << c.left;
        EXPECT_EQ(box.top, 3);
        EXPECT_EQ(box.width, 10);
    }
    EXPECT_EQ(CaptionLayout::keptBetween({0, 0, 50, 5}, 10, 40).left, 10) << "wider than the stretch: from its left";
}

}  // namespace
