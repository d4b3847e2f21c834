#include "results/spectrum_columns.h"

#include <algorithm>

namespace SpectrumColumns {

std::vector<ValueTable::Column> columns(const Spectrum::Parts& plain, WindowFunctions::WindowFunction function,
                                        const Spectrum::Parts* windowed)
{
    const int n = std::clamp(plain.noOfSample, 0, kCapacity);
    const double peak = Spectrum::peakOf(plain);
    ValueTable::Column re{"Re", {}};
    ValueTable::Column im{"Im", {}};
    ValueTable::Column phase{"phase (deg)", {}};
    ValueTable::Column level{"dB", {}};
    for (int k = 0; k < n; ++k) {
        const auto i = static_cast<std::size_t>(k);
        re.values.emplace_back(plain.sums.re[i]);
        // X[k] = re - j·(sine sum): its imaginary part is the sum negated, exactly; 0 - sum rather
        // than -sum, so that a sum of 0 is written 0 and atan2(Im, Re) reads 180°, not -180°.
        im.values.emplace_back(0.0f - plain.sums.im[i]);
        phase.values.push_back(Spectrum::phaseAt(plain, k, peak));
        level.values.push_back(Spectrum::levelAboveFloor(plain.magnitudes[i], peak));
    }
    std::vector<ValueTable::Column> out{std::move(re), std::move(im), std::move(phase), std::move(level)};
    if (function != WindowFunctions::WindowFunction::none) {
        ValueTable::Column levels{WindowFunctions::nameOf(function), {}};
        if (windowed != nullptr) {
            for (int k = 0; k < n; ++k) {
                levels.values.emplace_back(windowed->magnitudes[static_cast<std::size_t>(k)]);
            }
        }
        out.push_back(std::move(levels));
    }
    return out;
}

}  // namespace SpectrumColumns
