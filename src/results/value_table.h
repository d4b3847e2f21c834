#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/vocabulary.h"
#include "numbers/number_text.h"

// The sequence of the last analysis as a table of its N computed values: n, t (s), x[n] for the
// samples, k, f (Hz), F[k] for the spectrum (t = n / fs, f = k * fs / N). Values in full precision:
// the shortest text that reads back to the same double; a value that is not finite (t at fs = 0) leaves
// its field empty.
namespace ValueTable {

using Domain = ::Domain;

// A further column after the value: its header and one value a row, an empty field where a row
// has none (or beyond the values given).
struct Column {
    std::string name;
    std::vector<std::optional<double>> values;
};

// RFC 4180: a header row, comma separators, a decimal point whatever the regional settings, CR LF.
std::string csvText(Domain domain, const Sequence& values, std::int16_t noOfSample, double samplingFrequency,
                    const std::vector<Column>& more = {});

// The same CSV of any columns side by side, each a header and one value a row: as many rows as
// the longest column, an empty field where a column has no value.
std::string csvText(const std::vector<Column>& columns);

// Tab-separated, for pasting into a spreadsheet: the regional decimal separator, no group
// separators, a header row, CR LF.
std::string tabText(Domain domain, const Sequence& values, std::int16_t noOfSample, double samplingFrequency,
                    const NumberText::NumberSettings& settings, const std::vector<Column>& more = {});

}  // namespace ValueTable
