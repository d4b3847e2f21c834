#pragma once

#include <string>
#include <vector>

#include "output/plot_description.h"
#include "signal/main_state.h"

// What the plot can show on top of its bars, in twips from the inner top left corner.
namespace PlotOverlays {

// A vertical mark at fs/2, fs and their repeats on a Frequency Domain plot.
struct Mark {
    double x;
    std::string caption;  // "fs/2", "fs", "3fs/2", "2fs", ...
};

// Every mark at k = N/2 + m·N and k = m·N (m >= 1) within the drawn bars, left to right in k.
// None on a time plot or when N is 0.
std::vector<Mark> aliasingMarks(const PlotDescription::Description& plot);

struct Point {
    double x, y;
};
// Runs of connected points; a value that is not finite breaks the curve.
using Polyline = std::vector<std::vector<Point>>;

// The signal between its samples on a Time Domain plot, over the drawn bars, on the bars' vertical
// scale: about one point per pixelTwips of width, with a point exactly at each bar's place when the
// bars are a pixel or more apart. Empty on a frequency plot.
Polyline analogueSignal(const PlotDescription::Description& plot, const TermArray& inputArray,
                        std::int16_t inputTerm, double pixelTwips);

}  // namespace PlotOverlays
