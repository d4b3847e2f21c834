#pragma once

#include <QObject>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <functional>
#include <optional>

#include "numbers/number_text.h"
#include "plot/plot_description.h"
#include "plot/plot_overlays.h"
#include "signal/main_state.h"
#include "window/files/file_dialogs.h"
#include "window/plot/plot_painting.h"

class QAction;
class QMenu;
class PlotSurface;
class SpectrumViewer;

namespace Analysis {
class KeptSpectrum;
}

// Makes the bar plot readable: the readout of the bar under the pointer or the keyboard cursor
// (tooltip, highlight, accessible description), the fs/2 and fs marks and the analogue signal, and
// the plot's context menu with its image export. The retained lines of the plot are never touched.
class PlotReader : public QObject {
    Q_OBJECT

public:
    struct Hooks {
        std::function<void(const QString& text)> warn;           // a message box
        std::function<QString(const FileRequest& request)> fileName;  // a file dialog
        std::function<QString()> resultDirectory;  // where save dialogs open
    };

    PlotReader(PlotSurface* surface, NumberText::NumberSettings settings, Hooks hooks);

    // After a command drew values[0..count-1] of the state's results on the plot.
    void plotDrawn(PlotDescription::Mode mode, const MainState& state, std::int16_t count);
    // The plot no longer shows what was described: nothing to read, no overlays.
    void forget();
    // The spectrum the views of Frequency Domain plots show more of (spectrum_viewer.h).
    void setKeptSpectrum(Analysis::KeptSpectrum* spectrum);
    SpectrumViewer* spectrumViewer() const { return views_; }
    // Entries of the window's own at the end of the plot's context menu, after a separator.
    void appendMenuEntries(const std::function<void(QMenu& menu)>& add);

    const std::optional<PlotDescription::Description>& description() const { return plot_; }
    std::optional<int> cursorBar() const { return cursor_; }
    // What the plot shows on top of its bars; with or without the highlighted bars.
    PlotOverlayScene scene(bool withHighlights) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void hoverAt(const QPoint& position);
    void setHover(std::optional<int> bar);
    bool moveCursor(int key);
    void setCursor(std::optional<int> bar);
    void showTip(int bar);
    std::string readoutText(int bar) const;
    void refreshView();
    QRect barRect(int bar) const;  // in the surface's pixels
    PlotSurface::Line barLine(int bar) const;
    void refreshMarks();
    void refreshAnalogue();
    void refreshActions();
    void showMenu(const QPoint& globalPosition);
    void copyImage();
    void saveImage();

    PlotSurface* surface_;
    NumberText::NumberSettings settings_;
    Hooks hooks_;

    std::optional<PlotDescription::Description> plot_;
    PlotDescription::Mode lastMode_ = PlotDescription::Mode::time;
    PlotOverlays::CurveCache curveCache_;  // the analogue signal's values of the last curve
    TermArray terms_{};
    std::int16_t termCount_ = 0;
    std::optional<int> hover_;
    std::optional<int> cursor_;
    std::vector<PlotOverlayScene::Mark> marks_;
    std::optional<std::vector<QPolygonF>> analogue_;  // computed once per drawn plot, when asked for
    QPixmap analogueLayer_;                           // the same, painted once for the screen

    QMenu* menu_;
    QAction* showMarks_;
    QAction* showAnalogue_;
    SpectrumViewer* views_;
    QAction* copyImage_;
    QAction* saveImage_;
};
