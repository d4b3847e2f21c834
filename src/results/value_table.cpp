/*
 * Builds delimited text from a sequence or from free columns: a header row, then one row a value,
 * each ended by CR LF. Both sequence forms share one builder and differ only in their field and
 * decimal separators, while the columns-only form has its own loop. Values that are missing or not
 * finite leave an empty field between separators, so the columns stay aligned.
 */
#include "results/value_table.h"

#include <algorithm>
#include <cmath>

namespace ValueTable {
namespace {

struct Columns {
    const char* index;
    const char* axis;
    const char* value;
};

Columns columnsOf(Domain domain)
{
    return domain == Domain::time ? Columns{"n", "t (s)", "x[n]"} : Columns{"k", "f (Hz)", "F[k]"};
}

// t = n / fs for the samples, f = k * fs / N for the spectrum.
double axisValue(Domain domain, int i, std::int16_t noOfSample, double samplingFrequency)
{
    // samplingFrequency is a double, so neither division truncates: k = 3 at fs = 1000 and N = 8
    // gives 375. The division by N is reached only from a row, and N = 0 has none.
    return domain == Domain::time ? i / samplingFrequency : i * samplingFrequency / noOfSample;
}

// A value that is not finite (t = n / fs at fs = 0) has no number to show: its field stays empty.
std::string fieldText(double value, std::string_view decimalSeparator)
{
    return std::isfinite(value) ? NumberText::exactText(value, decimalSeparator) : std::string();
}

// A row past the column's end and a nullopt within it both append nothing; the caller writes the
// separators.
void appendCell(std::string& out, const Column& column, int row, std::string_view decimalSeparator)
{
    const auto i = static_cast<std::size_t>(row);
    if (i < column.values.size() && column.values[i]) {
        out += fieldText(*column.values[i], decimalSeparator);
    }
}

std::string table(Domain domain, const Sequence& values, std::int16_t noOfSample, double samplingFrequency,
                  char separator, std::string_view decimalSeparator, const std::vector<Column>& more)
{
    const Columns columns = columnsOf(domain);
    // A negative N gives the header row alone. One above kCapacity stops at kCapacity rows, though
    // the frequency axis still divides by N as given.
    const int count = std::clamp<int>(noOfSample, 0, kCapacity);
    std::string out;
    out.reserve(32 + static_cast<std::size_t>(count) * 48);
    out += columns.index;
    out += separator;
    out += columns.axis;
    out += separator;
    out += columns.value;
    for (const Column& column : more) {
        out += separator;
        out += column.name;
    }
    out += "\r\n";
    for (int i = 0; i < count; ++i) {
        out += std::to_string(i);
        out += separator;
        out += fieldText(axisValue(domain, i, noOfSample, samplingFrequency), decimalSeparator);
        out += separator;
        out += fieldText(values[i], decimalSeparator);
        for (const Column& column : more) {
            out += separator;
            appendCell(out, column, i, decimalSeparator);
        }
        out += "\r\n";
    }
    return out;
}

}  // namespace

std::string csvText(const std::vector<Column>& columns)
{
    // The longest column sets the row count: columns of 5 and 3 values give 5 rows, the last two
    // with an empty field for the shorter.
    std::size_t rows = 0;
    for (const Column& column : columns) {
        rows = std::max(rows, column.values.size());
    }
    std::string out;
    out.reserve(32 + rows * columns.size() * 20);
    for (std::size_t c = 0; c < columns.size(); ++c) {
        out += c == 0 ? "" : ",";
        out += columns[c].name;
    }
    out += "\r\n";
    for (std::size_t row = 0; row < rows; ++row) {
        for (std::size_t c = 0; c < columns.size(); ++c) {
            out += c == 0 ? "" : ",";
            appendCell(out, columns[c], static_cast<int>(row), ".");
        }
        out += "\r\n";
    }
    return out;
}

std::string csvText(Domain domain, const Sequence& values, std::int16_t noOfSample, double samplingFrequency,
                    const std::vector<Column>& more)
{
    // The point is fixed because a decimal comma would split 2,5 into two fields.
    return table(domain, values, noOfSample, samplingFrequency, ',', ".", more);
}

std::string tabText(Domain domain, const Sequence& values, std::int16_t noOfSample, double samplingFrequency,
                    const NumberText::NumberSettings& settings, const std::vector<Column>& more)
{
    return table(domain, values, noOfSample, samplingFrequency, '\t', settings.decimalSeparator, more);
}

}  // namespace ValueTable
