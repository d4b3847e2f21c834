#pragma once

#include <string>
#include <vector>

#include "plot/plot_description.h"
#include "signal/terms.h"

// What the plot can show on top of its bars, in twips from the inner top left corner.
namespace PlotOverlays {

// A vertical mark at fs/2, fs and their repeats on a Frequency Domain plot.
struct Mark {
    double x;
    std::string caption;  // "fs/2", "fs", "3fs/2", "2fs", ...
};

// Every mark at k = N/2 + m·N and k = m·N (m >= 1) within the drawn bars, left to right in k.
// None on a time plot or when N is 0. Where neighbouring marks would stand closer than minimumGap
// twips, every m-th only (k = m·N/2, 2m·N/2, ...), for the first m that keeps them that far apart.
std::vector<Mark> aliasingMarks(const PlotDescription::Description& plot, double minimumGap = 0.0);

// A stretch of the captions' row that something else holds (the legend), from `from` to `to`.
struct Span {
    double from, to;
};

// Which marks get a caption: left to right, a caption that starts offset right of its mark and is
// as wide as given is shown when it keeps at least gap from the last one shown and from every
// blocked span, and ends within innerWidth. Any unit, the same for all.
std::vector<bool> shownCaptions(const std::vector<double>& markX, const std::vector<double>& captionWidths,
                                double innerWidth, double offset, double gap, const std::vector<Span>& blocked = {});

struct Point {
    double x, y;
};
// Points joined by straight lines.
using Polyline = std::vector<Point>;

// The points as polylines, broken where a point's y is not finite (that point left out).
std::vector<Polyline> runsOf(const std::vector<Point>& points);

// The signal's values at the curve's points, kept from the last curve drawn with it, so that
// plotting the same terms at the same places again (Time Domain pressed once more) computes no
// cosine, and a curve at other places of the same signal (a zoomed plot panned, or zoomed on a
// grid that holds the last one's points) computes only the places the last one did not have.
// Whether they still hold is found by comparing the terms, and each place, bit for bit.
class CurveCache {
public:
    // The values at n = first + i / perStep for i = 0..count-1.
    const std::vector<double>& values(Terms::TermSpan terms, double samplingFrequency, double first, long perStep,
                                      long count);

private:
    const std::vector<double>& valuesElsewhere(Terms::TermSpan terms, double samplingFrequency, double first,
                                               long perStep, long count);

    std::vector<double> terms_;  // code, magnitude and period of each term the values were made of
    double fs_ = 0.0;
    double first_ = 0.0;
    long perStep_ = 0;
    std::vector<double> values_;
    std::vector<double> shown_;  // values asked for that those held covered
    bool valid_ = false;
};

// The signal between its samples on a Time Domain plot, over the drawn bars, on the bars' vertical
// scale: about one point per pixelTwips of width, with a point exactly at each bar's place when the
// bars are a pixel or more apart. Empty on a frequency plot. With a cache, values it holds for the
// same terms and places are taken from it. A value that is not finite breaks the curve: each run of
// finite values is a polyline of its own.
std::vector<Polyline> analogueSignal(const PlotDescription::Description& plot, Terms::TermSpan terms,
                                     double pixelTwips, CurveCache* cache = nullptr);

}  // namespace PlotOverlays
