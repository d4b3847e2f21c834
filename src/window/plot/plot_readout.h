#pragma once

#include <QObject>
#include <QPoint>
#include <optional>
#include <string>

#include "plot/plot_description.h"
#include "window/plot/plot_scene.h"

class PlotSurface;

// The readout of the bar under the pointer or the keyboard cursor (Tab to the plot, then Left,
// Right, Home, End, Page Up, Page Down): a tooltip, the bar highlighted on the plot, and the
// plot's accessible description for screen readers.
class PlotReadout : public QObject {
    Q_OBJECT

public:
    // What the readout reads: the plot shown, the line of each bar as it is shown, its text.
    class Subject {
    public:
        virtual ~Subject() = default;
        virtual const PlotDescription::Description* plot() const = 0;
        virtual PlotLine barLine(int bar) const = 0;
        virtual std::string readoutText(int bar) const = 0;
    };

    PlotReadout(PlotSurface* surface, const Subject& subject, QObject* parent);

    // No bar read out: the plot shows something else, or nothing.
    void forget();
    // The bars' lines or texts changed: the highlights and the description follow.
    void refresh();
    // The bars moved on the surface (a zoom): the bar under the pointer is found again, and the
    // highlights and the tooltip follow.
    void placesChanged();

    std::optional<int> cursorBar() const { return cursor_; }
    // Where a menu opened from the keyboard stands: at the cursor's bar, else mid-plot; in the
    // surface's pixels.
    QPoint menuPlace() const;

signals:
    // The keyboard cursor went to bar, before it is highlighted and read out: a zoomed view
    // follows it.
    void cursorMoved(int bar);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void hoverAt(const QPoint& position);
    void setHover(std::optional<int> bar);
    bool moveCursor(int key);
    void setCursor(std::optional<int> bar);
    void showTip(int bar);
    void showHighlights();
    QRect barRect(int bar) const;

    PlotSurface* surface_;
    const Subject& subject_;
    std::optional<int> hover_;
    std::optional<int> cursor_;
    std::optional<QPoint> pointer_;  // where the pointer last moved on the plot, while it is there
};
