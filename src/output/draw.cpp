#include "output/draw.h"

#include <cmath>

namespace Draw {
namespace {

constexpr int kAxisX = 720;   // the vertical axis; the first bar stands one step right of it
constexpr int kPenWidth = 3;

}  // namespace

PlotOutcome drawResponse(DrawingSurface& surface, const Sequence& values, std::int16_t count,
                         double samplingFrequency, const NumberText::NumberSettings& settings)
{
    surface.clear();
    surface.setPenWidth(kPenWidth);
    if (count < 0 || count > kCapacity) {
        return PlotOutcome::countOutOfRange;
    }
    if (samplingFrequency == 0.0) {
        return PlotOutcome::zeroSamplingFrequency;
    }
    // The step goes through text on purpose: six decimals first, then the integer reading rounds.
    const double stepValue = (1.0 / samplingFrequency) * 500.0;
    if (!std::isfinite(stepValue)) {
        return PlotOutcome::stepOutOfRange;
    }
    const auto step = NumberText::parseInteger(NumberText::formatFixed(stepValue, 6, settings), settings);
    if (!step) {
        return PlotOutcome::stepOutOfRange;
    }

    // The peak is the largest magnitude rounded half to even. It is kept as a whole-valued double,
    // so that magnitudes beyond 16 bits still scale.
    double peak = 0.0;
    double largest = 0.0;
    for (int i = 0; i < count; ++i) {
        const double a = std::abs(values[i]);
        if (a > peak) {
            peak = NumberText::roundHalfEven(a);
        }
        largest = std::max(largest, a);
    }
    // Magnitudes that all round to 0 are scaled by the largest of them instead, so that they still
    // show; a sequence of zeros draws bars of length 0.
    const double scale = peak != 0.0 ? peak : (largest != 0.0 ? largest : 1.0);

    std::int32_t x = kAxisX;
    for (int j = 0; j < count; ++j) {
        x += *step;
        if (surface.innerWidth() > x) {
            const double half = surface.innerHeight() / 2.0;
            const double barHeight = NumberText::roundHalfEven((half * values[j]) * 0.8 / scale);
            surface.drawLine(static_cast<float>(x), static_cast<float>(half), static_cast<float>(x),
                             static_cast<float>(half - barHeight));
        }
    }
    return PlotOutcome::drawn;
}

}  // namespace Draw
