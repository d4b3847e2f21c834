#pragma once

#include "analysis/window_functions.h"
#include "analysis/worker_pool.h"
#include "plot/plot_description.h"
#include "plot/plot_overlays.h"
#include "plot/plot_zoom.h"
#include "core/vocabulary.h"

// The continuous spectrum |X(e^jω)| of the samples beneath a Frequency Domain plot's bars, as a
// line to draw on the bars' scale and at their places as the view shows them, so that the bars are
// seen to be its samples at ω = 2πk/N and its repetitions past N.
namespace ContinuousCurve {

// The scale of the line: the bars' own (the magnitude view), or the decibel view's.
enum class Level { magnitude, decibels };

// Where the line is evaluated: bins firstBin..lastBin of the plot (those in view, and one beyond
// each edge of the view), perBin points a bin from firstBin on, so that every bar in view has a
// point at its very place. perBin is a point a pixel column, and never fewer than kLeastPerBin.
struct Sampling {
    int firstBin = 0;
    int lastBin = 0;
    long perBin = 0;
    long points() const { return static_cast<long>(lastBin - firstBin) * perBin + 1; }
};

inline constexpr long kLeastPerBin = 8;

// None on a time plot, a plot that shows nothing, or for a pixel of no size.
std::optional<Sampling> samplingOf(const PlotDescription::Description& plot, const PlotZoom::Frame& frame,
                                   const PlotZoom::View& view, double pixelTwips);

// The line of the transform of x[0..n-1] (the plot's own samples, or the windowed ones of
// ContinuousSpectrum::windowedSamples): x in screen places (twips from the inner left edge, as
// PlotZoom::toScreen gives them), y in twips from the inner top. On the magnitude scale a value
// stands where a bar of that value ends; in decibels it stands where the decibel view puts it,
// 20·log10(|X| / peak) above the floor at the axis, peak being the plain spectrum's. Empty where
// samplingOf gives nothing.
std::vector<PlotOverlays::Polyline> curve(const PlotDescription::Description& plot, const PlotZoom::Frame& frame,
                             const PlotZoom::View& view, const Sequence& x, int n, Level level, double peak,
                             double pixelTwips, Analysis::WorkerPool& pool = Analysis::WorkerPool::shared());

// The plain line and, with a window, the windowed signal's beside it (on the plain one's scale and
// peak), from one evaluation: the windowed transform is a sum of the plain one's values a bin or two
// to either side (ContinuousSpectrum::windowTerms), or, where a window is no such sum, its own.
struct Lines {
    std::vector<PlotOverlays::Polyline> plain;
    std::vector<PlotOverlays::Polyline> windowed;  // empty without a window, or where it leaves no spectrum
};
Lines lines(const PlotDescription::Description& plot, const PlotZoom::Frame& frame, const PlotZoom::View& view,
            const Sequence& x, int n, WindowFunctions::WindowFunction window, Level level, double peak, double pixelTwips,
            Analysis::WorkerPool& pool = Analysis::WorkerPool::shared());

}  // namespace ContinuousCurve
