#pragma once

#include <vector>

// Where the captions of the plot's scales may stand: each in its place if it stays inside the plot
// and clear of what is already written there. Any unit, the same for all.
namespace CaptionLayout {

struct Box {
    double left = 0.0;
    double top = 0.0;
    double width = 0.0;
    double height = 0.0;

    double right() const { return left + width; }
    double bottom() const { return top + height; }
    // Whether the two come closer than gap to each other.
    bool nears(const Box& other, double gap) const;
};

// Which of the captions (each the box it would take) are written, in the order given: one that lies
// inside area and keeps gap clear of every box taken and of each caption written before it.
std::vector<bool> shown(const std::vector<Box>& captions, const Box& area, const std::vector<Box>& taken, double gap);

// The box moved sideways, as little as it takes, to lie between left and right (its left edge at
// left where it is wider).
Box keptBetween(Box box, double left, double right);

}  // namespace CaptionLayout
