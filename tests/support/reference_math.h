#pragma once

// The sampler and the transform as plain single-threaded loops, one statement per step of their
// definition: separate cosine and sine passes, no hoisting, no fused sincos. The identity test
// holds the product code to these bits and the benchmarks measure it against them. Inputs must
// keep to the product's limits (0..1001 terms and samples, no COS or SIN term with period × fs = 0).

#include <cmath>
#include <complex>
#include <cstdint>

#include "core/vocabulary.h"
#include "signal/terms.h"

namespace Reference {

inline Sequence sampleInput(Terms::TermSpan terms, std::int16_t noOfSample, double samplingFrequency)
{
    const double pi = 4.0 * std::atan(1.0);
    Sequence x;
    for (double& entry : x) entry = 0.0;
    for (std::int16_t n = 0; n < noOfSample; ++n) {
        for (const Terms::Term& term : terms) {
            const double c = term.functionCode;
            double v;
            if (c == 1.0) {
                const double theta = (2.0 * pi * n) / (term.period * samplingFrequency);
                v = std::cos(theta) * term.magnitude;
            } else if (c == 0.0) {
                const double theta = (2.0 * pi * n) / (term.period * samplingFrequency);
                v = std::sin(theta) * term.magnitude;
            } else {
                v = term.magnitude;
            }
            x[n] = v + x[n];
        }
    }
    return x;
}

inline Sequence calculateDFT(const Sequence& x, std::int16_t noOfSample)
{
    const double pi = 4.0 * std::atan(1.0);
    const std::int16_t n = noOfSample;
    Sequence f;
    for (double& entry : f) entry = 0.0;
    for (std::int16_t k = 0; k < n; ++k) {
        float re = 0.0f;
        for (std::int16_t i = 0; i < n; ++i) {
            const double theta = ((2.0 * pi * k) * i) / n;
            re = static_cast<float>(std::cos(theta) * x[i] + static_cast<double>(re));
        }
        float im = 0.0f;
        for (std::int16_t i = 0; i < n; ++i) {
            const double theta = ((2.0 * pi * k) * i) / n;
            im = static_cast<float>(std::sin(theta) * x[i] + static_cast<double>(im));
        }
        f[k] = std::pow(std::pow(static_cast<double>(re), 2.0) + std::pow(static_cast<double>(im), 2.0), 0.5);
    }
    std::int16_t j = 0;
    for (std::int16_t k = n; k <= 1000; ++k) {
        f[k] = f[j];
        ++j;
        if (j == n) j = 0;
    }
    return f;
}

// X(e^jω) = Σ x[i]·e^(-jωi) summed straight in double, a cosine and a sine a sample.
inline std::complex<double> dtft(const Sequence& x, int n, double omega)
{
    double re = 0.0;
    double im = 0.0;
    for (int i = 0; i < n; ++i) {
        re += x[i] * std::cos(omega * i);
        im -= x[i] * std::sin(omega * i);
    }
    return {re, im};
}

// The same at ω = 2π·j/L, the angle of each sample reduced to a fraction of a turn in whole numbers
// first: (j·i mod L)/L, so that no angle is larger than a turn.
inline std::complex<double> dtftAtTurn(const Sequence& x, int n, long j, long length)
{
    const double pi = 4.0 * std::atan(1.0);
    double re = 0.0;
    double im = 0.0;
    for (int i = 0; i < n; ++i) {
        const double theta = 2.0 * pi * static_cast<double>((j * i) % length) / static_cast<double>(length);
        re += x[i] * std::cos(theta);
        im -= x[i] * std::sin(theta);
    }
    return {re, im};
}

}  // namespace Reference
