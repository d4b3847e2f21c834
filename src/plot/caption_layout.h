#pragma once

#include <optional>
#include <string>
#include <vector>

#include "analysis/window_functions.h"

// Where the plot's captions stand, so that none covers another or a line of the plot: the level
// lines' captions and the window function's legend, laid out around boxes already taken (the
// axis lines, the axis caption, and whatever else the caller keeps clear). Sizes are measured by
// the caller in the font the captions are painted in; any unit, the same for all, y downwards
// from the plot's inner top left corner.
namespace CaptionLayout {

struct Box {
    double left = 0.0;
    double top = 0.0;
    double width = 0.0;
    double height = 0.0;

    double right() const { return left + width; }
    double bottom() const { return top + height; }
};

// Whether the two boxes share any area; boxes that only touch do not.
bool overlap(const Box& a, const Box& b);
// Whether the two come closer to each other than gap.
bool closerThan(const Box& a, const Box& b, double gap);

// The plot's inner area and where its vertical axis stands; the room kept between a caption and a
// line, and how far the legend stands from the axis, the top and the right edge.
struct Area {
    double width = 0.0;
    double height = 0.0;
    double axisX = 0.0;
    double gap = 0.0;
    double inset = 0.0;
};

// A level line's caption: the line's height and the size of the caption's background box.
struct Level {
    double y = 0.0;
    double width = 0.0;
    double height = 0.0;
    // Laid out before the others (the rounding line's caption, which says where the rounding
    // begins, before the level it would cover), and just below its line where there is room (on
    // the levels that are rounding), else centred on it, else just above it.
    bool first = false;
};

// Each level's caption box, or none where it is left out. A caption stands in the margin left of
// the vertical axis, right-aligned `gap` before it, where it is narrow enough for the margin, else
// `inset` right of the axis; centred on its line. One that would leave the area or cover a taken
// box or a caption laid out before it is left out.
std::vector<std::optional<Box>> levelCaptions(const std::vector<Level>& levels, const Area& area,
                                              const std::vector<Box>& taken);

// What the legend names: with a window function chosen, its marks (by its own name, "Hann") and
// the plain spectrum's bars ("rectangular"); nothing without one.
enum class Swatch { windowFunction, bars };
struct LegendEntry {
    Swatch swatch;
    std::string text;
};
std::vector<LegendEntry> legendEntries(WindowFunctions::WindowFunction function);

enum class Corner { topLeft, topRight };

// The legend's box in a corner, `inset` below the top: top left `inset` right of the vertical
// axis, top right `inset` inside the right edge.
Box legendBox(Corner corner, double width, double height, const Area& area);

// Where the legend goes: in the top left corner unless what is drawn there (`drawn`: the bars and
// the window function's marks) reaches into its box and leaves the top right corner clear; where
// both are reached, the corner it reaches less far into (top left on a tie). A corner whose box
// covers a taken box is not chosen while the other is free of them.
Corner legendCorner(double width, double height, const Area& area, const std::vector<Box>& drawn,
                    const std::vector<Box>& taken);

// Which of the captions (each the box it would take, such as the marks of a scale's) are written,
// in the order given: one that lies inside the area and keeps gap clear of every box taken and of
// each caption written before it.
std::vector<bool> shown(const std::vector<Box>& captions, const Box& area, const std::vector<Box>& taken, double gap);

// The box moved sideways, as little as it takes, to lie between left and right (its left edge at
// left where it is wider).
Box keptBetween(Box box, double left, double right);

}  // namespace CaptionLayout
