/*
 * Decides where plot captions and the legend may stand by testing rectangles against each other.
 * Placement is greedy: captions are tried in a fixed order, and each one accepted joins the
 * occupied boxes that later ones must avoid, so order decides who wins a contested spot.
 * levelCaptions chooses positions itself, shown only accepts or drops positions it is given, and
 * legendCorner weighs two corners. The functions work on copies and keep nothing between calls.
 */
#include "plot/caption_layout.h"

#include <algorithm>

namespace CaptionLayout {

namespace {

bool coversAny(const Box& box, const std::vector<Box>& boxes)
{
    return std::any_of(boxes.begin(), boxes.end(), [&](const Box& other) { return overlap(box, other); });
}

bool inside(const Box& box, const Area& area)
{
    // Edges may lie exactly on the border. The area starts at 0, 0, unlike the Box that shown
    // takes, which has its own left and top.
    return box.left >= 0.0 && box.top >= 0.0 && box.right() <= area.width && box.bottom() <= area.height;
}

// How far what is drawn reaches up into the box, from its bottom edge.
double reach(const Box& box, const std::vector<Box>& drawn)
{
    double deepest = 0.0;
    for (const Box& shape : drawn) {
        if (overlap(box, shape)) {
            // The shape's top is limited to the box's, so the result is at most the box's height.
            // For a box from 10 to 30, a bar whose top is at 22 reaches 8, and one whose top is at
            // 5 reaches 20.
            deepest = std::max(deepest, box.bottom() - std::max(shape.top, box.top));
        }
    }
    return deepest;
}

}  // namespace

bool overlap(const Box& a, const Box& b)
{
    // The strict comparisons are what let touching boxes pass, and closerThan depends on them as
    // well.
    return a.left < b.right() && b.left < a.right() && a.top < b.bottom() && b.top < a.bottom();
}

bool closerThan(const Box& a, const Box& b, double gap)
{
    // Grows a by gap on all sides and tests for overlap, so boxes exactly gap apart are not too
    // close: with gap 4, a right edge at 10 and a left edge at 14 pass.
    return overlap({a.left - gap, a.top - gap, a.width + 2.0 * gap, a.height + 2.0 * gap}, b);
}

std::vector<bool> shown(const std::vector<Box>& captions, const Box& area, const std::vector<Box>& taken, double gap)
{
    // Matches captions by index; an entry stays false unless its caption is accepted.
    std::vector<bool> written(captions.size(), false);
    std::vector<Box> occupied = taken;
    for (std::size_t i = 0; i < captions.size(); ++i) {
        const Box& box = captions[i];
        const bool inArea = box.left >= area.left && box.right() <= area.right() && box.top >= area.top &&
                            box.bottom() <= area.bottom();
        if (!inArea || std::any_of(occupied.begin(), occupied.end(), [&](const Box& o) { return closerThan(box, o, gap); })) {
            continue;
        }
        written[i] = true;
        // Only accepted captions take up room, so a dropped one does not block those after it.
        occupied.push_back(box);
    }
    return written;
}

Box keptBetween(Box box, double left, double right)
{
    // The right limit is applied first and the left one last, so the left wins when the box is too
    // wide. Between 0 and 100, a box of width 30 at 80 moves to 70, while one of width 120 goes to
    // -20 and then to 0.
    if (box.right() > right) {
        box.left = right - box.width;
    }
    if (box.left < left) {
        box.left = left;
    }
    return box;
}

std::vector<std::optional<Box>> levelCaptions(const std::vector<Level>& levels, const Area& area,
                                              const std::vector<Box>& taken)
{
    std::vector<std::optional<Box>> boxes(levels.size());
    // Grows with each caption placed, across both passes below.
    std::vector<Box> placed = taken;
    const auto place = [&](std::size_t i) {
        const Level& level = levels[i];
        const double marginRight = area.axisX - area.gap;
        // With the axis at 50 and a gap of 4 the margin ends at 46: a caption 40 wide starts at 6,
        // while one 60 wide does not fit and goes right of the axis.
        const double left = level.width <= marginRight ? marginRight - level.width : area.axisX + area.inset;
        const double centred = level.y - level.height / 2.0;
        // Tried in this order, and the first that fits is taken. For a line at 100, a height of 20
        // and a gap of 4, the tops are 104, 90 and 76.
        const std::vector<double> tops =
            level.first ? std::vector<double>{level.y + area.gap, centred, level.y - area.gap - level.height}
                        : std::vector<double>{centred};
        for (const double top : tops) {
            const Box box{left, top, level.width, level.height};
            // If no position passes, the entry in boxes stays empty and nothing is reserved.
            if (inside(box, area) && !coversAny(box, placed)) {
                boxes[i] = box;
                placed.push_back(box);
                return;
            }
        }
    };
    // Two passes give the levels marked first their choice of room. Within a pass the input order
    // holds, and results keep the index of their level.
    for (const bool first : {true, false}) {
        for (std::size_t i = 0; i < levels.size(); ++i) {
            if (levels[i].first == first) place(i);
        }
    }
    return boxes;
}

std::vector<LegendEntry> legendEntries(WindowFunctions::WindowFunction function)
{
    if (function == WindowFunctions::WindowFunction::none) {
        return {};
    }
    return {{Swatch::windowFunction, WindowFunctions::nameOf(function)}, {Swatch::bars, "rectangular"}};
}

Box legendBox(Corner corner, double width, double height, const Area& area)
{
    // The box is not fitted to the area, so a width too large for the plot sticks out.
    const double left = corner == Corner::topLeft ? area.axisX + area.inset : area.width - area.inset - width;
    return {left, area.inset, width, height};
}

Corner legendCorner(double width, double height, const Area& area, const std::vector<Box>& drawn,
                    const std::vector<Box>& taken)
{
    struct Choice {
        Corner corner;
        // Clear of the taken boxes; drawn shapes count only in reach.
        bool free;
        double reach;
    };
    const auto choice = [&](Corner corner) {
        const Box box = legendBox(corner, width, height, area);
        return Choice{corner, !coversAny(box, taken), reach(box, drawn)};
    };
    const Choice left = choice(Corner::topLeft);
    const Choice right = choice(Corner::topRight);
    // Free of taken boxes first, then the less reached; the top left on a tie.
    const bool rightIsBetter = left.free != right.free ? right.free : right.reach < left.reach;
    // Reach matters only when both corners are free or both are not. With both free, reaches of 12
    // on the left and 5 on the right choose the right; if only the left is free, it is chosen
    // however far the bars reach into it.
    return rightIsBetter ? right.corner : left.corner;
}

}  // namespace CaptionLayout
