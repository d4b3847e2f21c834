#pragma once

#include <QObject>
#include <QString>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "analysis/kept_spectrum.h"
#include "numbers/number_text.h"
#include "plot/plot_description.h"
#include "plot/spectrum_views.h"
#include "window/plot/plot_painting.h"

class QAction;
class QMenu;
class PlotSurface;

// The spectrum views of the plot: the entries "Magnitude", "Magnitude in dB", "Phase" and the
// submenu "Compare with Window" in the plot's context menu (Magnitude and None at start, kept for
// the session, usable on Frequency Domain plots only), and what the chosen view shows: its bars
// in place of the drawn ones, its level lines and the window's spectrum, worked out once per
// plot and choice.
class SpectrumViewer : public QObject {
    Q_OBJECT

public:
    SpectrumViewer(QMenu* menu, PlotSurface* surface, NumberText::NumberSettings settings, QObject* parent);

    // The spectrum of the commands; nothing shows without one.
    void setSpectrum(Analysis::KeptSpectrum* spectrum) { spectrum_ = spectrum; }

    SpectrumViews::View view() const { return view_; }
    WindowFunctions::WindowFunction windowFunction() const { return windowFunction_; }
    // The spectrum of the chosen window function, worked out when first asked for; nothing for none.
    const Spectrum::Parts* windowedSpectrum();

    // The plot now shown, or none: the entries' state and what the view shows follow it.
    void refresh(const PlotDescription::Description* plot);
    // The top of a bar's line as the view shows it (NaN where it shows none), given its drawn top.
    double barTop(int bar, double drawnTop) const;
    // What the views add to a spectrum bar's readout.
    std::string readoutAddition(const PlotDescription::Description& plot, int bar);
    void addTo(PlotOverlayScene& scene) const;

signals:
    void changed();

private:
    QAction* addChoice(QMenu* menu, const QString& text, const char* name, bool checked);

    PlotSurface* surface_;
    NumberText::NumberSettings settings_;
    Analysis::KeptSpectrum* spectrum_ = nullptr;
    SpectrumViews::View view_ = SpectrumViews::View::magnitude;
    WindowFunctions::WindowFunction windowFunction_ = WindowFunctions::WindowFunction::none;
    std::array<QAction*, 3> viewEntries_{};
    std::array<QAction*, 4> windowFunctionEntries_{};
    QMenu* windowFunctionMenu_;

    std::vector<std::optional<double>> barTops_;  // twips; empty in the magnitude view
    std::vector<PlotOverlayScene::Guide> guides_;  // pixels
    std::vector<QLineF> windowMarks_;               // pixels
    std::vector<QPolygonF> windowOutline_;          // pixels
};
