// The zero-padded spectrum's table: its bins as fractions of the N-point DFT's, the true imaginary
// part, phases worked out by hand (a cosine at its bin 0°, a sine -90°, X = Re + j·Im), and no
// phase where the value is 0 but for rounding.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "analysis/continuous_spectrum.h"
#include "results/zero_padded_table.h"
#include "support/csv_fixture.h"
#include "support/tone_fixture.h"

namespace {

using fixtures::csvNumber;
using fixtures::csvRows;
using fixtures::tone;

TEST(ZeroPaddedTable, PhaseIsTheAngleOfReAndImInDegrees)
{
    struct Case {
        std::complex<double> value;
        double bound;
        std::optional<double> degrees;
    };
    const double zero = 0.0;
    const Case cases[] = {
        {{2.0, 0.0}, 0.0, 0.0},
        {{2.0, -zero}, 0.0, 0.0},  // written 0, not -0
        {{-2.0, zero}, 0.0, 180.0},
        {{-2.0, -zero}, 0.0, 180.0},  // atan2 gives -180: the same angle
        {{0.0, -3.0}, 0.0, -90.0},
        {{1.0, 1.0}, 0.0, 45.0},
        {{0.0, 0.0}, 0.0, std::nullopt},
        {{1e-13, 0.0}, 1e-12, std::nullopt},
        {{1e-12, 0.0}, 1e-12, std::nullopt},  // at the bound: 0 but for rounding
        {{-1e-11, 0.0}, 1e-12, 180.0},
    };
    for (const Case& c : cases) {
        const auto degrees = ZeroPaddedTable::phaseDegrees(c.value, c.bound);
        ASSERT_EQ(degrees.has_value(), c.degrees.has_value()) << c.value;
        if (degrees) {
            EXPECT_NEAR(*degrees, *c.degrees, 1e-12) << c.value;
            EXPECT_FALSE(std::signbit(*degrees) && *degrees == 0.0) << c.value;
        }
    }
}

TEST(ZeroPaddedTable, HoldsARowForEachOfTheMNBins)
{
    constexpr int n = 16;
    constexpr int m = 4;
    constexpr double fs = 8.0;
    const auto rows = csvRows(ZeroPaddedTable::csvText(tone(3.0, 2, n), n, fs, m));
    ASSERT_EQ(rows.size(), 1u + n * m);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"k", "f (Hz)", "|X|", "Re", "Im", "phase (deg)"}));
    EXPECT_EQ(rows[1 + 10][0], "2.5");  // halfway between bins 2 and 3
    EXPECT_EQ(rows[1 + 10][1], "1.25");
    EXPECT_EQ(rows[1 + 8][0], "2");
    EXPECT_EQ(rows[1 + 63][0], "15.75");
    for (const auto& row : rows) ASSERT_EQ(row.size(), 6u);
    // The cosine at bin 2, A·N/2 = 24 with phase 0, its mirror at bin 14, and the bins in between
    // that are 0 but for rounding: |X|, Re and Im written 0, no phase.
    EXPECT_NEAR(csvNumber(rows[1 + 8][2]), 24.0, 1e-12);
    EXPECT_EQ(rows[1 + 8][4], "0");
    EXPECT_EQ(rows[1 + 8][5], "0");
    EXPECT_EQ(rows[1 + 56][5], "0");
    for (const int bin : {0, 1, 3, 7, 8, 13, 15}) {
        const auto& row = rows[static_cast<std::size_t>(1 + bin * m)];
        EXPECT_EQ(row[2] + row[3] + row[4] + row[5], "000") << "bin " << bin;
    }
    // Between the bins the sidelobes, each with its phase.
    EXPECT_GT(csvNumber(rows[1 + 2][2]), 1.0);
    EXPECT_FALSE(rows[1 + 2][5].empty());
}

TEST(ZeroPaddedTable, ImIsTheTrueImaginaryPart)
{
    // A sine at bin 3: X[3] = -j·A·N/2, so Im = -16 and the phase -90°; the mirror +90°.
    constexpr int n = 32;
    const auto columns = ZeroPaddedTable::columns(tone(1.0, 3, n, -std::numbers::pi / 2), n, 1.0, 2);
    ASSERT_EQ(columns.size(), 6u);
    const auto at = [&](int column, int j) { return columns[static_cast<std::size_t>(column)].values[j].value(); };
    EXPECT_NEAR(at(4, 6), -16.0, 1e-12);
    EXPECT_EQ(at(3, 6), 0.0);
    EXPECT_NEAR(at(5, 6), -90.0, 1e-12);
    EXPECT_NEAR(at(5, 2 * n - 6), 90.0, 1e-12);
    // |X| is the magnitude of Re + j·Im everywhere.
    for (int j = 0; j < 2 * n; ++j) {
        EXPECT_NEAR(at(2, j), std::hypot(at(3, j), at(4, j)), 1e-12) << j;
    }
}

TEST(ZeroPaddedTable, HasNoRowsWithoutSamplesOrPadding)
{
    const Sequence x = tone(1.0, 1, 8);
    for (const auto& [n, m] : {std::pair{0, 4}, {8, 0}, {8, 65}}) {
        EXPECT_EQ(ZeroPaddedTable::csvText(x, n, 1.0, m), "k,f (Hz),|X|,Re,Im,phase (deg)\r\n") << n << ", " << m;
    }
    // f at fs = 0 is 0, at no fs at all it is left empty.
    const auto rows = csvRows(ZeroPaddedTable::csvText(x, 8, std::numeric_limits<double>::quiet_NaN(), 1));
    EXPECT_EQ(rows[2][1], "");
}

}  // namespace
