/*
 * Holds the description of the drawn plot and derives from it what the surface shows besides the
 * bars: marks, analogue curve, spectrum view, continuous line, scales and range text. plotDrawn()
 * replaces the description and rebuilds it all, while menu, view and zoom changes rebuild the
 * parts they affect. The show methods hand the surface whole values, empty ones when there is no
 * plot or the choice is off, so no old overlay stays behind. The readout calls back for a bar's
 * line and text, which need a plot to be present.
 */
#include "window/plot/plot_state.h"

#include <QAction>
#include <QMenu>
#include <QTimer>
#include <cmath>
#include <new>

#include "analysis/kept_spectrum.h"
#include "plot/continuous_curve.h"
#include "plot/plot_geometry.h"
#include "plot/plot_scales.h"
#include "results/print_out.h"
#include "window/plot/plot_surface.h"
#include "window/plot/plot_zoom_control.h"
#include "window/plot/spectrum_viewer.h"

namespace {

constexpr int kMarkGapPixels = 6;  // marks closer than this are thinned

}  // namespace

// warn_ takes a copy because hooks is moved whole into the menu. Members are initialised in the
// order the class declares them, so warn_ must be declared before menu_, and menu_ and settings_
// before views_, which uses both.
PlotState::PlotState(PlotSurface* surface, NumberText::NumberSettings settings, Hooks hooks)
    : QObject(surface),
      surface_(surface),
      settings_(std::move(settings)),
      warn_(hooks.warn),
      readout_(new PlotReadout(surface, *this, this)),
      menu_(new PlotMenu(
          surface, std::move(hooks), [this] { return readout_->menuPlace(); }, [this] { return imageCaption(); },
          this)),
      views_(new SpectrumViewer(menu_->menu(), menu_->viewsPlace(), settings_, this)),
      zoom_(new PlotZoomControl(
          surface, [this] { return plot(); },
          [this]() -> std::optional<double> {
              const auto bar = readout_->cursorBar();
              return bar && plot_ ? std::optional<double>(plot_->layout.barX(*bar)) : std::nullopt;
          },
          this))
{
    connect(menu_->showMarks(), &QAction::toggled, this, &PlotState::showMarks);
    connect(menu_->showAnalogue(), &QAction::toggled, this, [this] {
        showAnalogue();
        tellLeftOut();
    });
    connect(views_, &SpectrumViewer::changed, this, &PlotState::showView);
    connect(menu_->showScales(), &QAction::toggled, this, &PlotState::showScales);
    connect(menu_->showContinuous(), &QAction::toggled, this, &PlotState::showContinuous);
    connect(zoom_, &PlotZoomControl::changed, this, &PlotState::showZoom);
    // The zoomed view follows the cursor while the readout is still in setCursor(), before it
    // places the tooltip.
    connect(readout_, &PlotReadout::cursorMoved, this, [this](int bar) {
        if (plot_) zoom_->reveal(plot_->layout.barX(bar));
    });
    connect(menu_->menu(), &QMenu::aboutToShow, this, &PlotState::enableImage);
}

void PlotState::plotDrawn(PlotDescription::Mode mode, const MainState& state, std::int16_t count)
{
    // Clears the readout's bar numbers before a new plot arrives in which they might not exist.
    forget();
    const Sequence& values = mode == PlotDescription::Mode::time ? state.sampleArray : state.dftArray;
    plot_ = PlotDescription::describe(mode, values, count, state.noOfSample, state.samplingFrequency, settings_,
                                      surface_->innerWidth(), surface_->innerHeight());
    lastMode_ = mode;
    // The terms and samples are kept for later redraws from the menu or a zoom, which get no
    // MainState.
    terms_ = Terms::termsOf(state.inputArray, state.inputTerm);
    samples_ = state.sampleArray;
    // The zoom control asks for the plot through its callback, so plot_ must be set by now. The
    // surface gets the zoom before the overlays are built, because their spacing comes from the
    // surface's mapping.
    zoom_->setPlot();
    surface_->setZoom(zoom_->zoom());
    showMarks();
    showAnalogue();
    // This also brings the continuous line, the scales and the readout up to date.
    showView();
    enableImage();
    tellLeftOut();
}

void PlotState::forget()
{
    // The plot goes first, so that whatever asks for it during the clearing finds none. The terms,
    // the samples, the kept spectrum and lastMode_ stay.
    plot_.reset();
    readout_->forget();
    surface_->setMarks({});
    surface_->setAnalogue({});
    surface_->setSpectrumView(views_->refresh(nullptr));
    zoom_->setPlot();
    surface_->setZoom(std::nullopt);
    surface_->setContinuous({});
    surface_->setScales({});
    surface_->setRange(QString());
    enableImage();
}

void PlotState::setKeptSpectrum(Analysis::KeptSpectrum* spectrum)
{
    // Only the pointer is kept and later redraws read through it, so the spectrum must live until
    // another is set. Null leaves out the continuous line and makes the peak of the scales 0.
    keptSpectrum_ = spectrum;
    views_->setSpectrum(spectrum);
    showView();
}

// Needs a plot and a bar within its values; neither is checked. Vertical places count down from
// the top: with half() at 2000, a barHeight() of 500 gives a top of 1500, above the axis. That is
// the proposal to barTop(), whose answer is the one used and may not be finite.
PlotLine PlotState::barLine(int bar) const
{
    const Draw::BarLayout& layout = plot_->layout;
    const auto x = static_cast<float>(layout.barX(bar));
    const double value = plot_->values[static_cast<std::size_t>(bar)];
    const double top = views_->barTop(bar, layout.half() - layout.barHeight(value));
    return {x, static_cast<float>(layout.half()), x, static_cast<float>(top), PlotGeometry::kPenWidth};
}

std::string PlotState::readoutText(int bar) const
{
    return PlotDescription::readout(*plot_, bar, settings_) + views_->readoutAddition(*plot_, bar);
}

PlotImage::Caption PlotState::imageCaption() const
{
    ImageCaption::Subject subject;
    if (plot_) {
        subject.mode = plot_->mode;
        subject.noOfSample = plot_->noOfSample;
        subject.samplingFrequency = plot_->samplingFrequency;
    }
    // The equation as its box shows the terms the plot was drawn from.
    subject.equation = printOut::printEquation(terms_, settings_);
    subject.view = views_->view();
    subject.windowFunction = views_->windowFunction();
    return {std::move(subject), settings_};
}

void PlotState::showMarks()
{
    std::vector<PlotScene::Mark> marks;
    if (plot_ && menu_->showMarks()->isChecked()) {
        // The gap is in pixels on screen, so it is converted at the current zoom and the marks are
        // chosen anew after each zoom.
        const double gap = surface_->mapping().widthTwips(kMarkGapPixels);
        for (const PlotOverlays::Mark& mark : PlotOverlays::aliasingMarks(*plot_, gap)) {
            marks.push_back({mark.x, QString::fromStdString(mark.caption)});
        }
    }
    surface_->setMarks(std::move(marks));
}

void PlotState::showAnalogue(Density density)
{
    if (!plot_ || !menu_->showAnalogue()->isChecked()) {
        surface_->setAnalogue({});
        return;
    }
    const double wanted = analoguePixelTwips();
    // The points in view of the spacing shown so far are those the curve's cache holds.
    const bool keptFirst = density == Density::keptFirst && analogueTwips_ > wanted;
    analogueTwips_ = keptFirst ? analogueTwips_ : wanted;
    // Several zoom steps before the timer fires share one finer redraw, made for the zoom in force
    // by then. That redraw checks the plot and the menu choice again, as either may have changed.
    if (keptFirst && !finerAnalogueDue_) {
        finerAnalogueDue_ = true;
        QTimer::singleShot(0, this, [this] {
            finerAnalogueDue_ = false;
            showAnalogue();
        });
    }
    try {
        // Zoomed, the curve is worked out for the bars in view only.
        const PlotDescription::Description shown = PlotZoom::inView(*plot_, zoom_->frame(), zoom_->view());
        surface_->setAnalogue(PlotOverlays::analogueSignal(shown, terms_, analogueTwips_, &curveCache_));
    } catch (const std::bad_alloc&) {
        // The plot goes on without the curve; the next plot, or the choice made again, tries anew.
        surface_->setAnalogue({});
        // Only noted here; tellLeftOut() warns once the caller has finished updating the surface.
        analogueLeftOut_ = true;
    }
}

double PlotState::analoguePixelTwips() const
{
    const PlotMapping mapping = surface_->mapping();
    const double pixel = mapping.widthTwips(1.0);
    if (!mapping.zoom()) {
        return pixel;
    }
    // Zoomed, a power of two points a step, at most a point a pixel: the points of one view are
    // among those of the views further in, and of the same view panned, which the curve's cache
    // then keeps; only where the points grow twice as dense are the new half computed.
    const double step = std::abs(static_cast<double>(plot_->layout.step));
    // With a step of 120 twips and a pixel of 7, 120 / 7 is about 17.1, rounded down to 16 points
    // a step, 7.5 twips apart. At a pixel of 3.5 it is 32 points, 3.75 apart, and every other one
    // is already known. The lower limit of 1 keeps at least one point a step when a step is
    // narrower than a pixel.
    return step / std::exp2(std::floor(std::log2(std::max(1.0, step / pixel))));
}

void PlotState::showView()
{
    // The viewer is refreshed before the rest, since the continuous line, the scales and the
    // readout all ask it about the view.
    surface_->setSpectrumView(views_->refresh(plot()));
    showContinuous();
    showScales();
    readout_->refresh();
}

void PlotState::showZoom()
{
    // The surface's zoom is set first because everything below measures through its mapping; the
    // readout comes last, to find the bar under the pointer at its new place.
    surface_->setZoom(zoom_->zoom());
    showMarks();
    showAnalogue(Density::keptFirst);
    tellLeftOut();
    showContinuous();
    showScales();
    readout_->placesChanged();
}

void PlotState::showContinuous()
{
    surface_->setContinuous(continuousLines());
}

PlotScene::ContinuousSpectrum PlotState::continuousLines()
{
    // The order of the tests matters: the plot and the kept spectrum are known to exist before
    // they are read.
    const bool shown = plot_ && plot_->mode == PlotDescription::Mode::frequency &&
                       menu_->showContinuous()->isChecked() && keptSpectrum_ != nullptr &&
                       keptSpectrum_->plain() != nullptr && views_->view() != SpectrumViews::View::phase;
    if (!shown) {
        return {};
    }
    // The line is a magnitude: on the Magnitude view's scale or in dB; the Phase view has no place for it.
    const auto level = views_->view() == SpectrumViews::View::decibels ? ContinuousCurve::Level::decibels
                                                                       : ContinuousCurve::Level::magnitude;
    return continuous_.lines({*plot_, zoom_->frame(), zoom_->view(), samples_, views_->windowFunction(), level,
                              keptSpectrum_->peak(), surface_->mapping().screenTwips(1.0)});
}

void PlotState::showScales()
{
    PlotScene::Scales scales;
    if (plot_ && menu_->showScales()->isChecked()) {
        const PlotMapping mapping = surface_->mapping();
        const PlotZoom::Frame& frame = zoom_->frame();
        for (const ScaleTicks::Tick& tick :
             PlotScales::horizontalTicks(*plot_, frame, zoom_->view(), mapping.screenTwips(1.0), settings_)) {
            scales.horizontal.push_back({tick.position, QString::fromStdString(tick.caption)});
        }
        const bool spectrum = plot_->mode == PlotDescription::Mode::frequency;
        // The chosen spectrum view counts for Frequency Domain plots only: with decibels still
        // selected, a time plot keeps its scale of values.
        const SpectrumViews::View view = spectrum ? views_->view() : SpectrumViews::View::magnitude;
        const PlotScales::Vertical vertical = view == SpectrumViews::View::decibels ? PlotScales::Vertical::decibels
                                              : view == SpectrumViews::View::phase  ? PlotScales::Vertical::degrees
                                                                                   : PlotScales::Vertical::values;
        const double peak = keptSpectrum_ != nullptr ? keptSpectrum_->peak() : 0.0;
        // Magnitudes and levels stand above the axis only: the scale of a spectrum stops there.
        const bool aboveOnly = spectrum && view != SpectrumViews::View::phase;
        for (const ScaleTicks::Tick& tick :
             PlotScales::verticalTicks(*plot_, vertical, peak, mapping.heightTwips(1.0), settings_)) {
            // Places count down from the top, so those up to half() are on or above the axis.
            if (!aboveOnly || tick.position <= plot_->layout.half()) {
                scales.vertical.push_back({tick.position, QString::fromStdString(tick.caption)});
            }
        }
        scales.axis = plot_->layout.half();
        scales.frameLeft = frame.left;
        scales.frameRight = frame.right;
        scales.captionsBelowAxis = aboveOnly;
    }
    surface_->setScales(std::move(scales));
    // The range text does not depend on the scales being switched on.
    surface_->setRange(plot_ ? QString::fromStdString(PlotScales::rangeCaption(*plot_, zoom_->frame(), zoom_->view(),
                                                                               settings_))
                             : QString());
}

void PlotState::enableImage()
{
    // A plot that shows nothing has no image worth taking.
    menu_->setImage(!surface_->lines().empty() && plot_ && plot_->barCount > 0, lastMode_);
    menu_->showContinuous()->setEnabled(plot_ && plot_->mode == PlotDescription::Mode::frequency);
}

void PlotState::tellLeftOut()
{
    if (analogueLeftOut_ && !analogueLeftOutTold_) {
        // Set before the warning, since a message box runs its own event loop and this method
        // could be entered again meanwhile. Later failures clear the note without another message.
        analogueLeftOutTold_ = true;
        warn_(QStringLiteral(
            "There was not enough memory to draw the analogue signal; the plot is shown without it."));
    }
    analogueLeftOut_ = false;
}
