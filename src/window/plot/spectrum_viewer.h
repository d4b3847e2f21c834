#pragma once

#include <QObject>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "analysis/kept_spectrum.h"
#include "numbers/number_text.h"
#include "plot/plot_description.h"
#include "plot/spectrum_views.h"
#include "window/plot/plot_scene.h"

class QAction;
class QMenu;

// The spectrum views of the plot: the entries "Magnitude", "Magnitude in dB", "Phase" and the
// submenu "Compare with Window" in the plot's context menu (Magnitude and None at start, kept for
// the session, usable on Frequency Domain plots only), and what the chosen view shows: its bars
// in place of the drawn ones, its level lines and the window function's spectrum, worked out
// once per plot and choice.
class SpectrumViewer : public QObject {
    Q_OBJECT

public:
    // The entries go into menu before `before`.
    SpectrumViewer(QMenu* menu, QAction* before, NumberText::NumberSettings settings, QObject* parent);

    // The spectrum of the commands; nothing shows without one.
    void setSpectrum(Analysis::KeptSpectrum* spectrum) { spectrum_ = spectrum; }

    SpectrumViews::View view() const { return view_; }
    WindowFunctions::WindowFunction windowFunction() const { return windowFunction_; }
    // The spectrum of the chosen window function, worked out when first asked for; nothing for none.
    const Spectrum::Parts* windowedSpectrum();

    // The plot now shown, or none: the entries' state follows it; what the chosen view shows of it
    // (nothing on a Time Domain plot or without a spectrum).
    PlotScene::SpectrumView refresh(const PlotDescription::Description* plot);
    // The top of a bar's line as the view shows it (NaN where it shows none), given its drawn top.
    double barTop(int bar, double drawnTop) const;
    // What the views add to a spectrum bar's readout.
    std::string readoutAddition(const PlotDescription::Description& plot, int bar);

signals:
    void changed();

private:
    void enableEntries(bool enabled);

    NumberText::NumberSettings settings_;
    Analysis::KeptSpectrum* spectrum_ = nullptr;
    SpectrumViews::View view_ = SpectrumViews::View::magnitude;
    WindowFunctions::WindowFunction windowFunction_ = WindowFunctions::WindowFunction::none;
    std::array<QAction*, 3> viewEntries_{};
    std::array<QAction*, 4> windowFunctionEntries_{};
    QMenu* windowFunctionMenu_;

    std::vector<std::optional<double>> barTops_;  // twips; empty in the magnitude view
};
