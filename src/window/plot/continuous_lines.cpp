/*
 * Remembers the last computed lines of the continuous spectrum beside a key of their inputs, and
 * computes again only when a request's key differs. There is one entry, so two requests in turn
 * replace each other's lines.
 */
#include "window/plot/continuous_lines.h"

#include <new>

#include "core/bit_equality.h"

namespace {

// Flattens a request to doubles so that one comparison covers it. An input added to the
// ContinuousCurve::lines call must be added here too, or outdated lines would be returned.
std::vector<double> keyOf(const ContinuousLines::Request& r)
{
    const PlotDescription::Description& plot = r.plot;
    const Draw::BarLayout& layout = plot.layout;
    const int n = plot.noOfSample;
    std::vector<double> key{static_cast<double>(plot.mode), static_cast<double>(n), plot.samplingFrequency,
                            static_cast<double>(layout.step), layout.scale, layout.innerWidth, layout.innerHeight,
                            static_cast<double>(plot.firstBar), static_cast<double>(plot.barCount), r.frame.left,
                            r.frame.right, r.frame.narrowest, r.view.left, r.view.right,
                            static_cast<double>(r.window), static_cast<double>(r.level), r.peak, r.pixelTwips};
    if (n > 0 && n <= kCapacity) {
        key.insert(key.end(), r.samples.begin(), r.samples.begin() + n);
    }
    return key;
}

}  // namespace

PlotScene::ContinuousSpectrum ContinuousLines::lines(const Request& request)
{
    try {
        std::vector<double> key = keyOf(request);
        if (!valid_ || !BitEquality::sameBits(key, key_)) {
            // Cleared before the work, so that an exception of any type leaves no entry marked
            // valid.
            valid_ = false;
            ContinuousCurve::Lines drawn = ContinuousCurve::lines(
                request.plot, request.frame, request.view, request.samples, request.plot.noOfSample, request.window,
                request.level, request.peak, request.pixelTwips);
            lines_ = {std::move(drawn.plain), std::move(drawn.windowed)};
            key_ = std::move(key);
            valid_ = true;
        }
        return lines_;
    } catch (const std::bad_alloc&) {
        // A failure in keyOf also ends here and drops the kept entry.
        valid_ = false;
        return {};
    }
}
