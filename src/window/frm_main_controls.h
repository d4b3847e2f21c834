#pragma once

#include <QtGlobal>
#include <array>

#include "plot/plot_geometry.h"

class QAction;
class QButtonGroup;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QWidget;
class PlotSurface;

// The controls that the commands read and write.
struct MainControls {
    QPlainTextEdit* txtEquation = nullptr;
    QPushButton* cmdAdd = nullptr;
    std::array<QRadioButton*, 3> optFunction{};  // COS, SIN, DC
    QLineEdit* txtNoOfSample = nullptr;
    QLineEdit* txtMagnitude = nullptr;
    QPushButton* cmdTimeDomain = nullptr;
    QPushButton* cmdFrequencyDomain = nullptr;
    QLineEdit* txtSamplingFrequency = nullptr;
    QLineEdit* txtPeriod = nullptr;
    QPlainTextEdit* txtResponse = nullptr;
    PlotSurface* picResponse = nullptr;
};

struct MainMenus {
    QMenu* munSample = nullptr;
    std::array<QAction*, 4> mnuSample{};  // Sample1 to Sample4
    QAction* mnuClearEquation = nullptr;
    QAction* mnuClearResponse = nullptr;
    QAction* mnuAbout = nullptr;
};

// The size in twips of the area that holds the controls: the restored client area, widened to
// the controls' right edge.
inline constexpr int kClientWidth = 11400;
inline constexpr int kClientHeight = 10620;
inline constexpr int kControlsWidth = 15256;

// Outer size of picResponse in twips.
inline constexpr int kPlotWidth = PlotGeometry::kOuterWidth;
inline constexpr int kPlotHeight = PlotGeometry::kOuterHeight;

// Puts every control at its place on client, in tab order, with its initial text.
MainControls buildControls(QWidget* client);
MainMenus buildMenus(QMenuBar* bar);
