/*
 * Works out what is laid over the bars: marks at multiples of half the sampling frequency, the
 * captions that have room, and the analogue signal as lines in twips. The signal is evaluated at
 * evenly spaced fractions of a bar index, scaled like the bars and split where a height is not
 * finite. A cache, when given, keeps the last values and reuses those whose signal and places
 * agree to the bit. It hands out references to its own buffers, which a later call may overwrite,
 * so a result has to be used up first.
 */
#include "plot/plot_overlays.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "analysis/sampling_math.h"
#include "core/bit_equality.h"

namespace PlotOverlays {

namespace {

// Curves far outside the plot are cut here; the painter clips the rest.
constexpr double kFarOutside = 1.0e6;

std::string multipleCaption(long halves)
{
    // halves / 2 of fs: "fs/2", "fs", "3fs/2", "2fs", ...
    if (halves % 2 == 1) {
        return (halves == 1 ? std::string() : std::to_string(halves)) + "fs/2";
    }
    return (halves == 2 ? std::string() : std::to_string(halves / 2)) + "fs";
}

}  // namespace

// With N = 10, a step of 100 twips and minimumGap 1200, marks at each half of fs would stand 500
// apart; every becomes ceil(2.4) = 3, leaving k = 15 ("3fs/2", at 720 + 16 · 100 = 2320), k = 30
// and so on.
std::vector<Mark> aliasingMarks(const PlotDescription::Description& plot, double minimumGap)
{
    std::vector<Mark> marks;
    const int n = plot.noOfSample;
    if (plot.mode != PlotDescription::Mode::frequency || n <= 0 || plot.barCount == 0) {
        return marks;
    }
    // Marks at k = halves · N / 2, every every-th of them; those between the first and last drawn
    // bar are shown. With no step between bars, all stand at one place and one is enough.
    const double spacing = std::abs(static_cast<double>(plot.layout.step)) * n / 2.0;
    // Keeps a spacing of 0 out of the division below, whose infinite result could not be cast to
    // long.
    const bool onePlace = spacing == 0.0 && minimumGap > 0.0;
    const long every = spacing >= minimumGap || onePlace ? 1 : static_cast<long>(std::ceil(minimumGap / spacing));
    const double first = plot.firstBar;
    const double last = plot.lastBar();
    for (long halves = every; halves > 0; halves += every) {
        // An odd N puts odd halves between two bars: N = 5 gives k = 2.5 for fs/2.
        const double k = static_cast<double>(halves) * n / 2.0;
        if (k > last) {
            break;
        }
        if (k >= first) {
            marks.push_back({PlotGeometry::kAxisX + (k + 1.0) * plot.layout.step, multipleCaption(halves)});
            if (onePlace) break;
        }
    }
    return marks;
}

// Takes the captions greedily in the order given. With offset 0, widths of 300 and gap 50, marks
// at 1000, 1200 and 1400 show the first (freeFrom becomes 1350), drop the second and show the
// third.
std::vector<bool> shownCaptions(const std::vector<double>& markX, const std::vector<double>& captionWidths,
                                double innerWidth, double offset, double gap, const std::vector<Span>& blocked)
{
    std::vector<bool> shown(markX.size(), false);
    double freeFrom = -std::numeric_limits<double>::infinity();
    const auto isBlocked = [&](double left, double right) {
        return std::any_of(blocked.begin(), blocked.end(),
                           [&](const Span& span) { return left < span.to + gap && span.from - gap < right; });
    };
    for (std::size_t i = 0; i < markX.size() && i < captionWidths.size(); ++i) {
        const double left = markX[i] + offset;
        const double right = left + captionWidths[i];
        if (left < freeFrom || left < 0.0 || right > innerWidth || isBlocked(left, right)) {
            continue;
        }
        shown[i] = true;
        freeFrom = right + gap;
    }
    return shown;
}

namespace {

// Flattens the terms so that two signals can be compared as plain numbers. A field that changes
// the signal has to be listed here, or the cache would go on serving old values after it changed.
std::vector<double> termBits(Terms::TermSpan terms)
{
    std::vector<double> bits;
    bits.reserve(terms.size() * 3);
    for (const Terms::Term& term : terms) {
        bits.push_back(term.functionCode);
        bits.push_back(term.magnitude);
        bits.push_back(term.period);
    }
    return bits;
}

// The place of point i: i / perStep is exact at whole bars, where the value is the sample's to the bit.
double placeOf(double first, long perStep, long i)
{
    return first + static_cast<double>(i) / static_cast<double>(perStep);
}

void computeValues(std::vector<double>& values, Terms::TermSpan terms, double samplingFrequency, double first,
                   long perStep, long count)
{
    values.assign(static_cast<std::size_t>(count), 0.0);
    const auto valueAt = [own = Terms::TermList(terms.begin(), terms.end()), samplingFrequency, first, perStep](long i) {
        return SamplingMath::signalAt(own, placeOf(first, perStep, i), samplingFrequency);
    };
    SamplingMath::forEachPoint(values.data(), count, static_cast<long>(terms.size()), valueAt);
}

}  // namespace

const std::vector<double>& CurveCache::values(Terms::TermSpan terms, double samplingFrequency, double first,
                                              long perStep, long count)
{
    using BitEquality::sameBits;
    std::vector<double> bits = termBits(terms);
    const bool sameSignal = valid_ && sameBits(fs_, samplingFrequency) && sameBits(terms_, bits);
    if (sameSignal && sameBits(first_, first) && perStep_ == perStep &&
        values_.size() == static_cast<std::size_t>(count)) {
        return values_;
    }
    // Other terms or another fs leave no held value usable, so all are computed anew.
    if (!sameSignal) {
        computeValues(values_, terms, samplingFrequency, first, perStep, count);
        terms_ = std::move(bits);
        fs_ = samplingFrequency;
        first_ = first;
        perStep_ = perStep;
        valid_ = true;
        return values_;
    }
    return valuesElsewhere(terms, samplingFrequency, first, perStep, count);
}

// The same signal at other places (a zoomed curve panned or zoomed further): a value at a place
// the values held have, to the bit, is theirs; the others are computed.
const std::vector<double>& CurveCache::valuesElsewhere(Terms::TermSpan terms, double samplingFrequency, double first,
                                                       long perStep, long count)
{
    using BitEquality::sameBits;
    shown_.assign(static_cast<std::size_t>(count), 0.0);
    std::vector<long> missing;
    for (long i = 0; i < count; ++i) {
        const double n = placeOf(first, perStep, i);
        // Inverts placeOf to find a candidate index, which counts only if its place is n again.
        // Held from 0 at 4 a step, n = 2.25 gives j = 9 and matches; n = 0.125 rounds to j = 1,
        // whose place is 0.25, so it is computed. The range test has to come before the cast to
        // long.
        const double j = std::round((n - first_) * static_cast<double>(perStep_));
        const bool held = j >= 0.0 && j < static_cast<double>(values_.size()) &&
                          sameBits(placeOf(first_, perStep_, static_cast<long>(j)), n);
        if (held) {
            shown_[static_cast<std::size_t>(i)] = values_[static_cast<std::size_t>(j)];
        } else {
            missing.push_back(i);
        }
    }
    if (missing.empty()) {
        return shown_;  // the values held cover these places: they stay, for the next ones
    }
    std::vector<double> computed(missing.size());
    const auto valueAt = [own = Terms::TermList(terms.begin(), terms.end()), samplingFrequency, first, perStep,
                          missing](long m) {
        const double n = placeOf(first, perStep, missing[static_cast<std::size_t>(m)]);
        return SamplingMath::signalAt(own, n, samplingFrequency);
    };
    SamplingMath::forEachPoint(computed.data(), static_cast<long>(missing.size()), static_cast<long>(terms.size()),
                               valueAt);
    for (std::size_t m = 0; m < missing.size(); ++m) {
        shown_[static_cast<std::size_t>(missing[m])] = computed[m];
    }
    // first_ and perStep_ must change together with the swap, as they say which place each value
    // belongs to; terms_ and fs_ still hold, since the signal is the same.
    values_.swap(shown_);
    first_ = first;
    perStep_ = perStep;
    return values_;
}

// Only y decides a break: heights 1, 2, NaN, 3 give a run of two points and a run of one.
std::vector<Polyline> runsOf(const std::vector<Point>& points)
{
    std::vector<Polyline> curve;
    Polyline run;
    for (const Point& p : points) {
        if (std::isfinite(p.y)) {
            run.push_back(p);
        } else if (!run.empty()) {
            curve.push_back(std::move(run));
            run.clear();
        }
    }
    if (!run.empty()) {
        curve.push_back(std::move(run));
    }
    return curve;
}

std::vector<Polyline> analogueSignal(const PlotDescription::Description& plot, Terms::TermSpan terms,
                                     double pixelTwips, CurveCache* cache)
{
    std::vector<Polyline> curve;
    if (plot.mode != PlotDescription::Mode::time || plot.barCount == 0 || !(pixelTwips > 0.0)) {
        return curve;
    }
    const Draw::BarLayout& layout = plot.layout;
    // Points per step between bars: a whole number, so that every bar's place gets a point.
    const double pixelsPerStep = std::abs(layout.step) / pixelTwips;
    // A step of 100 twips and pixels of 15 give 6.67, so 7 points a step; 11 bars then take 10 · 7
    // + 1 = 71 points, the last one on the last bar.
    const long perStep = std::max(1L, std::lround(pixelsPerStep));
    const long count = (plot.barCount - 1) * perStep + 1;
    const double first = plot.firstBar;
    std::vector<double> ownValues;
    if (cache == nullptr) {
        computeValues(ownValues, terms, plot.samplingFrequency, first, perStep, count);
    }
    const std::vector<double>& values =
        cache != nullptr ? cache->values(terms, plot.samplingFrequency, first, perStep, count)
                         : ownValues;
    std::vector<Point> points(static_cast<std::size_t>(count));
    const double half = layout.half();
    for (long i = 0; i < count; ++i) {
        const double n = first + static_cast<double>(i) / static_cast<double>(perStep);
        const double y = half - layout.barHeight(values[static_cast<std::size_t>(i)]);
        const double x = PlotGeometry::kAxisX + (n + 1.0) * layout.step;
        // A height that is not finite passes uncut, so that runsOf breaks the line there; clamping
        // an infinity would draw a stroke to the limit instead.
        points[static_cast<std::size_t>(i)] = {x, std::isfinite(y) ? std::clamp(y, -kFarOutside, kFarOutside) : y};
    }
    return runsOf(points);
}

}  // namespace PlotOverlays
