/*
 * Converts twips to device pixels and back, and turns whole rectangles into rounded pixel ones.
 */
#include "window/plot/twips.h"

#include <QPaintDevice>
#include <cmath>

double twipsToPixels(double twips, double dpi)
{
    return twips * dpi / kTwipsPerInch;
}

double pixelsToTwips(double pixels, double dpi)
{
    return pixels * kTwipsPerInch / dpi;
}

QRect pixelRect(const TwipsRect& twips, const QPaintDevice& device)
{
    const auto px = [](int value, int dpi) { return static_cast<int>(std::lround(twipsToPixels(value, dpi))); };
    const int dpiX = device.logicalDpiX();
    const int dpiY = device.logicalDpiY();
    // Each value is rounded by itself: at 96 dpi a left of 7 and a width of 7 both become 0,
    // though their sum of 14 would round to 1.
    return QRect(px(twips.left, dpiX), px(twips.top, dpiY), px(twips.width, dpiX), px(twips.height, dpiY));
}
