/*
 * Picks the bar under the pointer or the keyboard cursor and shows it by highlight, tooltip and
 * accessible description. Surface events come in through the event filter; hoverAt() and
 * moveCursor() choose a bar, setHover() and setCursor() store it, and its line and text are asked
 * from the subject afresh each time. The stored bar numbers belong to the subject's current plot,
 * so forget() must run when that plot goes, before anything reads them again.
 */
#include "window/plot/plot_readout.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolTip>
#include <algorithm>
#include <cmath>

#include "window/plot/plot_surface.h"

namespace {

constexpr int kReachPixels = 3;  // the pointer finds a bar at least this close
constexpr int kTimePageBars = 10;

}  // namespace

PlotReadout::PlotReadout(PlotSurface* surface, const Subject& subject, QObject* parent)
    : QObject(parent), surface_(surface), subject_(subject)
{
    // Without tracking, Qt sends moves only while a button is held, and plain hovering would find
    // no bar.
    surface_->setMouseTracking(true);
    surface_->installEventFilter(this);
}

void PlotReadout::forget()
{
    // pointer_ is kept, since the pointer has not left the surface: the next placesChanged() can
    // find a bar under it.
    hover_.reset();
    cursor_.reset();
    surface_->setHighlights({});
    surface_->setAccessibleDescription(QString());
    QToolTip::hideText();
}

void PlotReadout::refresh()
{
    showHighlights();
    if (cursor_) {
        surface_->setAccessibleDescription(QString::fromStdString(subject_.readoutText(*cursor_)));
    }
}

void PlotReadout::placesChanged()
{
    // hoverAt() moves the tooltip only when the bar changes. If the same bar stays under the
    // pointer its tooltip is placed again below, but only while visible, so one that has already
    // gone does not pop up again.
    const std::optional<int> before = hover_;
    if (pointer_) {
        hoverAt(*pointer_);
    }
    refresh();
    if (hover_ && hover_ == before && QToolTip::isVisible()) {
        showTip(*hover_);
    }
}

QPoint PlotReadout::menuPlace() const
{
    return cursor_ ? barRect(*cursor_).center() : surface_->rect().center();
}

bool PlotReadout::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != surface_) {
        return false;
    }
    switch (event->type()) {
    case QEvent::MouseMove:
        pointer_ = static_cast<QMouseEvent*>(event)->position().toPoint();
        hoverAt(*pointer_);
        return false;
    case QEvent::Leave:
        pointer_.reset();
        setHover(std::nullopt);
        QToolTip::hideText();
        return false;
    case QEvent::KeyPress:
        // A key that moves the cursor is consumed here; other keys go on to the surface.
        return moveCursor(static_cast<QKeyEvent*>(event)->key());
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        // The cursor's bar is highlighted while the plot has the focus.
        showHighlights();
        return false;
    default:
        return false;
    }
}

void PlotReadout::hoverAt(const QPoint& position)
{
    const PlotDescription::Description* plot = subject_.plot();
    if (plot == nullptr) {
        return;
    }
    const PlotMapping mapping = surface_->mapping();
    // The mapping counts from the inner top left corner, while the event's position counts from
    // the widget's.
    const QPoint inner = position - surface_->contentsRect().topLeft();
    std::optional<int> bar;
    if (surface_->contentsRect().contains(position)) {
        bar = PlotDescription::barAt(*plot, mapping.xTwips(inner.x()), mapping.widthTwips(kReachPixels));
    }
    if (bar && !mapping.shows(plot->layout.barX(*bar))) {
        bar.reset();  // out of a zoomed view
    }
    // Moves within one bar end here, so the highlight is not set again and the tooltip does not
    // jump.
    if (bar == hover_) {
        return;
    }
    setHover(bar);
    if (bar) {
        showTip(*bar);
    } else {
        QToolTip::hideText();
    }
}

void PlotReadout::setHover(std::optional<int> bar)
{
    hover_ = bar;
    showHighlights();
}

// The first key starts at the first bar, except End, which goes to the last. A Frequency Domain
// page is half of noOfSample, so 16 samples give 8 bars, and 1 sample gives 1 rather than 0. With
// bars 0 to 15, Page Down from 12 asks for 20 and is clamped to 15; the key counts as handled even
// at the ends.
bool PlotReadout::moveCursor(int key)
{
    const PlotDescription::Description* plot = subject_.plot();
    if (plot == nullptr || plot->barCount == 0) {
        return false;
    }
    const int page = plot->mode == PlotDescription::Mode::frequency ? std::max(1, plot->noOfSample / 2) : kTimePageBars;
    const int first = plot->firstBar;
    const int last = plot->lastBar();
    int bar = cursor_.value_or(first);
    const bool fresh = !cursor_;
    switch (key) {
    case Qt::Key_Left: bar = fresh ? first : bar - 1; break;
    case Qt::Key_Right: bar = fresh ? first : bar + 1; break;
    case Qt::Key_Home: bar = first; break;
    case Qt::Key_End: bar = last; break;
    case Qt::Key_PageUp: bar = fresh ? first : bar - page; break;
    case Qt::Key_PageDown: bar = fresh ? first : bar + page; break;
    default: return false;
    }
    setCursor(std::clamp(bar, first, last));
    return true;
}

void PlotReadout::setCursor(std::optional<int> bar)
{
    cursor_ = bar;
    if (cursor_) {
        // The cursor is stored first, so a listener that moves the view already finds the new bar.
        // The tooltip comes last, so it stands where the bar is after that move.
        emit cursorMoved(*cursor_);
    }
    showHighlights();
    if (!cursor_) {
        surface_->setAccessibleDescription(QString());
        return;
    }
    surface_->setAccessibleDescription(QString::fromStdString(subject_.readoutText(*cursor_)));
    showTip(*cursor_);
}

void PlotReadout::showTip(int bar)
{
    const QRect rect = barRect(bar);
    const QPoint at = surface_->mapToGlobal(QPoint(rect.right() + 4, rect.top()));
    QToolTip::showText(at, QString::fromStdString(subject_.readoutText(bar)), surface_);
}

void PlotReadout::showHighlights()
{
    std::vector<PlotLine> lines;
    if (subject_.plot() != nullptr) {
        if (hover_) lines.push_back(subject_.barLine(*hover_));
        // A bar that is both hovered and at the cursor is highlighted once. Only the cursor's
        // highlight depends on the focus.
        if (cursor_ && cursor_ != hover_ && surface_->hasFocus()) lines.push_back(subject_.barLine(*cursor_));
        // A bar whose value has no length draws no highlight.
        std::erase_if(lines, [](const PlotLine& line) { return !std::isfinite(line.y2); });
    }
    surface_->setHighlights(std::move(lines));
}

QRect PlotReadout::barRect(int bar) const
{
    PlotLine line = subject_.barLine(bar);
    // A bar the view shows none of (an undefined phase) is read out at its foot on the axis,
    // where no caption stands.
    if (!std::isfinite(line.y2)) {
        line.y2 = line.y1;
    }
    return surface_->lineRect(line);
}
