#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

class PlotSurface;

// The plot as a picture, painted from what the surface keeps (its lines, its scene without the
// highlighted bars) and its elements.
namespace PlotImage {

enum class Format { png, svg, pdf };

// The file name as given when it ends in .png, .svg or .pdf (in any case), else with ".png" added.
QString withImageExtension(const QString& path);
Format formatOf(const QString& path);

// At twice the plot's pixel size on a white background.
QImage rasterImage(const PlotSurface& surface);
QByteArray encode(Format format, const PlotSurface& surface);

}  // namespace PlotImage
