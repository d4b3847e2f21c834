#pragma once

#include <QObject>
#include <QPoint>
#include <QString>
#include <functional>

#include "plot/plot_description.h"
#include "window/files/file_dialogs.h"
#include "window/plot/plot_image.h"

class QAction;
class QMenu;
class PlotSurface;

// A new entry of menu before `before` (at the end for none), named for the tests and the
// accessibility tree; a choice is checkable.
QAction* addPlotMenuEntry(QMenu* menu, const QString& text, const char* objectName, QAction* before = nullptr);
QAction* addPlotMenuChoice(QMenu* menu, const QString& text, const char* objectName, bool checked,
                           QAction* before = nullptr);

// The plot's context menu, opened by a right click or the Menu key on the plot: the overlays'
// choices "Show fs/2 and fs marks", "Show analogue signal", "Show Scales" and "Show Continuous
// Spectrum" (off at start, kept for the session), the spectrum views' entries, and the image
// export: "Copy Image" (also Ctrl+C on the focused plot) and "Save Image As…" (PNG, SVG or PDF),
// each with a line above the plot that says what it shows.
class PlotMenu : public QObject {
    Q_OBJECT

public:
    struct Hooks {
        std::function<void(const QString& text)> warn;                // a message box
        std::function<QString(const FileRequest& request)> fileName;  // a file dialog
        std::function<QString()> resultDirectory;                     // where save dialogs open
    };

    // menuPlace gives where a menu opened from the keyboard stands, in the surface's pixels;
    // caption what the images' line above the plot says.
    PlotMenu(PlotSurface* surface, Hooks hooks, std::function<QPoint()> menuPlace,
             std::function<PlotImage::Caption()> caption, QObject* parent);

    QMenu* menu() const { return menu_; }
    // An entry at the end of the menu.
    QAction* addEntry(const QString& text, const char* objectName) { return addPlotMenuEntry(menu_, text, objectName); }
    QAction* showMarks() const { return showMarks_; }
    QAction* showAnalogue() const { return showAnalogue_; }
    QAction* showScales() const { return showScales_; }
    // Usable on Frequency Domain plots only (PlotState enables it).
    QAction* showContinuous() const { return showContinuous_; }
    // The spectrum views' entries stand before this one, between the overlays and the images.
    QAction* viewsPlace() const { return viewsPlace_; }

    // Whether the plot shows anything worth an image (a plot that shows nothing has none), and
    // what it shows, for the name a save dialog suggests.
    void setImage(bool worthTaking, PlotDescription::Mode mode);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void copyImage();
    void saveImage();

    PlotSurface* surface_;
    Hooks hooks_;
    std::function<QPoint()> menuPlace_;
    std::function<PlotImage::Caption()> caption_;
    PlotDescription::Mode mode_ = PlotDescription::Mode::time;
    QMenu* menu_;
    QAction* showMarks_;
    QAction* showAnalogue_;
    QAction* showScales_;
    QAction* showContinuous_;
    QAction* viewsPlace_;
    QAction* copyImage_;
    QAction* saveImage_;
};
