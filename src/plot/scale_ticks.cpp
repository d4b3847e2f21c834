#include "plot/scale_ticks.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace ScaleTicks {

namespace {

// formatFixed writes at most this many decimals.
constexpr int kMostDecimals = 20;
// Marks this little (a fraction of a step) past an end still count, for ends that are multiples
// of the step but for rounding.
constexpr double kEndSlack = 1e-9;
// More marks than any screen has room for: an axis this long is left without.
constexpr long kMostMarks = 10000;

const char* unitText(Unit unit)
{
    switch (unit) {
    case Unit::hertz: return " Hz";
    case Unit::seconds: return " s";
    case Unit::decibels: return " dB";
    case Unit::degrees: return "\u00b0";
    case Unit::plain: break;
    }
    return "";
}

// The decimals a number needs to show a step of 10^exponent: none for 1 and up.
int decimalsFor(int exponent)
{
    return std::clamp(-exponent, 0, kMostDecimals);
}

// The step as mantissa · 10^exponent, mantissa 1, 2 or 5.
struct Step {
    int mantissa = 0;
    int exponent = 0;

    double value() const { return mantissa * std::pow(10.0, exponent); }
    // i steps, formed as i·mantissa / 10^-exponent for a negative exponent, so that 3 steps of
    // 0.1 are 0.3 and not 0.30000000000000004.
    double times(long i) const
    {
        const double count = static_cast<double>(i) * mantissa;
        return exponent < 0 ? count / std::pow(10.0, -exponent) : count * std::pow(10.0, exponent);
    }
};

Step niceStep(double least)
{
    int exponent = static_cast<int>(std::floor(std::log10(least)));
    for (;; ++exponent) {
        for (const int mantissa : {1, 2, 5}) {
            const Step step{mantissa, exponent};
            // A step that only rounding puts below the least still keeps the marks apart.
            if (step.value() * (1.0 + kEndSlack) >= least) {
                return step;
            }
        }
    }
}

std::optional<Step> stepOf(double from, double to, double length, double leastSpacing)
{
    const double span = std::abs(to - from);
    if (!(span > 0.0) || !std::isfinite(span) || !(length > 0.0) || !std::isfinite(length) || !(leastSpacing > 0.0)) {
        return std::nullopt;
    }
    const double least = span * leastSpacing / length;
    if (!(least > 0.0) || !std::isfinite(least)) {
        return std::nullopt;
    }
    return niceStep(least);
}

}  // namespace

double stepFor(double from, double to, double length, double leastSpacing)
{
    const auto step = stepOf(from, to, length, leastSpacing);
    return step ? step->value() : 0.0;
}

std::vector<Tick> ticks(double from, double to, double length, double leastSpacing, Unit unit,
                        const NumberText::NumberSettings& settings)
{
    std::vector<Tick> marks;
    const auto step = stepOf(from, to, length, leastSpacing);
    if (!step) {
        return marks;
    }
    const double low = std::min(from, to);
    const double high = std::max(from, to);
    const double size = step->value();
    const auto first = static_cast<long>(std::ceil(low / size - kEndSlack));
    const auto last = static_cast<long>(std::floor(high / size + kEndSlack));
    if (last - first > kMostMarks) {
        return marks;
    }
    const int decimals = decimalsFor(step->exponent);
    for (long i = first; i <= last; ++i) {
        const double value = step->times(i);
        marks.push_back({value, (value - from) / (to - from) * length, caption(value, decimals, unit, settings)});
    }
    if (from > to) {
        std::reverse(marks.begin(), marks.end());
    }
    return marks;
}

std::string caption(double value, int decimals, Unit unit, const NumberText::NumberSettings& settings)
{
    return NumberText::formatFixed(value, decimals, settings) + unitText(unit);
}

std::string rangeCaption(double from, double to, Unit unit, const NumberText::NumberSettings& settings)
{
    // The ends lie the width apart, which is at least ten units of the last decimal shown: they
    // never read alike.
    const double width = std::abs(to - from);
    const int decimals =
        width > 0.0 && std::isfinite(width) ? decimalsFor(static_cast<int>(std::floor(std::log10(width))) - 1) : 0;
    return NumberText::formatFixed(from, decimals, settings) + " \u2013 " + NumberText::formatFixed(to, decimals, settings) +
           unitText(unit);
}

}  // namespace ScaleTicks
