#include "results/zero_padded_table.h"

#include <cmath>
#include <numbers>

#include "analysis/continuous_spectrum.h"

namespace ZeroPaddedTable {

std::optional<double> phaseDegrees(std::complex<double> value, double bound)
{
    if (!(std::abs(value) > bound)) {
        return std::nullopt;
    }
    const double degrees = std::arg(value) * (180.0 / std::numbers::pi);
    // -180 (a negative real part with an imaginary part of -0) is the same angle as +180, and -0
    // is written 0.
    return degrees <= -180.0 ? degrees + 360.0 : degrees + 0.0;
}

std::vector<ValueTable::Column> columns(const Sequence& x, int n, double samplingFrequency, int m)
{
    const auto values = ContinuousSpectrum::zeroPadded(x, n, m);
    const double bound = ContinuousSpectrum::roundingBound(x, n);
    const double length = static_cast<double>(values.size());
    ValueTable::Column bin{"k", {}};
    ValueTable::Column frequency{"f (Hz)", {}};
    ValueTable::Column magnitude{"|X|", {}};
    ValueTable::Column re{"Re", {}};
    ValueTable::Column im{"Im", {}};
    ValueTable::Column phase{"phase (deg)", {}};
    // A part or a magnitude within the rounding bound of 0 is written 0, so that a value that is
    // real (the DC bin, and the bin at fs/2 where M·N is even) reads as real, with a phase of 0° or
    // 180°, and one that is 0 reads as 0.
    const auto settled = [bound](double part) { return std::abs(part) <= bound ? 0.0 : part; };
    for (std::size_t j = 0; j < values.size(); ++j) {
        const auto index = static_cast<double>(j);
        const std::complex<double> value{settled(values[j].real()), settled(values[j].imag())};
        bin.values.emplace_back(index / m);
        frequency.values.emplace_back(index * samplingFrequency / length);
        magnitude.values.emplace_back(settled(std::abs(values[j])));
        re.values.emplace_back(value.real());
        im.values.emplace_back(value.imag());
        phase.values.push_back(phaseDegrees(value, bound));
    }
    return {std::move(bin), std::move(frequency), std::move(magnitude), std::move(re), std::move(im), std::move(phase)};
}

std::string csvText(const Sequence& x, int n, double samplingFrequency, int m)
{
    return ValueTable::csvText(columns(x, n, samplingFrequency, m));
}

}  // namespace ZeroPaddedTable
