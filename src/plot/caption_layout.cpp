#include "plot/caption_layout.h"

#include <algorithm>

namespace CaptionLayout {

bool Box::nears(const Box& other, double gap) const
{
    return left < other.right() + gap && other.left < right() + gap && top < other.bottom() + gap &&
           other.top < bottom() + gap;
}

std::vector<bool> shown(const std::vector<Box>& captions, const Box& area, const std::vector<Box>& taken, double gap)
{
    std::vector<bool> written(captions.size(), false);
    std::vector<Box> occupied = taken;
    for (std::size_t i = 0; i < captions.size(); ++i) {
        const Box& box = captions[i];
        const bool inside = box.left >= area.left && box.right() <= area.right() && box.top >= area.top &&
                            box.bottom() <= area.bottom();
        if (!inside || std::any_of(occupied.begin(), occupied.end(), [&](const Box& o) { return box.nears(o, gap); })) {
            continue;
        }
        written[i] = true;
        occupied.push_back(box);
    }
    return written;
}

Box keptBetween(Box box, double left, double right)
{
    if (box.right() > right) {
        box.left = right - box.width;
    }
    if (box.left < left) {
        box.left = left;
    }
    return box;
}

}  // namespace CaptionLayout
