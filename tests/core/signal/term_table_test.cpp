/*
 * Checks the table of terms in MainState: inputArray holds a term per column, with magnitude,
 * function code and period in rows 0 to 2, and inputTerm counts the columns in use. The tests
 * append, overwrite single cells, change the count and clear, and check that a refused call leaves
 * the cells or the count as they were.
 */
#include <gtest/gtest.h>

#include "signal/main_state.h"

namespace {

bool allCellsZero(const MainState& s)
{
    for (const auto& row : s.inputArray)
        for (double v : row)
            if (v != 0.0) return false;
    return true;
}

TEST(TermTable, NewStateIsEmptyAndZero)
{
    const MainState s;
    EXPECT_EQ(s.inputTerm, 0);
    EXPECT_TRUE(allCellsZero(s));
}

TEST(TermTable, AppendWritesTermAtCountThenCounts)
{
    MainState s;
    ASSERT_EQ(s.appendTerm(2, kCos, 4), TableStatus::ok);
    EXPECT_EQ(s.inputTerm, 1);
    EXPECT_EQ(s.inputArray[0][0], 2);
    EXPECT_EQ(s.inputArray[1][0], 1);
    EXPECT_EQ(s.inputArray[2][0], 4);
}

TEST(TermTable, FullTableRefusesAppendAndWritesNothing)
{
    MainState s;
    for (int i = 0; i < kCapacity; ++i) ASSERT_EQ(s.appendTerm(i, kSin, i + 0.5), TableStatus::ok);
    EXPECT_EQ(s.inputTerm, 1001);
    EXPECT_EQ(s.inputArray[0][1000], 1000);
    const TermArray before = s.inputArray;
    EXPECT_EQ(s.appendTerm(7, kCos, 7), TableStatus::tableFull);
    EXPECT_EQ(s.inputTerm, 1001);
    EXPECT_EQ(s.inputArray, before);

    // Clearing zeroes the cells as well as the count, whereas setInputTerm leaves hidden cells as
    // they are.
    s.clearTerms();
    EXPECT_EQ(s.inputTerm, 0);
    EXPECT_TRUE(allCellsZero(s));
}

TEST(TermTable, SetInputArrayStoresOneCellInsideTheTableOnly)
{
    MainState s;
    ASSERT_EQ(s.appendTerm(3, kCos, 5), TableStatus::ok);
    ASSERT_EQ(s.setInputArray(1, 0, -1), TableStatus::ok);
    EXPECT_EQ(s.inputArray[1][0], -1);
    EXPECT_EQ(s.inputTerm, 1);

    const TermArray before = s.inputArray;
    // Rows run from 0 to 2 and terms from 0 to 1000, so 3 and 1001 are the first values outside;
    // the rest are negative or at the ends of int16_t.
    for (auto [row, term] : {std::pair{-1, 0}, {3, 0}, {0, -1}, {0, 1001}, {2, 32767}, {-32768, 5}}) {
        EXPECT_EQ(s.setInputArray(static_cast<std::int16_t>(row), static_cast<std::int16_t>(term), 9),
                  TableStatus::outsideTable)
            << row << "," << term;
    }
    EXPECT_EQ(s.inputArray, before);
}

TEST(TermTable, SetInputTermHidesTermsAndAppendOverwritesThem)
{
    MainState s;
    for (int i = 1; i <= 3; ++i) ASSERT_EQ(s.appendTerm(i, kCos, i), TableStatus::ok);
    ASSERT_EQ(s.setInputTerm(1), TableStatus::ok);
    EXPECT_EQ(s.inputArray[0][2], 3);  // still in its cell, only hidden
    // The count is 1, so the new term goes into column 1, over the hidden magnitude 2.
    ASSERT_EQ(s.appendTerm(9, kDc, 0), TableStatus::ok);
    EXPECT_EQ(s.inputArray[0][1], 9);
    EXPECT_EQ(s.inputTerm, 2);
}

TEST(TermTable, SetInputTermRefusesCountsReadersCouldNotUse)
{
    MainState s;
    for (int count : {-1, 1002, 32767, -32768}) {
        EXPECT_EQ(s.setInputTerm(static_cast<std::int16_t>(count)), TableStatus::countOutOfRange);
    }
    EXPECT_EQ(s.inputTerm, 0);
    // The count is checked against the capacity, not against the terms appended: 1001 is accepted
    // on an empty table.
    EXPECT_EQ(s.setInputTerm(1001), TableStatus::ok);
}

}  // namespace
