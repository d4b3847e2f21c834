/*
 * Keeps the drawn lines and the scene laid over them, and paints both afresh from there whenever a
 * paint event comes. Lines and scene are held in the plot's twips, and mapping() turns them into
 * pixels by the screen's resolution and the zoom. The analogue curve is the costly part, so
 * setAnalogue works out its pixels and layer beforehand and paintEvent just hands them on. The
 * setters store first and then ask for an update, which Qt carries out later, so several calls in
 * a row can end in one paint.
 */
#include "window/plot/plot_surface.h"

#include <QLabel>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <new>

#include "plot/plot_geometry.h"
#include "window/plot/line_element.h"
#include "window/plot/twips.h"

namespace {

// Compares exactly, without a tolerance. A line with a NaN coordinate equals nothing, not even
// itself, so setHighlights counts it as changed each time.
bool sameLine(const PlotLine& a, const PlotLine& b)
{
    return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2 && a.penWidth == b.penWidth;
}

}  // namespace

PlotSurface::PlotSurface(QWidget* parent)
    : QFrame(parent),
      inner_(new QWidget(this)),
      lineXAxis_(new LineElement(inner_)),
      lineYAxis_(new LineElement(inner_)),
      label5_(new QLabel(QStringLiteral("0"), inner_))
{
    // Sunken like a picture box; WinPanel fixes the border at 2 pixels.
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    setFocusPolicy(Qt::StrongFocus);
    lineXAxis_->setObjectName(QStringLiteral("LineXAxis"));
    lineYAxis_->setObjectName(QStringLiteral("LineYAxis"));
    label5_->setObjectName(QStringLiteral("Label5"));
    placeAxisCaption();
    lineYAxis_->setLine(
        QLineF(PlotGeometry::kAxisX, PlotGeometry::kAxisTop, PlotGeometry::kAxisX, PlotGeometry::kAxisBottom));
    // The frame style has to be set before this, as contentsRect() leaves out the frame's width.
    inner_->setGeometry(contentsRect());
    // The pointer's place on the plot is read by the plot itself, through its elements.
    inner_->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PlotSurface::clear()
{
    // The view's bars have to go too: shownLines() prefers them, so they would hide whatever is
    // drawn next.
    lines_.clear();
    scene_.view.bars.reset();
    update();
}

void PlotSurface::setPenWidth(int pixels)
{
    // Each line takes its width along when it is drawn, so lines already kept stay as they are and
    // no repaint is needed.
    penWidth_ = pixels;
}

float PlotSurface::innerWidth() const
{
    return static_cast<float>(pixelsToTwips(contentsRect().width(), logicalDpiX()));
}

float PlotSurface::innerHeight() const
{
    return static_cast<float>(pixelsToTwips(contentsRect().height(), logicalDpiY()));
}

void PlotSurface::drawLine(float x1, float y1, float x2, float y2)
{
    lines_.push_back({x1, y1, x2, y2, penWidth_});
    update();
}

void PlotSurface::setSpectrumView(PlotScene::SpectrumView view)
{
    scene_.view = std::move(view);
    // Reads the caption from scene_.view, so it has to follow the move above.
    placeAxisCaption();
    update();
}

void PlotSurface::placeAxisCaption()
{
    constexpr PlotGeometry::Box zero = PlotGeometry::kZeroLabel;
    const QRect zeroRect = pixelRect({zero.left, zero.top, zero.width, zero.height}, *this);
    const std::optional<QString>& caption = scene_.view.axisCaption;
    if (!caption) {
        // Text, alignment and place are all set back, since an earlier view's caption may have
        // changed each of them.
        label5_->setText(QStringLiteral("0"));
        label5_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label5_->setGeometry(zeroRect);
        return;
    }
    label5_->setText(*caption);
    label5_->setAlignment(Qt::AlignRight | Qt::AlignTop);
    label5_->setGeometry(PlotPainting::axisCaptionRect(*caption, label5_->font(), zeroRect, mapping()));
}

void PlotSurface::setMarks(std::vector<PlotScene::Mark> marks)
{
    scene_.marks = std::move(marks);
    update();
}

void PlotSurface::setAnalogue(std::vector<PlotOverlays::Polyline> curve)
{
    // Everything that can run out of memory is done on locals. The members change by moves at the
    // end, so an exception on the way leaves curve, pixels and layer of the old signal matching
    // each other.
    std::vector<QPolygonF> polylines = PlotPainting::analoguePixels(curve, mapping());
    QPixmap layer;
    if (!curve.empty()) {
        const qreal ratio = devicePixelRatioF();
        // The layer is sized in device pixels: an inside of 300 by 200 at a ratio of 2 takes 600
        // by 400. Setting the ratio on it lets the painter go on in the same logical pixels as the
        // polylines.
        layer = QPixmap(contentsRect().size() * ratio);
        layer.setDevicePixelRatio(ratio);
        // A new pixmap's content is undefined; filled transparent, it lets the bars beneath show
        // through.
        layer.fill(Qt::transparent);
        QPainter painter(&layer);
        painter.setRenderHint(QPainter::Antialiasing);
        PlotPainting::paintAnalogue(painter, polylines, true);
    }
    scene_.analogue = std::move(curve);
    analoguePixels_ = std::move(polylines);
    analogueLayer_ = std::move(layer);
    update();
}

void PlotSurface::setHighlights(std::vector<PlotLine> lines)
{
    // Only the bars whose highlight comes or goes are painted again.
    const auto repaintMissing = [this](const std::vector<PlotLine>& these, const std::vector<PlotLine>& others) {
        for (const PlotLine& line : these) {
            if (std::none_of(others.begin(), others.end(), [&](const PlotLine& other) { return sameLine(line, other); })) {
                update(lineRect(line));
            }
        }
    };
    // Both directions are needed: going from A and B to B and C, the first call updates A, which
    // goes, the second C, which comes, and B is left alone. Both have to run before the old
    // highlights are overwritten.
    repaintMissing(scene_.highlights, lines);
    repaintMissing(lines, scene_.highlights);
    scene_.highlights = std::move(lines);
}

void PlotSurface::setContinuous(PlotScene::ContinuousSpectrum lines)
{
    scene_.continuous = std::move(lines);
    update();
}

void PlotSurface::setScales(PlotScene::Scales scales)
{
    scene_.scales = std::move(scales);
    update();
}

void PlotSurface::setRange(const QString& caption)
{
    scene_.range = caption;
    update();
}

void PlotSurface::setZoom(std::optional<HorizontalZoom> zoom)
{
    zoom_ = zoom;
    update();
}

void PlotSurface::setBand(std::optional<std::pair<double, double>> band)
{
    band_ = band;
    update();
}

PlotPainting::Canvas PlotSurface::canvas() const
{
    // The elements with a pixel more each way, for the pen of their lines in a picture, which
    // paints them smoothed.
    std::vector<QRectF> elements;
    // The geometries are relative to inner_, which starts at the inside of the frame, the same
    // origin that paintEvent moves its painter to.
    for (const QWidget* element : {static_cast<const QWidget*>(lineXAxis_), static_cast<const QWidget*>(lineYAxis_),
                                   static_cast<const QWidget*>(label5_)}) {
        elements.push_back(QRectF(element->geometry()).adjusted(-1, -1, 1, 1));
    }
    return {mapping(), QSizeF(contentsRect().size()), font(), devicePixelRatioF(), palette().color(backgroundRole()),
            std::move(elements)};
}

QRect PlotSurface::lineRect(const PlotLine& line) const
{
    // Infinity or NaN has no whole-number rectangle; the empty one makes update() do nothing.
    if (!std::isfinite(line.y2)) {
        return {};
    }
    const PlotMapping map = mapping();
    // A pen 2.4 pixels wide gives a margin of 3 + 2 = 5.
    const int margin = static_cast<int>(std::ceil(map.barWidth(PlotGeometry::kPenWidth))) + 2;
    const QRect inside = contentsRect();
    // A bar that rises has its end above its start, a negative height that normalized() turns
    // round. The box is then rounded outwards, widened, moved from inner to widget coordinates and
    // cut to the frame's inside.
    return QRectF(map.point(line.x1, line.y1), map.point(line.x2, line.y2))
               .normalized()
               .toAlignedRect()
               .adjusted(-margin, -margin, margin, margin)
               .translated(inside.topLeft()) &
           inside;
}

void PlotSurface::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QRect inside = contentsRect();
    // The clip is set before the painter is moved, as inside is still in widget coordinates here.
    painter.setClipRect(inside);
    painter.translate(inside.topLeft());
    const PlotPainting::Canvas on = canvas();
    PlotPainting::paintBars(painter, shownLines(), on);
    try {
        PlotPainting::paintOverlays(painter, shownLines(), scene_, on, {analoguePixels_, &analogueLayer_}, true);
    } catch (const std::bad_alloc&) {
        // The overlays' scratch could not be had: this paint shows the bars alone, the next one
        // tries again.
    }
    // Painted last, so that the band lies over bars and overlays.
    if (band_) {
        PlotPainting::paintBand(painter, band_->first, band_->second, on);
    }
}

void PlotSurface::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    inner_->setGeometry(contentsRect());
}
