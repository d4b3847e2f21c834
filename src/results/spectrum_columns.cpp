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
    for (int k = 0; k < n; ++k) {
        const auto i = static_cast<std::size_t>(k);
        re.values.emplace_back(plain.sums.re[i]);
        im.values.emplace_back(plain.sums.im[i]);
        phase.values.push_back(Spectrum::phaseAt(plain, k, peak));
    }
    std::vector<ValueTable::Column> out{std::move(re), std::move(im), std::move(phase)};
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
