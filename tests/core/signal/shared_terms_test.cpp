/*
 * Builds a chain of SharedTerms, each from a full list and the one before it, and checks that each
 * gives back its own terms while the blocks an edit left alone are shared with its predecessor.
 */
#include "signal/shared_terms.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

Terms::TermList dcTerms(int count)
{
    Terms::TermList terms;
    for (int i = 0; i < count; ++i) terms.push_back({static_cast<double>(i), kDc, 0});
    return terms;
}

TEST(SharedTerms, GivesBackTheTermsAndSharesTheBlocksThatStayTheSame)
{
    const Terms::TermList full = dcTerms(1000);
    const SharedTerms first(full, {});
    EXPECT_TRUE(first.terms() == full);
    EXPECT_TRUE(first.holds(full));

    Terms::TermList added = full;
    added.push_back({2, kCos, 4});
    const SharedTerms second(added, first);
    EXPECT_TRUE(second.terms() == added);
    EXPECT_EQ(second.sharedBlocks(first), 1000 / SharedTerms::kBlock) << "all but the last block";
    EXPECT_FALSE(second.holds(full));

    Terms::TermList changed = added;
    changed[0].magnitude = -0.0;  // was 0: the same number, not the same bits
    const SharedTerms third(changed, second);
    // With == the values -0.0 and 0 are equal, so only the sign bit shows that the edit was kept.
    EXPECT_TRUE(std::signbit(third.terms()[0].magnitude));
    EXPECT_FALSE(third.holds(added));
    EXPECT_EQ(third.sharedBlocks(second), 1001 / SharedTerms::kBlock) << "all but the first block";

    EXPECT_TRUE(SharedTerms({}, third).terms().empty());
}

}  // namespace
