#pragma once

namespace Draw {

// What the bar plot needs from a drawing area. Coordinates are twips from the inner top left corner.
class DrawingSurface {
public:
    virtual ~DrawingSurface() = default;
    // Erases what drawLine drew; the axis lines and their label are not part of it.
    virtual void clear() = 0;
    virtual void setPenWidth(int pixels) = 0;
    virtual float innerWidth() const = 0;
    virtual float innerHeight() const = 0;
    virtual void drawLine(float x1, float y1, float x2, float y2) = 0;
};

}  // namespace Draw
