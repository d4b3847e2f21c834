/*
 * Paints the plot surface again, through a QPainter, into a PNG, SVG or PDF held in memory, with a
 * caption line above the plot. encode picks the format; all three go through paintPicture, which
 * paints the caption, moves the origin down by captionHeight and paints the plot there. The vector
 * formats paint straight to their generator, while PNG goes through raster, which plotRaster also
 * uses for the plot without a caption. Everything is painted in the surface's logical pixels, and
 * nothing is written to disk here.
 */
#include "window/plot/plot_image.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QLabel>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <cmath>
#include <functional>

#include "window/plot/line_element.h"
#include "window/plot/plot_painting.h"
#include "window/plot/plot_surface.h"

namespace PlotImage {

namespace {

constexpr int kRasterScale = 2;
constexpr double kCaptionPadding = 4.0;  // pixels around the caption's text

// The sunken two-pixel frame, as filled strips: top and left dark, bottom and right light.
void paintFrame(QPainter& painter, const QRect& outer, const QPalette& palette)
{
    // The strips overlap at the corners and the later fill wins: the bottom left pixel, filled
    // dark by the left strip, ends up light from the bottom one. Changing the order changes the
    // corners.
    const int w = outer.width();
    const int h = outer.height();
    painter.fillRect(QRect(0, 0, w, 1), palette.mid());
    painter.fillRect(QRect(0, 0, 1, h), palette.mid());
    painter.fillRect(QRect(1, 1, w - 2, 1), palette.shadow());
    painter.fillRect(QRect(1, 1, 1, h - 2), palette.shadow());
    painter.fillRect(QRect(0, h - 1, w, 1), palette.light());
    painter.fillRect(QRect(w - 1, 0, 1, h), palette.light());
    painter.fillRect(QRect(1, h - 2, w - 2, 1), palette.midlight());
    painter.fillRect(QRect(w - 2, 1, 1, h - 2), palette.midlight());
}

// Rounds the end points to whole pixels, as LineElement does when it paints itself.
void paintAxis(QPainter& painter, const LineElement& axis, const PlotMapping& mapping)
{
    const QLineF line = axis.line();
    painter.setPen(QPen(axis.palette().color(QPalette::WindowText), 1));
    painter.drawLine(mapping.point(line.x1(), line.y1()).toPoint(), mapping.point(line.x2(), line.y2()).toPoint());
}

// The whole plot at its on-screen size in logical pixels, in the order the window paints it.
void paintPlot(QPainter& painter, const PlotSurface& surface)
{
    // Starts at the painter's current origin, not at the widget's place in the window, so
    // paintPicture can shift the whole plot with one translate.
    const QRect outer(QPoint(), surface.size());
    painter.fillRect(outer, Qt::white);
    paintFrame(painter, outer, surface.palette());
    const QRect inside = surface.contentsRect();
    painter.save();
    // The clip is set before the translate because inside is measured from the frame's outer
    // corner; the other way round it would be shifted by the frame's width. From the translate on,
    // the origin is the corner of the area within the frame.
    painter.setClipRect(inside);
    painter.translate(inside.topLeft());
    // A local copy, so the white background applies to this picture only. Captions fill their
    // boxes with it and would otherwise stand out from the white page.
    PlotPainting::Canvas canvas = surface.canvas();
    canvas.background = Qt::white;
    PlotPainting::paintBars(painter, surface.shownLines(), canvas);
    PlotPainting::paintOverlays(painter, surface.shownLines(), surface.scene(), canvas, {surface.analoguePixels()},
                                false);
    // The axes stand where they are, zoomed or not.
    paintAxis(painter, *surface.lineXAxis(), canvas.mapping.unzoomed());
    paintAxis(painter, *surface.lineYAxis(), canvas.mapping.unzoomed());
    const QLabel& zero = *surface.label5();
    painter.setFont(zero.font());
    painter.setPen(zero.palette().color(QPalette::WindowText));
    painter.drawText(zero.geometry(), static_cast<int>(zero.alignment()), zero.text());
    painter.restore();
}

// The line that says what the plot shows, across the top of the picture.
void paintCaption(QPainter& painter, const PlotSurface& surface, const Caption& caption)
{
    const QFontMetricsF metrics(surface.font(), painter.device());
    // Padding is taken off on both sides: a surface 400 pixels wide leaves 392 for the text.
    const double room = surface.width() - 2.0 * kCaptionPadding;
    const std::string line =
        ImageCaption::line(caption.subject, caption.settings, room, [&](std::string_view text) {
            return metrics.horizontalAdvance(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
        });
    const QRect row(0, 0, surface.width(), captionHeight(surface));
    painter.save();
    painter.fillRect(row, Qt::white);
    painter.setClipRect(row);
    painter.setFont(surface.font());
    painter.setPen(surface.palette().color(QPalette::WindowText));
    painter.drawText(QPointF(kCaptionPadding, kCaptionPadding + metrics.ascent()), QString::fromStdString(line));
    painter.restore();
}

// The caption's line, then the plot below it as it is painted alone.
void paintPicture(QPainter& painter, const PlotSurface& surface, const Caption& caption)
{
    paintCaption(painter, surface, caption);
    // Must follow paintCaption, which paints at the untranslated origin. The shift equals the
    // height pictureSize adds, so the plot ends exactly at the picture's lower edge.
    painter.translate(0, captionHeight(surface));
    paintPlot(painter, surface);
}

QSize pictureSize(const PlotSurface& surface)
{
    return surface.size() + QSize(0, captionHeight(surface));
}

// A picture of the given size in the plot's pixels, at twice that on a white background.
QImage raster(const PlotSurface& surface, const QSize& size, const std::function<void(QPainter&)>& paint)
{
    // A plot of 400 by 300 gives an image of 800 by 600; the painter's scale below lets paint go
    // on working in 400 by 300.
    QImage image(size * kRasterScale, QImage::Format_ARGB32_Premultiplied);
    // Painted at the screen's resolution, so that text in points comes out as on the screen; marked
    // afterwards at twice that, so that it prints at the plot's size.
    const auto dotsPerMeter = [](double dpi) { return static_cast<int>(std::lround(dpi / 0.0254)); };
    image.setDotsPerMeterX(dotsPerMeter(surface.logicalDpiX()));
    image.setDotsPerMeterY(dotsPerMeter(surface.logicalDpiY()));
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(kRasterScale, kRasterScale);
    paint(painter);
    painter.end();
    // Set once painting has ended, since the resolution decides the size of text in points. At 96
    // dpi the image is painted at 3780 dots per metre and then marked 7559, so 800 pixels print as
    // wide as 400 did.
    image.setDotsPerMeterX(dotsPerMeter(surface.logicalDpiX() * kRasterScale));
    image.setDotsPerMeterY(dotsPerMeter(surface.logicalDpiY() * kRasterScale));
    return image;
}

QByteArray png(const PlotSurface& surface, const Caption& caption)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    rasterImage(surface, caption).save(&buffer, "PNG");
    return bytes;
}

QByteArray svg(const PlotSurface& surface, const Caption& caption)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    const QSize size = pictureSize(surface);
    generator.setSize(size);
    // The view box equals the size, so one unit of the drawing is one logical pixel.
    generator.setViewBox(QRect(QPoint(), size));
    generator.setResolution(surface.logicalDpiX());
    generator.setTitle(QStringLiteral("Karvex Fourier Analysis plot"));
    QPainter painter(&generator);
    paintPicture(painter, surface, caption);
    // The generator writes the document out when painting ends, so bytes is complete only after
    // this call.
    painter.end();
    return bytes;
}

QByteArray pdf(const PlotSurface& surface, const Caption& caption)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    const int dpi = surface.logicalDpiX();
    // With the writer at the surface's resolution, one painter unit is one logical pixel, and the
    // painting code needs no scaling.
    writer.setResolution(dpi);
    // A point is 1/72 inch: 400 pixels at 96 dpi make 300 points. ExactMatch keeps this size
    // instead of taking a nearby standard page size.
    const QSizeF points = QSizeF(pictureSize(surface)) * (72.0 / dpi);
    writer.setPageSize(QPageSize(points, QPageSize::Point, QString(), QPageSize::ExactMatch));
    // Margins would move the painter's origin inwards and push the picture over the page's edge.
    // Page size and margins are set before the painter starts the first page.
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setCreator(QStringLiteral("Karvex Fourier Analysis"));
    QPainter painter(&writer);
    paintPicture(painter, surface, caption);
    painter.end();
    return bytes;
}

}  // namespace

// Adds .png unless the path already ends in a known extension, in either case of letters:
// "plot.SVG" stays as it is, "plot.jpg" becomes "plot.jpg.png".
QString withImageExtension(const QString& path)
{
    for (const char* known : {".png", ".svg", ".pdf"}) {
        if (path.endsWith(QLatin1String(known), Qt::CaseInsensitive)) {
            return path;
        }
    }
    return path + QStringLiteral(".png");
}

// Any other ending counts as PNG, which agrees with the extension withImageExtension adds.
Format formatOf(const QString& path)
{
    if (path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) return Format::svg;
    if (path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) return Format::pdf;
    return Format::png;
}

// The one source of the caption's height for the row's fill, the plot's shift and the picture's
// size, which must agree. Rounded up so that the text is not cut: ascent 11.2, descent 3.1 and
// twice 4 of padding make 22.3, hence 23.
int captionHeight(const PlotSurface& surface)
{
    const QFontMetricsF metrics(surface.font(), &surface);
    return static_cast<int>(std::ceil(metrics.ascent() + metrics.descent() + 2.0 * kCaptionPadding));
}

QImage plotRaster(const PlotSurface& surface)
{
    return raster(surface, surface.size(), [&](QPainter& painter) { paintPlot(painter, surface); });
}

QImage rasterImage(const PlotSurface& surface, const Caption& caption)
{
    return raster(surface, pictureSize(surface),
                  [&](QPainter& painter) { paintPicture(painter, surface, caption); });
}

QByteArray encode(Format format, const PlotSurface& surface, const Caption& caption)
{
    switch (format) {
    case Format::svg: return svg(surface, caption);
    case Format::pdf: return pdf(surface, caption);
    // Leaves the switch for the shared return below, which also serves a value that matches no
    // case.
    case Format::png: break;
    }
    return png(surface, caption);
}

}  // namespace PlotImage
