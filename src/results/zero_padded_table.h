#pragma once

#include <complex>
#include <optional>
#include <string>
#include <vector>

#include "results/value_table.h"
#include "core/vocabulary.h"

// The zero-padded spectrum as a table: the DFT of the N samples followed by (M - 1)·N zeros, one
// row for each of its M·N bins, from the transform in double (ContinuousSpectrum::zeroPadded).
namespace ZeroPaddedTable {

// The phase of X = re + j·im in degrees, atan2(im, re) in (-180, 180]; none where |X| is at most
// the bound, below which the value cannot be told from 0.
std::optional<double> phaseDegrees(std::complex<double> value, double bound);

// k (the bin j/M of the N-point DFT: 2.5 lies halfway between bins 2 and 3), f (Hz) = j·fs/(M·N),
// |X|, Re and Im (X = Re + j·Im, Im the true imaginary part) and phase (deg), empty where the
// magnitude is within the transform's rounding bound (ContinuousSpectrum::roundingBound) of 0.
// A magnitude or part within that bound of 0 is written 0.
// No rows for N = 0 or M outside 1..64.
std::vector<ValueTable::Column> columns(const Sequence& x, int n, double samplingFrequency, int m);

// Those columns as CSV (ValueTable::csvText).
std::string csvText(const Sequence& x, int n, double samplingFrequency, int m);

}  // namespace ZeroPaddedTable
