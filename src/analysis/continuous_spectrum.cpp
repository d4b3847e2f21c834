#include "analysis/continuous_spectrum.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>

#include "analysis/parallel_values.h"

namespace ContinuousSpectrum {

namespace {

// Points evaluated side by side: enough independent running values to keep the vector units
// busy while each waits for its own multiply and add.
constexpr int kLanes = 16;
// Below this many (point, sample) pairs a call costs less than waking the helpers.
constexpr long kParallelPairs = 1L << 16;
// Pairs per block of the pool at the least.
constexpr long kBlockPairs = 1L << 15;
constexpr double kBoundPerTerm = 10.0 * 0x1p-53;
// How far a window's few Fourier terms may miss a weight (of about 1) and still stand for it.
constexpr double kTermsSlack = 1e-12;

struct Phasors {
    std::vector<double> re;  // cos ω
    std::vector<double> im;  // -sin ω
};

// e^(-jω) of each ω, padded with 1 to whole groups of lanes.
std::shared_ptr<const Phasors> phasorsOf(const std::vector<double>& omegas, long groups)
{
    auto z = std::make_shared<Phasors>();
    z->re.assign(static_cast<std::size_t>(groups * kLanes), 1.0);
    z->im.assign(static_cast<std::size_t>(groups * kLanes), 0.0);
    for (std::size_t i = 0; i < omegas.size(); ++i) {
        z->re[i] = std::cos(omegas[i]);
        z->im[i] = -std::sin(omegas[i]);
    }
    return z;
}

// X = Σ x[i]·z^i at the lanes' points by Horner's rule, acc = acc·z + x[i] from i = N-1 down: one
// complex multiply and add a sample, with no power of z formed, so that the error stays a few
// units of the last place a step. Written for the compiler's vectors of `Vector` (GCC's vector
// extension), kLanes / kWidth of them side by side; each lane is the same arithmetic in the same
// order whatever the vector width (no fused multiply-add: -ffp-contract=off), so the values have
// the same bits with or without AVX2 and whatever the threads.
template <typename Vector>
[[gnu::always_inline]] inline void hornerLanes(const Sequence& x, int n, const double* zRe, const double* zIm,
                                               double* out)
{
    constexpr int kWidth = sizeof(Vector) / sizeof(double);
    constexpr int kVectors = kLanes / kWidth;
    Vector re[kVectors] = {};
    Vector im[kVectors] = {};
    Vector zr[kVectors];
    Vector zi[kVectors];
    std::memcpy(zr, zRe, sizeof zr);
    std::memcpy(zi, zIm, sizeof zi);
    for (int i = n - 1; i >= 0; --i) {
        const Vector sample = Vector{} + x[static_cast<std::size_t>(i)];
#pragma GCC unroll 16
        for (int v = 0; v < kVectors; ++v) {
            const Vector nextRe = re[v] * zr[v] - im[v] * zi[v] + sample;
            im[v] = re[v] * zi[v] + im[v] * zr[v];
            re[v] = nextRe;
        }
    }
    double lanesRe[kLanes];
    double lanesIm[kLanes];
    std::memcpy(lanesRe, re, sizeof lanesRe);
    std::memcpy(lanesIm, im, sizeof lanesIm);
    for (int l = 0; l < kLanes; ++l) {
        out[2 * l] = lanesRe[l];
        out[2 * l + 1] = lanesIm[l];
    }
}

using Pair = double __attribute__((vector_size(16)));

void hornerPairs(const Sequence& x, int n, const double* zRe, const double* zIm, double* out)
{
    hornerLanes<Pair>(x, n, zRe, zIm, out);
}

#if defined(__x86_64__) || defined(__i386__)
// Four doubles a vector where the processor has AVX2: about twice as fast, the same bits.
using Quad = double __attribute__((vector_size(32)));

[[gnu::target("avx2")]] void hornerQuads(const Sequence& x, int n, const double* zRe, const double* zIm, double* out)
{
    hornerLanes<Quad>(x, n, zRe, zIm, out);
}

using Kernel = void (*)(const Sequence&, int, const double*, const double*, double*);

Kernel kernel()
{
    static const Kernel chosen = __builtin_cpu_supports("avx2") ? hornerQuads : hornerPairs;
    return chosen;
}
#else
auto kernel()
{
    return hornerPairs;
}
#endif

// 0 (+0) turns for a whole number, so that f and f + m·fs give the same ω.
double fractionOfTurn(double cycles)
{
    return cycles - std::nearbyint(cycles);
}

}  // namespace

std::vector<std::complex<double>> valuesAt(const Sequence& x, int n, const std::vector<double>& omegas,
                                           Analysis::WorkerPool& pool)
{
    n = std::clamp(n, 0, kCapacity);
    const long count = static_cast<long>(omegas.size());
    const long groups = (count + kLanes - 1) / kLanes;
    const auto z = phasorsOf(omegas, groups);
    std::vector<double> parts(static_cast<std::size_t>(groups * 2 * kLanes));
    const auto groupAt = [x, n, z](long g, double* out) {
        kernel()(x, n, z->re.data() + g * kLanes, z->im.data() + g * kLanes, out);
    };
    if (count * n < kParallelPairs) {
        for (long g = 0; g < groups; ++g) {
            groupAt(g, parts.data() + g * 2 * kLanes);
        }
    } else {
        const long perBlock = std::max(1L, kBlockPairs / (static_cast<long>(kLanes) * n));
        Analysis::parallelValues(pool, parts.data(), groups, perBlock, 2 * kLanes, groupAt);
    }
    std::vector<std::complex<double>> values(static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < values.size(); ++i) {
        values[i] = {parts[2 * i], parts[2 * i + 1]};
    }
    return values;
}

std::vector<double> magnitudesAt(const Sequence& x, int n, const std::vector<double>& omegas,
                                 Analysis::WorkerPool& pool)
{
    const auto values = valuesAt(x, n, omegas, pool);
    std::vector<double> magnitudes(values.size());
    std::transform(values.begin(), values.end(), magnitudes.begin(),
                   [](const std::complex<double>& v) { return std::abs(v); });
    return magnitudes;
}

std::vector<double> omegasOver(double from, double to, double samplingFrequency, int points)
{
    std::vector<double> omegas;
    if (points <= 0 || samplingFrequency == 0.0 || !std::isfinite(samplingFrequency) || !std::isfinite(from) ||
        !std::isfinite(to)) {
        return omegas;
    }
    omegas.reserve(static_cast<std::size_t>(points));
    const double step = points > 1 ? (to - from) / (points - 1) : 0.0;
    for (int i = 0; i < points; ++i) {
        const double f = i == points - 1 && points > 1 ? to : from + i * step;
        omegas.push_back(2.0 * std::numbers::pi * fractionOfTurn(f / samplingFrequency));
    }
    return omegas;
}

std::vector<double> magnitudesOver(const Sequence& x, int n, double from, double to, double samplingFrequency,
                                   int points, Analysis::WorkerPool& pool)
{
    return magnitudesAt(x, n, omegasOver(from, to, samplingFrequency, points), pool);
}

std::vector<std::complex<double>> zeroPadded(const Sequence& x, int n, int m, Analysis::WorkerPool& pool)
{
    n = std::clamp(n, 0, kCapacity);
    if (m < 1 || m > kLargestPadding) {
        return {};
    }
    // j/L is taken past one half as j/L - 1, so that no ω is larger than π: the smaller the
    // angle, the less it is rounded.
    const long length = static_cast<long>(m) * n;
    std::vector<double> omegas(static_cast<std::size_t>(length));
    for (long j = 0; j < length; ++j) {
        const long turn = 2 * j > length ? j - length : j;
        omegas[static_cast<std::size_t>(j)] = 2.0 * std::numbers::pi * static_cast<double>(turn) / length;
    }
    return valuesAt(x, n, omegas, pool);
}

std::optional<Sequence> windowedSamples(WindowFunctions::WindowFunction function, const Sequence& x, int n)
{
    if (n < 1 || n > kCapacity) {
        return std::nullopt;
    }
    const double gain = WindowFunctions::coherentGain(function, n);
    if (!(gain > WindowFunctions::kSmallestGain)) {
        return std::nullopt;
    }
    Sequence weighted{};
    for (int i = 0; i < n; ++i) {
        weighted[static_cast<std::size_t>(i)] = x[static_cast<std::size_t>(i)] * WindowFunctions::weight(function, i, n) / gain;
    }
    return weighted;
}

std::optional<WindowTerms> windowTerms(WindowFunctions::WindowFunction function, int n)
{
    if (n < 5 || n > kCapacity) {
        return std::nullopt;
    }
    const double gain = WindowFunctions::coherentGain(function, n);
    if (!(gain > WindowFunctions::kSmallestGain)) {
        return std::nullopt;
    }
    std::vector<double> weights(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        weights[static_cast<std::size_t>(i)] = WindowFunctions::weight(function, i, n) / gain;
    }
    // c[m] = (1/N)·Σ w[i]·e^(-j2πmi/N), from the N roots of unity: m·i reduced to a whole turn
    // in integers first.
    std::vector<std::complex<double>> roots(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) {
        roots[static_cast<std::size_t>(k)] = std::polar(1.0, 2.0 * std::numbers::pi * k / n);
    }
    const auto root = [&roots, n](long m, long i) { return roots[static_cast<std::size_t>((m * i % n + n) % n)]; };
    WindowTerms terms{};
    for (int m = -2; m <= 2; ++m) {
        std::complex<double> sum = 0.0;
        for (int i = 0; i < n; ++i) {
            sum += weights[static_cast<std::size_t>(i)] * std::conj(root(m, i));
        }
        terms[static_cast<std::size_t>(m + 2)] = sum / static_cast<double>(n);
    }
    for (int i = 0; i < n; ++i) {
        std::complex<double> rebuilt = 0.0;
        for (int m = -2; m <= 2; ++m) {
            rebuilt += terms[static_cast<std::size_t>(m + 2)] * root(m, i);
        }
        if (!(std::abs(rebuilt - weights[static_cast<std::size_t>(i)]) <= kTermsSlack)) {
            return std::nullopt;
        }
    }
    return terms;
}

double roundingBound(const Sequence& x, int n)
{
    n = std::clamp(n, 0, kCapacity);
    double sum = 0.0;
    for (int i = 0; i < n; ++i) {
        sum += std::abs(x[static_cast<std::size_t>(i)]);
    }
    return kBoundPerTerm * n * sum;
}

}  // namespace ContinuousSpectrum
