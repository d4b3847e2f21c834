#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include "window/plot/plot_painting.h"

class PlotSurface;

// The plot as a picture, painted from its retained lines, its elements and the overlays given.
namespace PlotImage {

enum class Format { png, svg, pdf };

// The file name as given when it ends in .png, .svg or .pdf (in any case), else with ".png" added.
QString withImageExtension(const QString& path);
Format formatOf(const QString& path);

// At twice the plot's pixel size on a white background.
QImage rasterImage(const PlotSurface& surface, const PlotOverlayScene& overlays);
QByteArray encode(Format format, const PlotSurface& surface, const PlotOverlayScene& overlays);

}  // namespace PlotImage
