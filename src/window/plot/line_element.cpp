#include "window/plot/line_element.h"

#include <QPainter>

#include "window/plot/twips.h"

LineElement::LineElement(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LineElement::setLine(const QLineF& twips)
{
    line_ = twips;
    const QPoint a = toPixels(twips.p1()).toPoint();
    const QPoint b = toPixels(twips.p2()).toPoint();
    // One pixel more each way than the end points, so that a straight line has room to be drawn.
    setGeometry(QRect(a, b).normalized().adjusted(0, 0, 1, 1));
    update();
}

void LineElement::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::WindowText), 1));
    const QPoint origin = geometry().topLeft();
    painter.drawLine(toPixels(line_.p1()).toPoint() - origin, toPixels(line_.p2()).toPoint() - origin);
}

QPointF LineElement::toPixels(const QPointF& twips) const
{
    return {twipsToPixels(twips.x(), logicalDpiX()), twipsToPixels(twips.y(), logicalDpiY())};
}
