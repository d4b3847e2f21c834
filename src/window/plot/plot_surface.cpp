#include "window/plot/plot_surface.h"

#include <QLabel>
#include <QPainter>

#include "plot/plot_geometry.h"
#include "window/plot/line_element.h"
#include "window/plot/plot_painting.h"
#include "window/plot/twips.h"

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
    label5_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    constexpr PlotGeometry::Box zero = PlotGeometry::kZeroLabel;
    label5_->setGeometry(pixelRect({zero.left, zero.top, zero.width, zero.height}, *this));
    lineYAxis_->setLine(
        QLineF(PlotGeometry::kAxisX, PlotGeometry::kAxisTop, PlotGeometry::kAxisX, PlotGeometry::kAxisBottom));
    inner_->setGeometry(contentsRect());
    // The pointer's place on the plot is read by the plot itself, through its elements.
    inner_->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PlotSurface::clear()
{
    lines_.clear();
    viewLines_.clear();
    viewShown_ = false;
    update();
}

void PlotSurface::setViewLines(std::vector<Line> lines)
{
    viewLines_ = std::move(lines);
    viewShown_ = true;
    update();
}

void PlotSurface::clearViewLines()
{
    if (viewShown_) {
        viewLines_.clear();
        viewShown_ = false;
        update();
    }
}

void PlotSurface::setPenWidth(int pixels)
{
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

void PlotSurface::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QRect inside = contentsRect();
    painter.setClipRect(inside);
    painter.translate(inside.topLeft());
    PlotPainting::paintBars(painter, shownLines(), logicalDpiX(), logicalDpiY(), devicePixelRatioF());
    if (overlayPainter_) {
        overlayPainter_(painter);
    }
}

void PlotSurface::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    inner_->setGeometry(contentsRect());
}
