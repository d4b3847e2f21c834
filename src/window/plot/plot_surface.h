#pragma once

#include <QFrame>
#include <functional>
#include <vector>

#include "plot/drawing_surface.h"

class QLabel;
class QPainter;
class LineElement;

// The bar plot's drawing area: a framed box that keeps what was drawn on it and paints it again
// whenever it is shown. Its two axis lines and the "0" label are elements of their own.
class PlotSurface : public QFrame, public Draw::DrawingSurface {
public:
    struct Line {
        float x1, y1, x2, y2;  // twips from the inner top left corner
        int penWidth;          // device pixels
    };

    explicit PlotSurface(QWidget* parent);

    void clear() override;
    void setPenWidth(int pixels) override;
    float innerWidth() const override;
    float innerHeight() const override;
    void drawLine(float x1, float y1, float x2, float y2) override;

    const std::vector<Line>& lines() const { return lines_; }
    // Bars that a view of the plot shows in place of the drawn lines, which stay as they are;
    // clear() drops them with the lines.
    void setViewLines(std::vector<Line> lines);
    void clearViewLines();
    // What is painted: the view's bars while there are any, else the drawn lines.
    const std::vector<Line>& shownLines() const { return viewShown_ ? viewLines_ : lines_; }
    LineElement* lineXAxis() const { return lineXAxis_; }
    LineElement* lineYAxis() const { return lineYAxis_; }
    QLabel* label5() const { return label5_; }

    // Called at the end of every paint, with the painter's origin at the inner top left corner.
    void setOverlayPainter(std::function<void(QPainter&)> painter) { overlayPainter_ = std::move(painter); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* inner_;  // holds the elements, clipped to the inside of the frame
    LineElement* lineXAxis_;
    LineElement* lineYAxis_;
    QLabel* label5_;
    std::vector<Line> lines_;
    std::vector<Line> viewLines_;
    bool viewShown_ = false;
    int penWidth_ = 1;
    std::function<void(QPainter&)> overlayPainter_;
};
