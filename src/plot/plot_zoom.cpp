/*
 * Holds a zoomed view as a stretch of the plot's own twips and converts between that stretch, the
 * screen and the values in Hz or seconds. A caller gets the frame from frameOf, starts at whole
 * and passes its view through zoomed, panned or band; each view these change goes through
 * keptInside, which keeps it in the frame and snaps a nearly full one to exactly whole. The exact
 * comparison in isWhole relies on that snap. rangeOf and viewFor carry a view over to another plot
 * as values, since places shift when the step or fs changes.
 */
#include "plot/plot_zoom.h"

#include <algorithm>
#include <cmath>

#include "plot/plot_geometry.h"

namespace PlotZoom {

namespace {

// A range that ends this little outside the frame (a fraction of its width) still lies inside:
// the ends went through Hz or s and back.
constexpr double kInsideSlack = 1e-9;

// The view moved (not resized) to lie inside the frame; the whole plot itself when it is as wide,
// or but for rounding (zoomed in and out by the same steps), so that it shows every place where it
// is at the whole plot.
View keptInside(const Frame& frame, View view)
{
    // Written as a negated comparison, so a width that is not a number also gives the whole plot.
    // The width is kept while the view shifts: in a frame 0..1000, a view -50..450 becomes 0..500.
    const double width = view.width();
    if (!(width < frame.width() * (1.0 - kInsideSlack)) || !frame.zoomable()) {
        return whole(frame);
    }
    if (view.left < frame.left) {
        view = {frame.left, frame.left + width};
    } else if (view.right > frame.right) {
        view = {frame.right - width, frame.right};
    }
    return view;
}

// Widened about its middle to the narrowest view.
View atLeastNarrowest(const Frame& frame, const View& view)
{
    // The result may stick out of the frame, so callers pass it on to keptInside.
    if (view.width() >= frame.narrowest) {
        return view;
    }
    const double middle = (view.left + view.right) / 2.0;
    return {middle - frame.narrowest / 2.0, middle + frame.narrowest / 2.0};
}

// The value of one step from bar to bar: fs/N Hz, or 1/fs s. None where the plot has none.
std::optional<double> valuePerStep(const PlotDescription::Description& plot)
{
    const double fs = plot.samplingFrequency;
    // No samples gives 0 and fs = 0 gives 0 or infinity, all refused below, so callers can divide
    // by the unit. It is negative for a negative fs.
    const double unit = plot.mode == PlotDescription::Mode::frequency ? (plot.noOfSample > 0 ? fs / plot.noOfSample : 0.0)
                                                                      : 1.0 / fs;
    if (plot.layout.step == 0 || unit == 0.0 || !std::isfinite(unit)) {
        return std::nullopt;
    }
    return unit;
}

}  // namespace

Frame frameOf(const PlotDescription::Description& plot)
{
    const double inner = plot.layout.innerWidth;
    const double axis = PlotGeometry::kAxisX;
    Frame frame;
    if (plot.layout.step >= 0) {
        frame.left = axis;
        // The right edge never falls left of the axis, so a very narrow inner area gives a width
        // of 0, not a negative one.
        frame.right = std::max(axis, inner);
    } else {
        frame.left = 0.0;
        frame.right = std::clamp(inner, 0.0, axis);
    }
    const double fewest = kFewestBars * std::abs(static_cast<double>(plot.layout.step));
    // With no step or no bars the narrowest view equals the frame, which makes zoomable() false.
    // With a step of 20 twips it is 160, or the frame's width if that is less.
    frame.narrowest = fewest > 0.0 && plot.barCount > 0 ? std::min(fewest, frame.width()) : frame.width();
    return frame;
}

View whole(const Frame& frame)
{
    return {frame.left, frame.right};
}

bool isWhole(const Frame& frame, const View& view)
{
    return view == whole(frame);
}

double magnification(const Frame& frame, const View& view)
{
    return isWhole(frame, view) ? 1.0 : frame.width() / view.width();
}

double toScreen(const Frame& frame, const View& view, double x)
{
    // Returned as it is, because the arithmetic below could change the last bits even at a
    // magnification of 1.
    if (isWhole(frame, view)) {
        return x;
    }
    return frame.left + (x - view.left) * (frame.width() / view.width());
}

double toPlot(const Frame& frame, const View& view, double screenX)
{
    if (isWhole(frame, view)) {
        return screenX;
    }
    return view.left + (screenX - frame.left) * (view.width() / frame.width());
}

View zoomed(const Frame& frame, const View& view, double factor, double anchor)
{
    if (!(factor > 0.0) || !std::isfinite(factor) || !std::isfinite(anchor) || !frame.zoomable()) {
        return view;
    }
    const double at = std::clamp(anchor, frame.left, frame.right);
    const double place = toPlot(frame, view, at);
    // zoomable() has made sure that narrowest is below the frame's width, as clamp needs its
    // bounds in order.
    const double width = std::clamp(view.width() / factor, frame.narrowest, frame.width());
    // Keeps the anchor at the same fraction of the view as of the frame. In a frame 0..1000 at the
    // whole plot, factor 2 about 250 gives width 500 and left = 250 - 0.25·500 = 125; place 250
    // then shows at (250 - 125)·2 = 250 again.
    const double left = place - (at - frame.left) / frame.width() * width;
    return keptInside(frame, {left, left + width});
}

double wheelFactor(int angleDelta)
{
    // A power, so that turns add up: two of 60 zoom as one of 120 does, and -120 gives 0.8, which
    // undoes 1.25.
    return std::pow(kStepFactor, angleDelta / 120.0);
}

View panned(const Frame& frame, const View& view, double screenDistance)
{
    if (!std::isfinite(screenDistance) || isWhole(frame, view)) {
        return view;
    }
    // A screen distance covers less of the plot when zoomed: at magnification 2, a drag of 100 to
    // the right moves the view 50 to the left.
    const double shift = screenDistance * (view.width() / frame.width());
    return keptInside(frame, {view.left - shift, view.right - shift});
}

View band(const Frame& frame, const View& view, double x0, double x1)
{
    if (!std::isfinite(x0) || !std::isfinite(x1) || !frame.zoomable()) {
        return view;
    }
    const auto inFrame = [&](double x) { return std::clamp(toPlot(frame, view, x), frame.left, frame.right); };
    // Cut to the frame first, then widened, then moved back inside, since widening near an end can
    // cross it. Equal x0 and x1 give the narrowest view around that place.
    const View picked{inFrame(std::min(x0, x1)), inFrame(std::max(x0, x1))};
    return keptInside(frame, atLeastNarrowest(frame, picked));
}

PlotDescription::Description inView(const PlotDescription::Description& plot, const Frame& frame, const View& view)
{
    PlotDescription::Description shown = plot;
    const double step = plot.layout.step;
    if (isWhole(frame, view) || step == 0.0 || plot.barCount == 0) {
        return shown;
    }
    // Solves barX(k) = axis + (k + 1)·step for k. With step 20, edges 90 and 290 twips past the
    // axis give 3.5 and 13.5, hence bars 3 to 14. For a negative step the left edge has the larger
    // k, so min and max sort the two.
    const double a = (view.left - PlotGeometry::kAxisX) / step - 1.0;
    const double b = (view.right - PlotGeometry::kAxisX) / step - 1.0;
    const int first = std::max(plot.firstBar, static_cast<int>(std::floor(std::min(a, b))));
    const int last = std::min(plot.lastBar(), static_cast<int>(std::ceil(std::max(a, b))));
    // With no bar in view, last ends up below first; the start then becomes last + 1 and the count
    // 0, never negative.
    shown.firstBar = std::min(first, last + 1);
    shown.barCount = std::max(0, last - first + 1);
    return shown;
}

double barWidth(double penPixels, double spacingPixels, double magnification)
{
    if (!(magnification > 1.0)) {
        return penPixels;
    }
    // With a pen of 2, spacing 3 and magnification 4 this is min(8, 4) = 4 pixels. At
    // magnification 1.2 the third is only 1.2, and the pen's 2 wins below.
    const double grown = std::min(penPixels * magnification, std::abs(spacingPixels) * magnification / 3.0);
    return std::max(penPixels, grown);
}

std::optional<double> valueAt(const PlotDescription::Description& plot, double x)
{
    const auto unit = valuePerStep(plot);
    if (!unit) {
        return std::nullopt;
    }
    return ((x - PlotGeometry::kAxisX) / plot.layout.step - 1.0) * *unit;
}

std::optional<double> placeOf(const PlotDescription::Description& plot, double value)
{
    const auto unit = valuePerStep(plot);
    if (!unit) {
        return std::nullopt;
    }
    return PlotGeometry::kAxisX + (value / *unit + 1.0) * plot.layout.step;
}

std::optional<ValueRange> rangeOf(const PlotDescription::Description& plot, const Frame& frame, const View& view)
{
    const auto from = valueAt(plot, view.left);
    const auto to = valueAt(plot, view.right);
    if (isWhole(frame, view) || !from || !to) {
        return std::nullopt;
    }
    // Bar 0 stands at value 0, the bars past it on the side of the value per step.
    const auto fromBarZero = [&](double value) {
        // Safe to dereference: from and to hold values only if valuePerStep does. At 1 Hz per step
        // a view starting at the axis reads -1 Hz, which becomes 0.
        return *valuePerStep(plot) > 0.0 ? std::max(value, 0.0) : std::min(value, 0.0);
    };
    return ValueRange{plot.mode, fromBarZero(*from), fromBarZero(*to)};
}

View viewFor(const PlotDescription::Description& plot, const Frame& frame, const std::optional<ValueRange>& range)
{
    if (!range || range->mode != plot.mode || !frame.zoomable()) {
        return whole(frame);
    }
    const auto a = placeOf(plot, range->from);
    const auto b = placeOf(plot, range->to);
    if (!a || !b || !std::isfinite(*a) || !std::isfinite(*b)) {
        return whole(frame);
    }
    // A range kept from a view that touched the frame's end may come back a rounding error outside
    // it; without the slack that would reset the zoom. The overshoot is cut off below.
    const double slack = kInsideSlack * frame.width();
    const View shown{std::min(*a, *b), std::max(*a, *b)};
    if (shown.left < frame.left - slack || shown.right > frame.right + slack) {
        return whole(frame);
    }
    const View inside{std::max(shown.left, frame.left), std::min(shown.right, frame.right)};
    return keptInside(frame, atLeastNarrowest(frame, inside));
}

}  // namespace PlotZoom
