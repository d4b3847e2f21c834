#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include "numbers/number_text.h"
#include "plot/image_caption.h"

class PlotSurface;

// The plot as a picture, painted from what the surface keeps (its lines, its scene without the
// highlighted bars) and its elements, below a line that says what it shows. The line is the
// picture's alone: the plot on the screen has none.
namespace PlotImage {

enum class Format { png, svg, pdf };

// The file name as given when it ends in .png, .svg or .pdf (in any case), else with ".png" added.
QString withImageExtension(const QString& path);
Format formatOf(const QString& path);

// What the line above the plot says, and the regional settings its numbers are written in.
struct Caption {
    ImageCaption::Subject subject;
    NumberText::NumberSettings settings;
};

// How tall the caption's line is, in the plot's pixels: the picture is this much taller than the plot.
int captionHeight(const PlotSurface& surface);

// The plot alone at twice its pixel size on a white background: the picture's part below the line.
QImage plotRaster(const PlotSurface& surface);
// The picture: the caption's line above the plot, at twice the pixel size.
QImage rasterImage(const PlotSurface& surface, const Caption& caption);
QByteArray encode(Format format, const PlotSurface& surface, const Caption& caption);

}  // namespace PlotImage
