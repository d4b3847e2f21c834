#pragma once

#include <QObject>
#include <QPointF>
#include <functional>
#include <optional>

#include "plot/plot_description.h"
#include "plot/plot_zoom.h"
#include "window/plot/plot_mapping.h"

class PlotSurface;
class QKeyEvent;
class QMouseEvent;
class QWheelEvent;

// The zoom and pan of the plot's horizontal axis, from the mouse and the keyboard: the wheel zooms
// about the pointer (turned away from the user in, towards the user out); Shift+wheel, a wheel
// turned sideways, or a drag with the middle button pans; a drag with the left button draws a band
// and zooms to it (a drag of a few pixels or less is a click, which zooms nothing); on the focused
// plot + and - zoom about the keyboard cursor; 0 or a double click returns to the whole plot.
//
// It keeps the view and the range it shows in Hz or s: a new plot shows that range again where it
// still lies inside it, else the whole plot.
class PlotZoomControl : public QObject {
    Q_OBJECT

public:
    // plot gives the plot shown (none when it shows nothing), cursorPlace the place of the keyboard
    // cursor's bar in the plot's twips (none without a cursor).
    PlotZoomControl(PlotSurface* surface, std::function<const PlotDescription::Description*()> plot,
                    std::function<std::optional<double>()> cursorPlace, QObject* parent);

    // A new plot is shown (or none): its view keeps the range kept from the last zoom where that
    // lies inside it, else it is the whole plot. Says nothing through changed.
    void setPlot();

    const PlotZoom::Frame& frame() const { return frame_; }
    const PlotZoom::View& view() const { return view_; }
    // What the mapping is to show: none at the whole plot.
    std::optional<HorizontalZoom> zoom() const;

    // The view moved, not resized, so far that the place (in the plot's twips) stands inside it
    // with a step between bars to spare: the keyboard cursor is followed.
    void reveal(double place);
    void show(const PlotZoom::View& view);

signals:
    // The view changed.
    void changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool zoomable() const;
    // The place on the screen of a point on the surface, in twips from the inner left edge, and
    // the same in pixels.
    double screenTwipsAt(const QPointF& position) const;
    double innerPixelsAt(const QPointF& position) const;
    bool wheel(const QWheelEvent& event);
    void press(const QMouseEvent& event);
    void move(const QMouseEvent& event);
    void release(const QMouseEvent& event);
    bool key(const QKeyEvent& event);

    PlotSurface* surface_;
    std::function<const PlotDescription::Description*()> plot_;
    std::function<std::optional<double>()> cursorPlace_;
    PlotZoom::Frame frame_;
    PlotZoom::View view_;
    std::optional<PlotZoom::ValueRange> keptRange_;

    enum class Drag { none, band, pan };
    Drag drag_ = Drag::none;
    bool dragged_ = false;    // beyond a click
    double pressPixels_ = 0.0;  // from the inner left edge
    PlotZoom::View pressView_;
};
