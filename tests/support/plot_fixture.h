#pragma once

namespace fixtures {

// The inner area of picResponse at 96 dots per inch, where a pixel is 15 twips.
inline constexpr float kPlotWidth = 14956;
inline constexpr float kPlotHeight = 6076;

}  // namespace fixtures
