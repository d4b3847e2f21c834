#pragma once

#include <string>
#include <vector>

#include "numbers/number_text.h"

// The marks of a scale along an axis: steps of 1, 2 or 5 times a power of ten, the smallest that
// keeps the marks a given distance apart, captioned in the regional settings.
namespace ScaleTicks {

enum class Unit { hertz, seconds, plain, decibels, degrees };

// The least distance between two marks, in pixels.
inline constexpr double kLeastSpacingPixels = 60.0;

struct Tick {
    double value;
    double position;      // from the start of the axis, in the unit of its length
    std::string caption;  // "0.25 Hz", "1.5 s", "200", "-40 dB", "90°"
};

// The step between marks for values from..to over an axis `length` long: the smallest 1, 2 or 5
// times a power of ten that is at least leastSpacing of the length apart. 0 where there is no
// range or no length.
double stepFor(double from, double to, double length, double leastSpacing);

// The marks at the multiples of that step between from and to (both ends count), in the order from
// `from` to `to` (either may be the larger), each with its position from `from` along the length
// and its caption: as many decimals as the step has, and the unit's sign.
std::vector<Tick> ticks(double from, double to, double length, double leastSpacing, Unit unit,
                        const NumberText::NumberSettings& settings);

// A value with its unit: "0.25 Hz", "-40 dB", "90°", "1,200" (a plain value).
std::string caption(double value, int decimals, Unit unit, const NumberText::NumberSettings& settings);

// The range a zoomed plot shows, "0.20 – 0.55 Hz" or "1.2 – 3.0 s" (an en dash between blanks):
// both ends with the decimals of two significant digits of the range's width, which tell them apart.
std::string rangeCaption(double from, double to, Unit unit, const NumberText::NumberSettings& settings);

}  // namespace ScaleTicks
