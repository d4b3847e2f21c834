#pragma once

#include <QObject>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "numbers/number_text.h"
#include "plot/plot_description.h"
#include "plot/plot_overlays.h"
#include "signal/main_state.h"
#include "window/plot/continuous_lines.h"
#include "window/plot/plot_menu.h"
#include "window/plot/plot_readout.h"
#include "window/plot/plot_scene.h"

class PlotSurface;
class PlotZoomControl;
class SpectrumViewer;

namespace Analysis {
class KeptSpectrum;
}

// The plot beyond the bars drawn on it: what a command drew (its description and terms) and what
// the overlays and the spectrum view chosen show of it, worked into the scene the surface paints;
// the readout and the context menu follow it. The drawn lines are never touched.
//
// After a command has drawn on the surface it calls plotDrawn; whenever the plot stops showing
// what was described (a refused command, ClearResponse, ClearEquation, a new signal), forget.
// The zoom's range in Hz or s outlasts both: the next plot shows it again where it fits.
class PlotState : public QObject, private PlotReadout::Subject {
    Q_OBJECT

public:
    using Hooks = PlotMenu::Hooks;

    PlotState(PlotSurface* surface, NumberText::NumberSettings settings, Hooks hooks);

    // After a command drew values[0..count-1] of the state's results on the plot.
    void plotDrawn(PlotDescription::Mode mode, const MainState& state, std::int16_t count);
    // The plot no longer shows what was described: nothing to read, no overlays.
    void forget();
    // The spectrum the views of Frequency Domain plots show more of (spectrum_viewer.h).
    void setKeptSpectrum(Analysis::KeptSpectrum* spectrum);

    const std::optional<PlotDescription::Description>& description() const { return plot_; }
    SpectrumViewer* spectrumViewer() const { return views_; }
    PlotReadout* readout() const { return readout_; }
    PlotMenu* menu() const { return menu_; }
    PlotZoomControl* zoom() const { return zoom_; }

private:
    const PlotDescription::Description* plot() const override { return plot_ ? &*plot_ : nullptr; }
    PlotLine barLine(int bar) const override;
    std::string readoutText(int bar) const override;

    // What the images' line above the plot says of the plot shown.
    PlotImage::Caption imageCaption() const;
    void showMarks();
    // The analogue signal at a point a pixel. A zoom in that would make its points twice as dense
    // shows the points it already has at once and the finer ones when the window is idle again, so
    // that the zoom's repaint never waits for them.
    enum class Density { full, keptFirst };
    void showAnalogue(Density density = Density::full);
    // The width of a pixel, in the plot's twips, that the analogue signal's points are spaced by.
    double analoguePixelTwips() const;
    void showView();
    // What follows the zoom when it changes: everything placed in pixels or thinned by them.
    void showZoom();
    // The continuous spectrum beneath a Frequency Domain plot's bars, on the view's scale.
    void showContinuous();
    PlotScene::ContinuousSpectrum continuousLines();
    void showScales();
    void enableImage();
    // Once a session: the analogue signal was left out for want of memory.
    void tellLeftOut();

    PlotSurface* surface_;
    NumberText::NumberSettings settings_;
    std::function<void(const QString& text)> warn_;
    PlotReadout* readout_;
    PlotMenu* menu_;
    SpectrumViewer* views_;
    PlotZoomControl* zoom_;
    Analysis::KeptSpectrum* keptSpectrum_ = nullptr;

    std::optional<PlotDescription::Description> plot_;
    PlotDescription::Mode lastMode_ = PlotDescription::Mode::time;
    Terms::TermList terms_;  // of the drawn plot, for the analogue signal
    Sequence samples_{};     // x[n] of the plot's command, whose transform the continuous spectrum is
    ContinuousLines continuous_;
    PlotOverlays::CurveCache curveCache_;  // the analogue signal's values of the last curve
    double analogueTwips_ = 0.0;           // the spacing of the shown curve's points
    bool finerAnalogueDue_ = false;
    bool analogueLeftOut_ = false;         // since the last time it was told
    bool analogueLeftOutTold_ = false;
};
