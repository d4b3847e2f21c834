/*
 * Turns a spectrum into line heights, level lines and readout text for three views. scene takes
 * the plain spectrum's peak and builds a Heights from it; for each bar, Heights gives a height
 * above the axis, which is subtracted from half the plot's height and cut to a finite range. A
 * window's spectrum goes through the same Heights, so both share one scale, while phase goes with
 * each spectrum's own peak. readoutAddition works apart from scene but makes the same choice of
 * peaks. A bar without a value stays an empty optional in the scene and becomes words in the
 * readout.
 */
#include "plot/spectrum_views.h"

#include <algorithm>
#include <cmath>

#include "plot/plot_geometry.h"

namespace SpectrumViews {

namespace {

// Levels far outside the plot are cut here; the painter clips the rest.
constexpr double kFarOutside = 1.0e6;
constexpr double kDecibelStep = 20.0;
// A window's mark is at most this many twips wide each way (about 4 pixels).
constexpr double kLargestHalfWidth = 60.0;

std::optional<double> clamped(std::optional<double> y)
{
    // Must come before the clamp: std::clamp would hand NaN back unchanged and turn an infinity
    // into a level at the limit.
    if (!y || !std::isfinite(*y)) {
        return std::nullopt;
    }
    return std::clamp(*y, -kFarOutside, kFarOutside);
}

// The height above the axis of a value in a view, or none where it has none.
class Heights {
public:
    Heights(const PlotDescription::Description& plot, View view, double peak)
        : plot_(plot),
          view_(view),
          peak_(peak),
          reference_(view == View::phase ? phaseReferenceHeight(plot) : referenceHeight(plot, peak))
    {
    }

    double reference() const { return reference_; }

    // spectrumPeak belongs to the spectrum passed in and serves the phase alone; decibels are
    // measured against peak_, whichever spectrum is asked about. j must not be negative, as it
    // becomes an index.
    std::optional<double> of(const Spectrum::Parts& spectrum, double spectrumPeak, int j) const
    {
        const int n = spectrum.noOfSample;
        if (n <= 0) {
            return std::nullopt;
        }
        // Bars past the last bin repeat the spectrum: with n = 8, j = 10 reads bin 2.
        const double magnitude = spectrum.magnitudes[static_cast<std::size_t>(j % n)];
        switch (view_) {
        case View::magnitude: return plot_.layout.barHeight(magnitude);
        case View::decibels:
            if (!(peak_ > 0.0)) {
                return std::nullopt;  // no signal: nothing to measure a level against
            }
            // Linear from the floor on the axis up to 0 dB at reference_: with a floor of -120, a
            // level of -20 stands at 100/120 of reference_.
            return reference_ * (Spectrum::decibels(magnitude, peak_) - Spectrum::kFloorDecibels) /
                   -Spectrum::kFloorDecibels;
        case View::phase:
            if (const auto phase = Spectrum::phaseAt(spectrum, j, spectrumPeak)) {
                return reference_ * *phase / 180.0;
            }
            return std::nullopt;
        }
        return std::nullopt;
    }

private:
    // Held by reference, so the description must outlive this object.
    const PlotDescription::Description& plot_;
    View view_;
    double peak_;
    double reference_;
};

// A value that rounds to zero is written without a sign: "0.00", not "-0.00".
std::string fixedText(double value, int digits, const NumberText::NumberSettings& settings)
{
    std::string text = NumberText::formatFixed(value, digits, settings);
    // The written digits are tested, not the value: -0.004 is not zero, yet at two digits it shows
    // nothing above 0.
    if (text.find_first_of("123456789") == std::string::npos) {
        text = NumberText::formatFixed(0.0, digits, settings);
    }
    return text;
}

std::string degreesText(double degrees, const NumberText::NumberSettings& settings)
{
    return fixedText(degrees, 1, settings) + "\u00b0";
}

// "-20 dB" for a whole level.
std::string decibelCaption(double level)
{
    return std::to_string(static_cast<int>(level)) + " dB";
}

// A level below the peak as the readout writes it: "-6.02 dB", or what stands for one that is not
// measured: "below -120 dB", "no signal" for a peak of 0.
std::string levelText(double value, double peak, int digits, const NumberText::NumberSettings& settings)
{
    if (!(peak > 0.0)) {
        return "no signal";
    }
    if (const auto level = Spectrum::levelAboveFloor(value, peak)) {
        return fixedText(*level, digits, settings) + " dB";
    }
    return "below " + decibelCaption(Spectrum::kFloorDecibels);
}

std::string degreesCaption(int degrees)
{
    return std::to_string(degrees) + "\u00b0";
}

std::vector<Guide> guidesOf(View view, double half, double reference, int noOfSample)
{
    std::vector<Guide> guides;
    if (!(reference > 0.0)) {
        return guides;
    }
    if (view == View::decibels) {
        const auto heightOf = [&](double level) {
            return reference * (level - Spectrum::kFloorDecibels) / -Spectrum::kFloorDecibels;
        };
        // The floor gets no line here because it is the axis, which scene captions itself; a floor
        // of -120 gives six lines, 0 to -100.
        for (double level = 0.0; level > Spectrum::kFloorDecibels; level -= kDecibelStep) {
            guides.push_back({half - heightOf(level), decibelCaption(level)});
        }
        // Levels at and below this line are what the sums' rounding leaves.
        const double rounding = 20.0 * std::log10(Spectrum::roundingFraction(noOfSample));
        // With the fraction N·2⁻²⁴ that the header names and a floor of -120, N = 1000 puts the
        // line near -84.5 dB, while N = 16 gives about -120.4 dB and no line.
        if (rounding > Spectrum::kFloorDecibels) {
            guides.push_back({half - heightOf(rounding), "rounding", true});
        }
    } else if (view == View::phase) {
        for (const int degrees : {180, 90, -90, -180}) {
            guides.push_back({half - reference * degrees / 180.0, degreesCaption(degrees)});
        }
    }
    return guides;
}

}  // namespace

const char* nameOf(View view)
{
    switch (view) {
    case View::magnitude: return "Magnitude";
    case View::decibels: return "Magnitude in dB";
    case View::phase: return "Phase";
    }
    return "";
}

double referenceHeight(const PlotDescription::Description& plot, double peak)
{
    return plot.layout.barHeight(peak);
}

double phaseReferenceHeight(const PlotDescription::Description& plot)
{
    return NumberText::roundHalfEven(plot.layout.half() * PlotGeometry::kBarScale);
}

Scene scene(const PlotDescription::Description& plot, View view, const Spectrum::Parts& plain,
            const Spectrum::Parts* windowed)
{
    Scene scene;
    if (plot.mode != PlotDescription::Mode::frequency) {
        return scene;
    }
    const double peak = Spectrum::peakOf(plain);
    const Heights heights(plot, view, peak);
    const double half = plot.layout.half();
    const int count = plot.layout.count;
    // Heights count upwards from the axis and y counts downwards from the top: with half = 1500, a
    // height of 500 gives y = 1000 and a negative phase's -500 gives 2000. A missing height stays
    // missing.
    const auto top = [&](const Spectrum::Parts& spectrum, double spectrumPeak, int j) -> std::optional<double> {
        const auto height = heights.of(spectrum, spectrumPeak, j);
        return clamped(height ? std::optional<double>(half - *height) : std::nullopt);
    };
    if (view != View::magnitude) {
        // count must not be negative, as the cast would make it a huge size. Each bar adds one
        // entry, empty or not, so that position j in the list stays bar j.
        scene.barTops.reserve(static_cast<std::size_t>(count));
        for (int j = 0; j < count; ++j) {
            scene.barTops.push_back(top(plain, peak, j));
        }
        scene.guides = guidesOf(view, half, heights.reference(), plain.noOfSample);
    }
    if (view == View::decibels) {
        scene.axisCaption = decibelCaption(Spectrum::kFloorDecibels);
    }
    if (windowed != nullptr) {
        // Used for the window's phases only; its decibels stay relative to the plain peak held in
        // heights.
        const double windowedPeak = Spectrum::peakOf(*windowed);
        scene.windowLevels.reserve(static_cast<std::size_t>(count));
        for (int j = 0; j < count; ++j) {
            scene.windowLevels.push_back(top(*windowed, windowedPeak, j));
        }
        // Two neighbouring marks take 0.4 of the step each, which leaves a fifth of it free
        // between them: a step of 100 gives 40, and one of 300 would give 120 but is held at 60.
        // The step's sign does not matter.
        scene.windowHalfWidth = std::min(kLargestHalfWidth, std::abs(plot.layout.step) * 0.4);
    }
    return scene;
}

std::string readoutAddition(const PlotDescription::Description& plot, int index, View view,
                            const Spectrum::Parts& plain, WindowFunctions::WindowFunction function,
                            const Spectrum::Parts* windowed, const NumberText::NumberSettings& settings)
{
    const int n = plain.noOfSample;
    // Also guards the remainder below against a division by zero and a negative bin.
    if (plot.mode != PlotDescription::Mode::frequency || n <= 0 || index < 0) {
        return {};
    }
    const double peak = Spectrum::peakOf(plain);
    const auto bin = static_cast<std::size_t>(index % n);
    const std::optional<double> phase = Spectrum::phaseAt(plain, index, peak);
    std::string text = phase ? "   phase = " + degreesText(*phase, settings) : std::string("   phase undefined");
    text += "   " + levelText(plain.magnitudes[bin], peak, 2, settings);
    if (function == WindowFunctions::WindowFunction::none) {
        return text;
    }
    text += std::string("   ") + WindowFunctions::nameOf(function) + ": ";
    if (windowed == nullptr) {
        return text + "undefined";
    }
    switch (view) {
    case View::magnitude: return text + NumberText::formatFixed(windowed->magnitudes[bin], 2, settings);
    // Measured against the plain peak, as in the scene: a window that halves the peak reads "-6.0
    // dB" at its highest bin, not 0.
    case View::decibels: return text + levelText(windowed->magnitudes[bin], peak, 1, settings);
    case View::phase:
        if (const auto windowPhase = Spectrum::phaseAt(*windowed, index, Spectrum::peakOf(*windowed))) {
            return text + degreesText(*windowPhase, settings);
        }
        return text + "phase undefined";
    }
    return text;
}

}  // namespace SpectrumViews
