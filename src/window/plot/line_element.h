#pragma once

#include <QLineF>
#include <QWidget>

// A straight line of its own on a drawing area, placed in twips from the parent's top left corner.
class LineElement : public QWidget {
public:
    explicit LineElement(QWidget* parent);

    void setLine(const QLineF& twips);
    QLineF line() const { return line_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPointF toPixels(const QPointF& twips) const;

    QLineF line_;
};
