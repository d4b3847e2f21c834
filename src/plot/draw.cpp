#include "plot/draw.h"

#include <cmath>

#include "plot/plot_geometry.h"

namespace Draw {

namespace {
using Laid = Expected<BarLayout, PlotOutcome>;
}  // namespace

double BarLayout::barHeight(double value) const
{
    return NumberText::roundHalfEven((half() * value) * PlotGeometry::kBarScale / scale);
}

Expected<BarLayout, PlotOutcome> layOutBars(const Sequence& values, std::int16_t count, double samplingFrequency,
                                            const NumberText::NumberSettings& settings, float innerWidth,
                                            float innerHeight)
{
    if (count < 0 || count > kCapacity) {
        return Laid::failure(PlotOutcome::countOutOfRange);
    }
    if (samplingFrequency == 0.0) {
        return Laid::failure(PlotOutcome::zeroSamplingFrequency);
    }
    // The step goes through text on purpose: six decimals first, then the integer reading rounds.
    const double stepValue = (1.0 / samplingFrequency) * 500.0;
    if (!std::isfinite(stepValue)) {
        return Laid::failure(PlotOutcome::stepOutOfRange);
    }
    const auto step = NumberText::parseInteger(NumberText::formatFixed(stepValue, 6, settings), settings);
    if (!step) {
        return Laid::failure(PlotOutcome::stepOutOfRange);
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
    BarLayout layout;
    layout.step = *step;
    layout.peak = peak;
    // Magnitudes that all round to 0 are scaled by the largest of them instead, so that they still
    // show; a sequence of zeros draws bars of length 0.
    layout.scale = peak != 0.0 ? peak : (largest != 0.0 ? largest : 1.0);
    layout.count = count;
    layout.innerWidth = innerWidth;
    layout.innerHeight = innerHeight;
    return layout;
}

PlotOutcome drawResponse(DrawingSurface& surface, const Sequence& values, std::int16_t count,
                         double samplingFrequency, const NumberText::NumberSettings& settings)
{
    surface.clear();
    surface.setPenWidth(PlotGeometry::kPenWidth);
    const auto layout =
        layOutBars(values, count, samplingFrequency, settings, surface.innerWidth(), surface.innerHeight());
    if (!layout) {
        return layout.error();
    }
    const auto half = static_cast<float>(layout->half());
    for (int j = 0; j < count; ++j) {
        if (layout->isDrawn(j)) {
            const auto x = static_cast<float>(layout->barX(j));
            surface.drawLine(x, half, x, static_cast<float>(layout->half() - layout->barHeight(values[j])));
        }
    }
    return PlotOutcome::drawn;
}

}  // namespace Draw
