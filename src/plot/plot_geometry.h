#pragma once

// Where the bar plot's parts stand, in twips. The outer box is picResponse with its frame; the
// inner area (inside the frame) is where bars, elements and overlays are placed, from its top left.
namespace PlotGeometry {

inline constexpr int kOuterWidth = 15016;
inline constexpr int kOuterHeight = 6136;

// The vertical axis; the first bar stands one step right of it.
inline constexpr int kAxisX = 720;
inline constexpr int kAxisTop = 120;
inline constexpr int kAxisBottom = 6000;

// The horizontal axis lies at half the outer height, across the outer width.
inline constexpr float kHorizontalAxisY = static_cast<float>(kOuterHeight) / 2.0f;

struct Box {
    int left, top, width, height;
};
// The "0" label at the left end of the horizontal axis.
inline constexpr Box kZeroLabel{480, 3120, 255, 375};

// The tallest bar reaches this fraction of half the inner height.
inline constexpr double kBarScale = 0.8;
// Bars are drawn with this pen, in device pixels.
inline constexpr int kPenWidth = 3;

}  // namespace PlotGeometry
