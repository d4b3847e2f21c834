#pragma once

#include <string>
#include <vector>

#include "numbers/number_text.h"
#include "plot/plot_description.h"
#include "plot/plot_zoom.h"
#include "plot/scale_ticks.h"

// The scales of the bar plot: the marks along its axes in Hz or seconds and in the units of the
// view, placed as the bars are, and the caption of a zoomed view's range.
namespace PlotScales {

// The vertical axis of a view: the bars' values (the linear plot), decibels, or degrees.
enum class Vertical { values, decibels, degrees };

// The marks along the horizontal axis of the plot as the view shows it: Hz on a Frequency Domain
// plot, s on a Time Domain plot, from bar 0 on. Positions are screen places (twips from the inner
// left edge, as PlotZoom::toScreen gives them), at least ScaleTicks::kLeastSpacingPixels pixels of
// pixelTwips twips apart.
std::vector<ScaleTicks::Tick> horizontalTicks(const PlotDescription::Description& plot, const PlotZoom::Frame& frame,
                                              const PlotZoom::View& view, double pixelTwips,
                                              const NumberText::NumberSettings& settings);

// The marks along the vertical axis, positions in twips from the inner top edge: the bars'
// values over the inner height; dB from the floor at the horizontal axis up, 0 dB where the
// linear plot puts the peak; degrees from -180 to 180, ±180° where the linear plot puts a whole
// peak (as SpectrumViews draws them). None where the plot has no such scale.
std::vector<ScaleTicks::Tick> verticalTicks(const PlotDescription::Description& plot, Vertical vertical, double peak,
                                            double pixelTwips, const NumberText::NumberSettings& settings);

// "0.20 – 0.55 Hz" for a zoomed view (PlotZoom::rangeOf); empty at the whole plot.
std::string rangeCaption(const PlotDescription::Description& plot, const PlotZoom::Frame& frame,
                         const PlotZoom::View& view, const NumberText::NumberSettings& settings);

}  // namespace PlotScales
