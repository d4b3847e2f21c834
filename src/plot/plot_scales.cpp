/*
 * Turns the plot's geometry into value ranges for ScaleTicks::ticks, so that the marks fall where
 * the bars are drawn. The horizontal scale reads its end values off the view's edges through
 * PlotZoom::valueAt; the vertical ones invert the bar, decibel or phase scaling to find the value
 * at the inner top edge. Where the plot has no such scale, the result is an empty list or caption.
 */
#include "plot/plot_scales.h"

#include <algorithm>
#include <cmath>

#include "analysis/spectrum.h"
#include "plot/plot_geometry.h"
#include "plot/spectrum_views.h"

namespace PlotScales {

namespace {

using ScaleTicks::Tick;
using ScaleTicks::Unit;

Unit horizontalUnit(const PlotDescription::Description& plot)
{
    return plot.mode == PlotDescription::Mode::frequency ? Unit::hertz : Unit::seconds;
}

// The marks of values from the top of a stretch of the inner height down to its bottom.
std::vector<Tick> downwards(double top, double bottom, double height, double pixelTwips, Unit unit,
                            const NumberText::NumberSettings& settings)
{
    return ScaleTicks::ticks(top, bottom, height, ScaleTicks::kLeastSpacingPixels * pixelTwips, unit, settings);
}

}  // namespace

std::vector<Tick> horizontalTicks(const PlotDescription::Description& plot, const PlotZoom::Frame& frame,
                                  const PlotZoom::View& view, double pixelTwips,
                                  const NumberText::NumberSettings& settings)
{
    // The ends are the values at the view's edges, not at bars, so marks may fall between bars.
    // Bar 1 stands one step from value 0, so its sign tells which way the values run: negative for
    // fs < 0.
    const auto from = PlotZoom::valueAt(plot, view.left);
    const auto to = PlotZoom::valueAt(plot, view.right);
    const auto barOne = PlotZoom::valueAt(plot, plot.layout.barX(1));
    if (!from || !to || !barOne || plot.barCount == 0) {
        return {};
    }
    std::vector<Tick> marks = ScaleTicks::ticks(*from, *to, frame.width(),
                                                ScaleTicks::kLeastSpacingPixels * pixelTwips, horizontalUnit(plot),
                                                settings);
    // Before bar 0 (between the axis and the first bar) the axis stands for nothing.
    const bool rising = *barOne > 0.0;
    std::erase_if(marks, [rising](const Tick& t) { return rising ? t.value < 0.0 : t.value > 0.0; });
    // ticks measures from the view's left edge, which stands at frame.left on the screen.
    for (Tick& t : marks) {
        t.position += frame.left;
    }
    return marks;
}

std::vector<Tick> verticalTicks(const PlotDescription::Description& plot, Vertical vertical, double peak,
                                double pixelTwips, const NumberText::NumberSettings& settings)
{
    const double half = plot.layout.half();
    if (!(half > 0.0)) {
        return {};
    }
    if (vertical == Vertical::values) {
        // A bar of value v is half·v·kBarScale/scale twips long.
        const double top = plot.layout.scale / PlotGeometry::kBarScale;
        return downwards(top, -top, 2.0 * half, pixelTwips, Unit::plain, settings);
    }
    if (plot.mode != PlotDescription::Mode::frequency) {
        return {};
    }
    if (vertical == Vertical::decibels) {
        // From the floor at the axis, -floor dB over the height where the linear plot puts the peak.
        const double reference = SpectrumViews::referenceHeight(plot, peak);
        if (!(reference > 0.0)) {
            return {};
        }
        // The floor at the axis and 0 dB at reference twips above it fix the scale. With reference
        // = half / 2 the top edge comes to -floor, and the 0 dB mark lands half - reference twips
        // below it.
        const double floor = Spectrum::kFloorDecibels;
        return downwards(floor - floor * half / reference, floor, half, pixelTwips, Unit::decibels, settings);
    }
    const double top = 180.0 * half / SpectrumViews::phaseReferenceHeight(plot);
    std::vector<Tick> marks = downwards(top, -top, 2.0 * half, pixelTwips, Unit::degrees, settings);
    // The scale runs on to the edges of the inner height: with half = 100 and a reference height
    // of 80 the top is 225°, but no mark past 180° is kept.
    std::erase_if(marks, [](const Tick& t) { return std::abs(t.value) > 180.0; });
    return marks;
}

std::string rangeCaption(const PlotDescription::Description& plot, const PlotZoom::Frame& frame,
                         const PlotZoom::View& view, const NumberText::NumberSettings& settings)
{
    const auto range = PlotZoom::rangeOf(plot, frame, view);
    if (!range) {
        return {};
    }
    return ScaleTicks::rangeCaption(range->from, range->to, horizontalUnit(plot), settings);
}

}  // namespace PlotScales
