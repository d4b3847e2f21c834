#include "window/plot/plot_state.h"

#include <QAction>
#include <QMenu>
#include <new>

#include "plot/plot_geometry.h"
#include "results/print_out.h"
#include "window/plot/plot_surface.h"
#include "window/plot/spectrum_viewer.h"

namespace {

constexpr int kMarkGapPixels = 6;  // marks closer than this are thinned

}  // namespace

PlotState::PlotState(PlotSurface* surface, NumberText::NumberSettings settings, Hooks hooks)
    : QObject(surface),
      surface_(surface),
      settings_(std::move(settings)),
      warn_(hooks.warn),
      readout_(new PlotReadout(surface, *this, this)),
      menu_(new PlotMenu(
          surface, std::move(hooks), [this] { return readout_->menuPlace(); }, [this] { return imageCaption(); },
          this)),
      views_(new SpectrumViewer(menu_->menu(), menu_->viewsPlace(), settings_, this))
{
    connect(menu_->showMarks(), &QAction::toggled, this, &PlotState::showMarks);
    connect(menu_->showAnalogue(), &QAction::toggled, this, [this] {
        showAnalogue();
        tellLeftOut();
    });
    connect(views_, &SpectrumViewer::changed, this, &PlotState::showView);
    connect(menu_->menu(), &QMenu::aboutToShow, this, &PlotState::enableImage);
}

void PlotState::plotDrawn(PlotDescription::Mode mode, const MainState& state, std::int16_t count)
{
    forget();
    const Sequence& values = mode == PlotDescription::Mode::time ? state.sampleArray : state.dftArray;
    plot_ = PlotDescription::describe(mode, values, count, state.noOfSample, state.samplingFrequency, settings_,
                                      surface_->innerWidth(), surface_->innerHeight());
    lastMode_ = mode;
    terms_ = Terms::termsOf(state.inputArray, state.inputTerm);
    showMarks();
    showAnalogue();
    showView();
    enableImage();
    tellLeftOut();
}

void PlotState::forget()
{
    plot_.reset();
    readout_->forget();
    surface_->setMarks({});
    surface_->setAnalogue({});
    surface_->setSpectrumView(views_->refresh(nullptr));
    enableImage();
}

void PlotState::setKeptSpectrum(Analysis::KeptSpectrum* spectrum)
{
    views_->setSpectrum(spectrum);
    showView();
}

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
        const double gap = surface_->mapping().widthTwips(kMarkGapPixels);
        for (const PlotOverlays::Mark& mark : PlotOverlays::aliasingMarks(*plot_, gap)) {
            marks.push_back({mark.x, QString::fromStdString(mark.caption)});
        }
    }
    surface_->setMarks(std::move(marks));
}

void PlotState::showAnalogue()
{
    if (!plot_ || !menu_->showAnalogue()->isChecked()) {
        surface_->setAnalogue({});
        return;
    }
    try {
        surface_->setAnalogue(
            PlotOverlays::analogueSignal(*plot_, terms_, surface_->mapping().widthTwips(1.0), &curveCache_));
    } catch (const std::bad_alloc&) {
        // The plot goes on without the curve; the next plot, or the choice made again, tries anew.
        surface_->setAnalogue({});
        analogueLeftOut_ = true;
    }
}

void PlotState::showView()
{
    surface_->setSpectrumView(views_->refresh(plot()));
    readout_->refresh();
}

void PlotState::enableImage()
{
    // A plot that shows nothing has no image worth taking.
    menu_->setImage(!surface_->lines().empty() && plot_ && plot_->barCount > 0, lastMode_);
}

void PlotState::tellLeftOut()
{
    if (analogueLeftOut_ && !analogueLeftOutTold_) {
        analogueLeftOutTold_ = true;
        warn_(QStringLiteral(
            "There was not enough memory to draw the analogue signal; the plot is shown without it."));
    }
    analogueLeftOut_ = false;
}
