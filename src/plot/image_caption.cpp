#include "plot/image_caption.h"

#include <vector>

namespace ImageCaption {

namespace {

constexpr const char* kSeparator = "   ";
constexpr const char* kEllipsis = "\u2026";

// Where each UTF-8 character of the text begins, and its end.
std::vector<std::size_t> characterStarts(std::string_view text)
{
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
    }
    starts.push_back(text.size());
    return starts;
}

// Everything after the equation, each part after a separator.
std::string particulars(const Subject& subject, const NumberText::NumberSettings& settings)
{
    const bool spectrum = subject.mode == PlotDescription::Mode::frequency;
    std::string text = std::string(kSeparator) + "N = " + std::to_string(subject.noOfSample) + kSeparator +
                       "fs = " + NumberText::doubleText(subject.samplingFrequency, settings) + " Hz" + kSeparator +
                       (spectrum ? SpectrumViews::nameOf(subject.view) : "Time Domain");
    if (spectrum && subject.windowFunction != WindowFunctions::WindowFunction::none) {
        text += std::string(kSeparator) + WindowFunctions::nameOf(subject.windowFunction);
    }
    return text;
}

}  // namespace

std::string line(const Subject& subject, const NumberText::NumberSettings& settings, double room,
                 const Measure& widthOf)
{
    std::string rest = particulars(subject, settings);
    if (subject.equation.empty()) {
        return rest.substr(std::string_view(kSeparator).size());
    }
    const std::string whole = subject.equation + rest;
    if (widthOf(whole) <= room) {
        return whole;
    }
    // The most characters of the equation that fit before "…" and the rest; none when even
    // "…" and the rest do not fit.
    const std::vector<std::size_t> starts = characterStarts(subject.equation);
    const auto cut = [&](std::size_t characters) {
        return subject.equation.substr(0, starts[characters]) + kEllipsis + rest;
    };
    std::size_t fits = 0;
    std::size_t tooMany = starts.size() - 1;
    while (tooMany - fits > 1) {
        const std::size_t middle = fits + (tooMany - fits) / 2;
        (widthOf(cut(middle)) <= room ? fits : tooMany) = middle;
    }
    return cut(fits);
}

}  // namespace ImageCaption
