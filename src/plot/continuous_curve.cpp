#include "plot/continuous_curve.h"

#include <algorithm>
#include <cmath>

#include "analysis/continuous_spectrum.h"
#include "analysis/spectrum.h"
#include "plot/plot_geometry.h"
#include "plot/spectrum_views.h"

namespace ContinuousCurve {

namespace {

// More points than any screen has columns for: a sampling past this has fewer points a bin.
constexpr long kMostPoints = 1L << 16;
// The window's terms reach this many bins to either side (ContinuousSpectrum::windowTerms).
constexpr int kWindowReach = 2;

// The bin (a fraction where it lies between bars) at place x.
double binAt(const PlotDescription::Description& plot, double x)
{
    return (x - PlotGeometry::kAxisX) / plot.layout.step - 1.0;
}

// The transform at the sampling's points, and `reach` bins beyond either end: perBin values a
// bin from firstBin - reach on. Evenly over the bins in Hz (bin k is k·fs/N), so that the points
// at whole bins are the bars' own.
std::vector<std::complex<double>> valuesOver(const PlotDescription::Description& plot, const Sampling& sampling,
                                             int reach, const Sequence& x, int n, Analysis::WorkerPool& pool)
{
    const double fs = plot.samplingFrequency;
    const double hertzPerBin = fs / plot.noOfSample;
    const long count = sampling.points() + 2L * reach * sampling.perBin;
    const auto omegas = ContinuousSpectrum::omegasOver((sampling.firstBin - reach) * hertzPerBin,
                                                       (sampling.lastBin + reach) * hertzPerBin, fs,
                                                       static_cast<int>(count));
    return ContinuousSpectrum::valuesAt(x, n, omegas, pool);
}

// The line through the magnitudes at the sampling's points, on the level's scale.
std::vector<PlotOverlays::Polyline> lineOf(const PlotDescription::Description& plot, const PlotZoom::Frame& frame,
                              const PlotZoom::View& view, const Sampling& sampling,
                              const std::vector<double>& magnitudes, Level level, double peak)
{
    const double half = plot.layout.half();
    const double reference = SpectrumViews::referenceHeight(plot, peak);
    const double floor = Spectrum::kFloorDecibels;
    std::vector<PlotOverlays::Point> points(magnitudes.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        const double bin = sampling.firstBin + static_cast<double>(i) / static_cast<double>(sampling.perBin);
        const double place = PlotGeometry::kAxisX + (bin + 1.0) * plot.layout.step;
        // The decibel view's height: from the floor at the axis to 0 dB at the reference height.
        const double height = level == Level::magnitude
                                  ? plot.layout.barHeight(magnitudes[i])
                                  : reference * (Spectrum::decibels(magnitudes[i], peak) - floor) / -floor;
        points[i] = {PlotZoom::toScreen(frame, view, place), half - height};
    }
    return PlotOverlays::runsOf(points);
}

// The magnitudes of values[from .. from + count - 1].
std::vector<double> magnitudesOf(const std::vector<std::complex<double>>& values, long from, long count)
{
    std::vector<double> magnitudes(static_cast<std::size_t>(count));
    for (long i = 0; i < count; ++i) {
        magnitudes[static_cast<std::size_t>(i)] = std::abs(values[static_cast<std::size_t>(from + i)]);
    }
    return magnitudes;
}

}  // namespace

std::optional<Sampling> samplingOf(const PlotDescription::Description& plot, const PlotZoom::Frame& frame,
                                   const PlotZoom::View& view, double pixelTwips)
{
    if (plot.mode != PlotDescription::Mode::frequency || plot.barCount == 0 || plot.noOfSample <= 0 ||
        plot.layout.step == 0 || !(pixelTwips > 0.0) || !std::isfinite(pixelTwips)) {
        return std::nullopt;
    }
    const double a = binAt(plot, view.left);
    const double b = binAt(plot, view.right);
    Sampling sampling;
    sampling.firstBin = std::max(plot.firstBar, static_cast<int>(std::floor(std::min(a, b))));
    sampling.lastBin = std::min(plot.lastBar(), static_cast<int>(std::ceil(std::max(a, b))));
    if (sampling.lastBin < sampling.firstBin) {
        return std::nullopt;
    }
    const double pixelsPerBin = std::abs(plot.layout.step) * PlotZoom::magnification(frame, view) / pixelTwips;
    const long bins = std::max(1, sampling.lastBin - sampling.firstBin) + 2 * kWindowReach;
    sampling.perBin =
        std::clamp(static_cast<long>(std::ceil(pixelsPerBin)), kLeastPerBin, std::max(1L, kMostPoints / bins));
    return sampling;
}

std::vector<PlotOverlays::Polyline> curve(const PlotDescription::Description& plot, const PlotZoom::Frame& frame,
                             const PlotZoom::View& view, const Sequence& x, int n, Level level, double peak,
                             double pixelTwips, Analysis::WorkerPool& pool)
{
    const auto sampling = samplingOf(plot, frame, view, pixelTwips);
    if (!sampling) {
        return {};
    }
    const auto values = valuesOver(plot, *sampling, 0, x, n, pool);
    return lineOf(plot, frame, view, *sampling, magnitudesOf(values, 0, sampling->points()), level, peak);
}

Lines lines(const PlotDescription::Description& plot, const PlotZoom::Frame& frame, const PlotZoom::View& view,
            const Sequence& x, int n, WindowFunctions::WindowFunction window, Level level, double peak, double pixelTwips,
            Analysis::WorkerPool& pool)
{
    const auto sampling = samplingOf(plot, frame, view, pixelTwips);
    if (!sampling) {
        return {};
    }
    const auto terms = n == plot.noOfSample && window != WindowFunctions::WindowFunction::none
                           ? ContinuousSpectrum::windowTerms(window, n)
                           : std::nullopt;
    const int reach = terms ? kWindowReach : 0;
    const auto values = valuesOver(plot, *sampling, reach, x, n, pool);
    const long count = sampling->points();
    const long first = static_cast<long>(reach) * sampling->perBin;
    Lines drawn;
    drawn.plain = lineOf(plot, frame, view, *sampling, magnitudesOf(values, first, count), level, peak);
    if (terms) {
        // X_w(ω) = Σ c[m]·X(ω − 2πm/N): the plain values m bins, m·perBin points, to the left.
        std::vector<double> windowed(static_cast<std::size_t>(count));
        for (long i = 0; i < count; ++i) {
            std::complex<double> sum = 0.0;
            for (int m = -kWindowReach; m <= kWindowReach; ++m) {
                sum += (*terms)[static_cast<std::size_t>(m + kWindowReach)] *
                       values[static_cast<std::size_t>(first + i - m * sampling->perBin)];
            }
            windowed[static_cast<std::size_t>(i)] = std::abs(sum);
        }
        drawn.windowed = lineOf(plot, frame, view, *sampling, windowed, level, peak);
    } else if (const auto weighted = ContinuousSpectrum::windowedSamples(window, x, n);
               weighted && window != WindowFunctions::WindowFunction::none) {
        drawn.windowed = curve(plot, frame, view, *weighted, n, level, peak, pixelTwips, pool);
    }
    return drawn;
}

}  // namespace ContinuousCurve
