#pragma once

#include <QFrame>
#include <QPixmap>
#include <QPolygonF>
#include <optional>
#include <utility>
#include <vector>

#include "plot/drawing_surface.h"
#include "window/plot/plot_mapping.h"
#include "window/plot/plot_painting.h"
#include "window/plot/plot_scene.h"

class QLabel;
class LineElement;

// The bar plot's drawing area: a framed box that keeps what was drawn on it and the scene shown
// on top of it, and paints both again from what it keeps whenever it is shown. Its two axis lines
// and the "0" label (the decibel view's "-120 dB" in its place) are elements of their own.
class PlotSurface : public QFrame, public Draw::DrawingSurface {
public:
    explicit PlotSurface(QWidget* parent);

    // The bars as drawResponse draws them; clear() drops a view's bars with them.
    void clear() override;
    void setPenWidth(int pixels) override;
    float innerWidth() const override;
    float innerHeight() const override;
    void drawLine(float x1, float y1, float x2, float y2) override;

    const std::vector<PlotLine>& lines() const { return lines_; }
    // What is painted of the bars: a view's while it shows any, else the drawn lines.
    const std::vector<PlotLine>& shownLines() const { return scene_.view.bars ? *scene_.view.bars : lines_; }

    // What is shown on top of (or in place of) the drawn bars. Each setter repaints what it changes.
    const PlotScene& scene() const { return scene_; }
    void setSpectrumView(PlotScene::SpectrumView view);
    void setMarks(std::vector<PlotScene::Mark> marks);
    // The curve is painted here once, into a layer that each repaint copies; a curve that cannot
    // be painted for want of memory throws std::bad_alloc and leaves the one shown before.
    void setAnalogue(std::vector<PlotOverlays::Polyline> curve);
    void setHighlights(std::vector<PlotLine> lines);
    void setContinuous(PlotScene::ContinuousSpectrum lines);
    void setScales(PlotScene::Scales scales);
    void setRange(const QString& caption);

    // The part of the plot shown across its frame: none for the whole plot. The mapping follows
    // it; what was placed through the mapping in pixels (the analogue signal's layer) has to be
    // set again.
    void setZoom(std::optional<HorizontalZoom> zoom);
    // The band of a drag with the left button, from and to in pixels from the inner left edge;
    // on the screen only.
    void setBand(std::optional<std::pair<double, double>> band);
    const std::optional<std::pair<double, double>>& band() const { return band_; }
    // The analogue signal in pixels, for pictures of the plot.
    const std::vector<QPolygonF>& analoguePixels() const { return analoguePixels_; }

    PlotMapping mapping() const
    {
        return {static_cast<double>(logicalDpiX()), static_cast<double>(logicalDpiY()), zoom_};
    }
    PlotPainting::Canvas canvas() const;
    // A line's box on the surface with room for the bars' pen, within the frame; empty for a line
    // whose end is not finite.
    QRect lineRect(const PlotLine& line) const;

    LineElement* lineXAxis() const { return lineXAxis_; }
    LineElement* lineYAxis() const { return lineYAxis_; }
    QLabel* label5() const { return label5_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The "0" at the horizontal axis, or the view's caption in its place.
    void placeAxisCaption();

    QWidget* inner_;  // holds the elements, clipped to the inside of the frame
    LineElement* lineXAxis_;
    LineElement* lineYAxis_;
    QLabel* label5_;
    std::vector<PlotLine> lines_;
    int penWidth_ = 1;
    PlotScene scene_;
    std::vector<QPolygonF> analoguePixels_;
    QPixmap analogueLayer_;
    std::optional<HorizontalZoom> zoom_;
    std::optional<std::pair<double, double>> band_;
};
