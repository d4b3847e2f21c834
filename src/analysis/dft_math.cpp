#include "analysis/dft_math.h"

#include <cmath>

namespace DFTMath {

std::optional<Sequence> calculateDFT(const Sequence& x, std::int16_t noOfSample)
{
    const int n = noOfSample;
    if (n < 0 || n > kCapacity) {
        return std::nullopt;
    }
    const double pi = 4.0 * std::atan(1.0);
    Sequence f{};
    for (int k = 0; k < n; ++k) {
        float re = 0.0f;
        for (int i = 0; i < n; ++i) {
            const double theta = ((2.0 * pi * k) * i) / n;
            re = static_cast<float>(std::cos(theta) * x[i] + re);
        }
        float im = 0.0f;
        for (int i = 0; i < n; ++i) {
            const double theta = ((2.0 * pi * k) * i) / n;
            im = static_cast<float>(std::sin(theta) * x[i] + im);
        }
        f[k] = std::pow(std::pow(double{re}, 2.0) + std::pow(double{im}, 2.0), 0.5);
    }
    int j = 0;
    for (int k = n; k < kCapacity; ++k) {
        f[k] = f[j];
        ++j;
        if (j == n) {
            j = 0;
        }
    }
    return f;
}

}  // namespace DFTMath
