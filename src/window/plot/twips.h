#pragma once

#include <QRect>

class QPaintDevice;

// Positions and sizes are kept in twips (1/1440 inch) and turned into pixels at the device's
// logical resolution.
struct TwipsRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

inline constexpr double kTwipsPerInch = 1440.0;

double twipsToPixels(double twips, double dpi);
double pixelsToTwips(double pixels, double dpi);

// The rectangle in whole pixels of a device with the given logical resolution.
QRect pixelRect(const TwipsRect& twips, const QPaintDevice& device);
