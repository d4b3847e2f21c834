#pragma once

#include <cstdint>

#include "output/drawing_surface.h"
#include "numbers/number_text.h"
#include "signal/main_state.h"

namespace Draw {

enum class [[nodiscard]] PlotOutcome {
    drawn,
    zeroSamplingFrequency,  // fs = 0: no spacing between bars
    stepOutOfRange,         // 500 / fs does not fit a 16-bit step
    countOutOfRange,        // count outside 0..1001
};

// Clears the surface and draws values[0..count-1] as bars spaced by 500/fs twips from x = 720.
// On any outcome but drawn the surface is left cleared with nothing drawn.
PlotOutcome drawResponse(DrawingSurface& surface, const Sequence& values, std::int16_t count,
                         double samplingFrequency, const NumberText::NumberSettings& settings);

}  // namespace Draw
