#include "plot/spectrum_views.h"

#include <algorithm>
#include <cmath>

namespace SpectrumViews {

namespace {

// Levels far outside the plot are cut here; the painter clips the rest.
constexpr double kFarOutside = 1.0e6;
constexpr double kDecibelStep = 20.0;
// A window's mark is at most this many twips wide each way (about 4 pixels).
constexpr double kLargestHalfWidth = 60.0;

std::optional<double> clamped(std::optional<double> y)
{
    if (!y || !std::isfinite(*y)) {
        return std::nullopt;
    }
    return std::clamp(*y, -kFarOutside, kFarOutside);
}

// The height above the axis of a value in a view, or none where it has none.
class Heights {
public:
    Heights(const PlotDescription::Description& plot, View view, double peak)
        : plot_(plot), view_(view), peak_(peak), reference_(referenceHeight(plot, peak))
    {
    }

    double reference() const { return reference_; }

    std::optional<double> of(const Spectrum::Parts& spectrum, double spectrumPeak, int j) const
    {
        const int n = spectrum.noOfSample;
        if (n <= 0) {
            return std::nullopt;
        }
        const double magnitude = spectrum.magnitudes[static_cast<std::size_t>(j % n)];
        switch (view_) {
        case View::magnitude: return plot_.layout.barHeight(magnitude);
        case View::decibels:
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
    const PlotDescription::Description& plot_;
    View view_;
    double peak_;
    double reference_;
};

// A value that rounds to zero is written without a sign: "0.00", not "-0.00".
std::string fixedText(double value, int digits, const NumberText::NumberSettings& settings)
{
    std::string text = NumberText::formatFixed(value, digits, settings);
    if (text.find_first_of("123456789") == std::string::npos) {
        text = NumberText::formatFixed(0.0, digits, settings);
    }
    return text;
}

std::string degreesCaption(int degrees)
{
    return std::to_string(degrees) + "\u00b0";
}

std::vector<Guide> guidesOf(View view, double half, double reference)
{
    std::vector<Guide> guides;
    if (!(reference > 0.0)) {
        return guides;
    }
    if (view == View::decibels) {
        for (double level = 0.0; level > Spectrum::kFloorDecibels; level -= kDecibelStep) {
            const double height = reference * (level - Spectrum::kFloorDecibels) / -Spectrum::kFloorDecibels;
            guides.push_back({half - height, std::to_string(static_cast<int>(level)) + " dB"});
        }
    } else if (view == View::phase) {
        for (const int degrees : {180, 90, -90, -180}) {
            guides.push_back({half - reference * degrees / 180.0, degreesCaption(degrees)});
        }
    }
    return guides;
}

}  // namespace

double referenceHeight(const PlotDescription::Description& plot, double peak)
{
    return plot.layout.barHeight(peak);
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
    const auto top = [&](const Spectrum::Parts& spectrum, double spectrumPeak, int j) -> std::optional<double> {
        const auto height = heights.of(spectrum, spectrumPeak, j);
        return clamped(height ? std::optional<double>(half - *height) : std::nullopt);
    };
    if (view != View::magnitude) {
        scene.barTops.reserve(static_cast<std::size_t>(count));
        for (int j = 0; j < count; ++j) {
            scene.barTops.push_back(top(plain, peak, j));
        }
        scene.guides = guidesOf(view, half, heights.reference());
    }
    if (windowed != nullptr) {
        const double windowedPeak = Spectrum::peakOf(*windowed);
        scene.windowLevels.reserve(static_cast<std::size_t>(count));
        for (int j = 0; j < count; ++j) {
            scene.windowLevels.push_back(top(*windowed, windowedPeak, j));
        }
        scene.windowHalfWidth = std::min(kLargestHalfWidth, std::abs(plot.layout.step) * 0.4);
    }
    return scene;
}

std::string readoutAddition(const PlotDescription::Description& plot, int index, const Spectrum::Parts& plain,
                            WindowFunctions::WindowFunction function, const Spectrum::Parts* windowed,
                            const NumberText::NumberSettings& settings)
{
    const int n = plain.noOfSample;
    if (plot.mode != PlotDescription::Mode::frequency || n <= 0 || index < 0) {
        return {};
    }
    const double peak = Spectrum::peakOf(plain);
    const auto bin = static_cast<std::size_t>(index % n);
    std::string text;
    if (const auto phase = Spectrum::phaseAt(plain, index, peak)) {
        text += "   phase = " + fixedText(*phase, 1, settings) + "\u00b0";
    } else {
        text += "   phase undefined";
    }
    text += "   " + fixedText(Spectrum::decibels(plain.magnitudes[bin], peak), 2, settings) + " dB";
    if (function != WindowFunctions::WindowFunction::none) {
        text += std::string("   ") + WindowFunctions::nameOf(function) + ": ";
        text += windowed != nullptr ? NumberText::formatFixed(windowed->magnitudes[bin], 2, settings)
                                    : std::string("undefined");
    }
    return text;
}

}  // namespace SpectrumViews
