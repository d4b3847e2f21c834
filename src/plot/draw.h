#pragma once

#include <cstdint>

#include "core/expected.h"
#include "core/vocabulary.h"
#include "numbers/number_text.h"
#include "plot/drawing_surface.h"
#include "plot/plot_geometry.h"

namespace Draw {

enum class [[nodiscard]] PlotOutcome {
    drawn,
    zeroSamplingFrequency,  // fs = 0: no spacing between bars
    stepOutOfRange,         // 500 / fs does not fit a 16-bit step
    countOutOfRange,        // count outside 0..1001
};

// Where the bars of a sequence stand on an inner area of the given size, and how tall they are.
struct BarLayout {
    std::int32_t step = 0;  // twips from bar to bar; negative when fs is
    double peak = 0.0;      // the largest magnitude, rounded half to even
    double scale = 1.0;     // what a bar's value is divided by
    int count = 0;
    float innerWidth = 0.0f;
    float innerHeight = 0.0f;

    std::int32_t barX(int index) const { return PlotGeometry::kAxisX + (index + 1) * step; }
    // Bars to the right of the inner area are left out.
    bool isDrawn(int index) const { return innerWidth > static_cast<float>(barX(index)); }
    double half() const { return innerHeight / 2.0; }
    // A bar's length in twips, upwards for positive values.
    double barHeight(double value) const;
};

Expected<BarLayout, PlotOutcome> layOutBars(const Sequence& values, std::int16_t count, double samplingFrequency,
                                            const NumberText::NumberSettings& settings, float innerWidth,
                                            float innerHeight);

// Clears the surface and draws values[0..count-1] as bars spaced by 500/fs twips from x = 720.
// On any outcome but drawn the surface is left cleared with nothing drawn.
PlotOutcome drawResponse(DrawingSurface& surface, const Sequence& values, std::int16_t count,
                         double samplingFrequency, const NumberText::NumberSettings& settings);

}  // namespace Draw
