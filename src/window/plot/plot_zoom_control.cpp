/*
 * Turns wheel, mouse and key events of the surface into views of the plot's horizontal axis. The
 * filter passes each event to its handler, which works out a view with PlotZoom and gives it to
 * show(); that stores it, notes the range it stands for and emits changed(). The frame and view
 * are derived from the plot in setPlot(), so this has to be called whenever the plot changes.
 * Between press and release a drag keeps its kind, its starting pixel and the view it started
 * from.
 */
#include "window/plot/plot_zoom_control.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <cmath>

#include "window/plot/plot_surface.h"

namespace {

constexpr double kClickPixels = 4.0;   // a drag of at most this many pixels is a click
constexpr double kPanPerNotch = 0.1;   // of the frame's width, a notch of the wheel (120)

}  // namespace

PlotZoomControl::PlotZoomControl(PlotSurface* surface, std::function<const PlotDescription::Description*()> plot,
                                 std::function<std::optional<double>()> cursorPlace, QObject* parent)
    : QObject(parent), surface_(surface), plot_(std::move(plot)), cursorPlace_(std::move(cursorPlace))
{
    surface_->installEventFilter(this);
}

void PlotZoomControl::setPlot()
{
    // A drag under way is dropped, because the view it started from belongs to the former plot's
    // frame.
    drag_ = Drag::none;
    surface_->setBand(std::nullopt);
    const PlotDescription::Description* plot = plot_();
    if (plot == nullptr) {
        // keptRange_ is left alone here, so that a later plot can still be shown at it.
        frame_ = {};
        view_ = {};
        return;
    }
    frame_ = PlotZoom::frameOf(*plot);
    view_ = PlotZoom::viewFor(*plot, frame_, keptRange_);
    // Derived again from the view just chosen, so that the kept range and the view agree even
    // where the old range did not fit.
    keptRange_ = PlotZoom::rangeOf(*plot, frame_, view_);
}

std::optional<HorizontalZoom> PlotZoomControl::zoom() const
{
    const PlotDescription::Description* plot = plot_();
    if (plot == nullptr || PlotZoom::isWhole(frame_, view_)) {
        return std::nullopt;
    }
    return HorizontalZoom{frame_, view_, static_cast<double>(plot->layout.step)};
}

void PlotZoomControl::show(const PlotZoom::View& view)
{
    const PlotDescription::Description* plot = plot_();
    // An unchanged view emits nothing, which spares the listeners a repaint and lets one of them
    // call show() with the present view without going round in circles.
    if (plot == nullptr || view == view_) {
        return;
    }
    // View and range are both stored before the signal, so that listeners reading view() or zoom()
    // get the new state.
    view_ = view;
    keptRange_ = PlotZoom::rangeOf(*plot, frame_, view_);
    emit changed();
}

void PlotZoomControl::reveal(double place)
{
    const PlotDescription::Description* plot = plot_();
    if (plot == nullptr || PlotZoom::isWhole(frame_, view_)) {
        return;
    }
    // The step's sign does not matter here, just the distance between bars. With a view from 1000
    // to 2000 and a step of 100, a place at 2050 gives a shift of 2050 + 100 - 2000 = 150.
    const double room = std::abs(static_cast<double>(plot->layout.step));
    double shift = 0.0;  // of the view, in the plot's twips
    if (place - room < view_.left) {
        shift = place - room - view_.left;
    } else if (place + room > view_.right) {
        shift = place + room - view_.right;
    }
    if (shift != 0.0) {
        // panned() takes a movement on the screen, positive to bring in what stands to the left,
        // so the shift changes its sign and is scaled up by the zoom: 150 in a view a quarter of
        // the frame's width becomes -600.
        show(PlotZoom::panned(frame_, view_, -shift * frame_.width() / view_.width()));
    }
}

bool PlotZoomControl::zoomable() const
{
    return plot_() != nullptr && frame_.zoomable();
}

double PlotZoomControl::innerPixelsAt(const QPointF& position) const
{
    return position.x() - surface_->contentsRect().left();
}

double PlotZoomControl::screenTwipsAt(const QPointF& position) const
{
    return surface_->mapping().screenTwips(innerPixelsAt(position));
}

bool PlotZoomControl::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != surface_) {
        return false;
    }
    switch (event->type()) {
    case QEvent::Wheel: return wheel(*static_cast<QWheelEvent*>(event));
    // Press, move and release return false, so the surface still gets these events itself.
    case QEvent::MouseButtonPress: press(*static_cast<QMouseEvent*>(event)); return false;
    case QEvent::MouseMove: move(*static_cast<QMouseEvent*>(event)); return false;
    case QEvent::MouseButtonRelease: release(*static_cast<QMouseEvent*>(event)); return false;
    case QEvent::MouseButtonDblClick:
        // Qt sends the second press of a double click as this event instead of a press, so no drag
        // begins and the release that follows finds none to end.
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && zoomable()) {
            show(PlotZoom::whole(frame_));
            return true;
        }
        return false;
    case QEvent::KeyPress: return key(*static_cast<QKeyEvent*>(event));
    default: return false;
    }
}

bool PlotZoomControl::wheel(const QWheelEvent& event)
{
    if (!zoomable()) {
        return false;
    }
    const QPoint delta = event.angleDelta();
    // Some platforms turn Shift+wheel into a sideways turn: whichever is not 0 counts.
    const int turn = delta.y() != 0 ? delta.y() : delta.x();
    if ((event.modifiers() & Qt::ShiftModifier) || delta.y() == 0) {
        // Turned away from the user, or to the left: what stands left of the view comes in.
        show(PlotZoom::panned(frame_, view_, turn / 120.0 * kPanPerNotch * frame_.width()));
    } else {
        show(PlotZoom::zoomed(frame_, view_, PlotZoom::wheelFactor(turn), screenTwipsAt(event.position())));
    }
    // Taken even if the view did not change, so that a widget around the plot does not scroll
    // instead.
    return true;
}

void PlotZoomControl::press(const QMouseEvent& event)
{
    // A second button pressed during a drag is ignored and leaves the first one's start as it is.
    if (!zoomable() || drag_ != Drag::none) {
        return;
    }
    if (event.button() == Qt::LeftButton) {
        drag_ = Drag::band;
    } else if (event.button() == Qt::MiddleButton) {
        drag_ = Drag::pan;
    } else {
        return;
    }
    dragged_ = false;
    pressPixels_ = innerPixelsAt(event.position());
    pressView_ = view_;
}

void PlotZoomControl::move(const QMouseEvent& event)
{
    if (drag_ == Drag::none) {
        return;
    }
    const double at = innerPixelsAt(event.position());
    // Once set, this stays set until the next press: a drag that went 5 pixels and came back to 1
    // is still a drag, while one that stayed within 4 is a click.
    dragged_ = dragged_ || std::abs(at - pressPixels_) > kClickPixels;
    if (!dragged_) {
        return;
    }
    if (drag_ == Drag::band) {
        // The pair is not sorted: a drag to the left gives a first value greater than the second.
        surface_->setBand(std::pair{pressPixels_, at});
    } else {
        const PlotMapping mapping = surface_->mapping();
        // Reckoned from the view at the press and the whole way since, not added up move by move,
        // so the plot keeps to the pointer and no rounding gathers.
        show(PlotZoom::panned(frame_, pressView_, mapping.screenTwips(at) - mapping.screenTwips(pressPixels_)));
    }
}

void PlotZoomControl::release(const QMouseEvent& event)
{
    const bool ends = (drag_ == Drag::band && event.button() == Qt::LeftButton) ||
                      (drag_ == Drag::pan && event.button() == Qt::MiddleButton);
    if (!ends) {
        return;
    }
    const Drag ended = drag_;
    // The drag is over before show() emits changed(), so listeners find neither drag nor band.
    drag_ = Drag::none;
    surface_->setBand(std::nullopt);
    const double at = innerPixelsAt(event.position());
    // The distance is tested here again, as the pointer may have gone beyond a click without a
    // move event in between. A pan has already been shown by its moves.
    if (ended != Drag::band || !(dragged_ || std::abs(at - pressPixels_) > kClickPixels)) {
        return;
    }
    const PlotMapping mapping = surface_->mapping();
    show(PlotZoom::band(frame_, view_, mapping.screenTwips(pressPixels_), mapping.screenTwips(at)));
}

bool PlotZoomControl::key(const QKeyEvent& event)
{
    // Shift is let through, because many keyboards need it to type a plus.
    if (!zoomable() || (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        return false;
    }
    // About the keyboard cursor's bar where it is in view, else about the middle.
    const auto anchor = [this] {
        const auto place = cursorPlace_();
        // Without a cursor the place is put just outside the frame on purpose, so that the next
        // line falls back to the middle: for a frame from 0 to 4000, -1 leads to 2000.
        const double at = place ? PlotZoom::toScreen(frame_, view_, *place) : frame_.left - 1.0;
        return at >= frame_.left && at <= frame_.right ? at : (frame_.left + frame_.right) / 2.0;
    };
    switch (event.key()) {
    case Qt::Key_Plus: show(PlotZoom::zoomed(frame_, view_, PlotZoom::kStepFactor, anchor())); return true;
    case Qt::Key_Minus: show(PlotZoom::zoomed(frame_, view_, 1.0 / PlotZoom::kStepFactor, anchor())); return true;
    case Qt::Key_0: show(PlotZoom::whole(frame_)); return true;
    default: return false;
    }
}
