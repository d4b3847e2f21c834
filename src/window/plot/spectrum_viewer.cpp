/*
 * Offers the spectrum views and the window functions in the plot's menu and works out what the
 * surface shows for them. Choosing an entry stores the choice and emits changed(); it takes effect
 * with the next refresh(), which builds the view from the plot and the kept spectrum and remembers
 * the tops of its bars. barTop() answers from those remembered tops, so it speaks of the last
 * refresh(), while readoutAddition() works from the present spectrum and choices.
 */
#include "window/plot/spectrum_viewer.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <limits>

#include "plot/plot_geometry.h"
#include "window/plot/plot_menu.h"

namespace {

using SpectrumViews::View;
using WindowFunctions::WindowFunction;

// The menu entries are made in this order, and viewNames in the constructor has to match it index
// by index, or an entry gets another view's object name.
constexpr View kViews[] = {View::magnitude, View::decibels, View::phase};
constexpr WindowFunction kWindowFunctions[] = {WindowFunction::none, WindowFunction::hann, WindowFunction::hamming,
                                               WindowFunction::blackman};

// A view's bars, where it has a top for them, from the axis at half the height.
std::vector<PlotLine> viewBars(const std::vector<std::optional<double>>& barTops, const Draw::BarLayout& layout)
{
    std::vector<PlotLine> lines;
    lines.reserve(barTops.size());
    const auto half = static_cast<float>(layout.half());
    for (int j = 0; j < static_cast<int>(barTops.size()); ++j) {
        const auto& top = barTops[static_cast<std::size_t>(j)];
        // Bars without a top are left out, so a line's index is not its bar's number: tops for
        // bars 0 and 2 alone give two lines, the second for bar 2.
        if (layout.isDrawn(j) && top) {
            const auto x = static_cast<float>(layout.barX(j));
            lines.push_back({x, half, x, static_cast<float>(*top), PlotGeometry::kPenWidth});
        }
    }
    return lines;
}

// Converts the captions to QString and keeps the order of the levels.
std::vector<PlotScene::Guide> guides(const std::vector<SpectrumViews::Guide>& levels)
{
    std::vector<PlotScene::Guide> out;
    out.reserve(levels.size());
    for (const SpectrumViews::Guide& guide : levels) {
        out.push_back({guide.y, QString::fromStdString(guide.caption), guide.captionFirst});
    }
    return out;
}

// The window function's level at each drawn bar that has one.
PlotScene::WindowFunctionLevels windowFunctionLevels(const SpectrumViews::Scene& scene, const Draw::BarLayout& layout,
                                                     View view)
{
    PlotScene::WindowFunctionLevels levels;
    levels.halfWidth = scene.windowHalfWidth;
    // Magnitudes and levels are joined into an outline; phases, which jump by whole turns, are not.
    levels.joined = view != View::phase;
    levels.atBars.reserve(scene.windowLevels.size());
    for (int j = 0; j < static_cast<int>(scene.windowLevels.size()); ++j) {
        const auto& level = scene.windowLevels[static_cast<std::size_t>(j)];
        if (level && layout.isDrawn(j)) {
            levels.atBars.push_back(PlotOverlays::Point{static_cast<double>(layout.barX(j)), *level});
        } else {
            // An empty entry holds the place of a bar without a level. The painting ends the
            // outline's run there, where leaving the entry out would join the bars on either side
            // across the gap.
            levels.atBars.emplace_back();
        }
    }
    return levels;
}

}  // namespace

SpectrumViewer::SpectrumViewer(QMenu* menu, QAction* before, NumberText::NumberSettings settings, QObject* parent)
    : QObject(parent), settings_(std::move(settings))
{
    // An action group is exclusive by default, so choosing one entry clears the one chosen before.
    auto* views = new QActionGroup(this);
    const char* viewNames[] = {"mnuPlotMagnitude", "mnuPlotDecibels", "mnuPlotPhase"};
    for (std::size_t i = 0; i < viewEntries_.size(); ++i) {
        const QString text = QString::fromLatin1(SpectrumViews::nameOf(kViews[i]));
        viewEntries_[i] = addPlotMenuChoice(menu, text, viewNames[i], i == 0, before);
        views->addAction(viewEntries_[i]);
        // A copy for the lambda to capture by value, as it runs long after the loop has ended.
        const View view = kViews[i];
        connect(viewEntries_[i], &QAction::triggered, this, [this, view] {
            view_ = view;
            emit changed();
        });
    }
    windowFunctionMenu_ = new QMenu(QStringLiteral("Compare with Window"), menu);
    windowFunctionMenu_->setObjectName(QStringLiteral("mnuPlotWindow"));
    menu->insertMenu(before, windowFunctionMenu_);
    auto* windowFunctions = new QActionGroup(this);
    for (std::size_t i = 0; i < windowFunctionEntries_.size(); ++i) {
        const WindowFunction function = kWindowFunctions[i];
        const QString name = QString::fromLatin1(WindowFunctions::nameOf(function));
        // The byte array behind constData() lives until this statement ends, so the pointer holds
        // during the call and no longer.
        windowFunctionEntries_[i] =
            addPlotMenuChoice(windowFunctionMenu_, name, ("mnuPlotWindow" + name).toLatin1().constData(), i == 0);
        windowFunctions->addAction(windowFunctionEntries_[i]);
        connect(windowFunctionEntries_[i], &QAction::triggered, this, [this, function] {
            windowFunction_ = function;
            emit changed();
        });
    }
    // There is no plot to choose a view for yet; refresh() enables the entries when one comes.
    enableEntries(false);
}

const Spectrum::Parts* SpectrumViewer::windowedSpectrum()
{
    // The parts stay with spectrum_ and are not copied, so the callers here fetch them anew each
    // time and do not keep the pointer.
    return spectrum_ != nullptr ? spectrum_->windowed(windowFunction_) : nullptr;
}

void SpectrumViewer::enableEntries(bool enabled)
{
    // Just the entries change. The view and the window function chosen stay as they are and apply
    // again to the next Frequency Domain plot.
    for (QAction* entry : viewEntries_) entry->setEnabled(enabled);
    windowFunctionMenu_->setEnabled(enabled);
}

PlotScene::SpectrumView SpectrumViewer::refresh(const PlotDescription::Description* plot)
{
    // Cleared before the early return, so that without a spectrum plot barTop() goes back to the
    // drawn tops.
    barTops_.clear();
    // The order of the tests matters: plot and spectrum_ are each checked for null before they are
    // used.
    const bool spectrumPlot = plot != nullptr && plot->mode == PlotDescription::Mode::frequency &&
                              spectrum_ != nullptr && spectrum_->plain() != nullptr;
    enableEntries(spectrumPlot);
    if (!spectrumPlot) {
        // A view without bars makes the surface show the drawn lines again.
        return {};
    }
    const SpectrumViews::Scene scene = SpectrumViews::scene(*plot, view_, *spectrum_->plain(), windowedSpectrum());
    barTops_ = scene.barTops;
    PlotScene::SpectrumView shown;
    // No tops at all means that the view keeps the drawn bars. Storing an empty list in shown.bars
    // would instead hide them, as the surface goes by whether a list is there, not by its length.
    if (!barTops_.empty()) {
        shown.bars = viewBars(barTops_, plot->layout);
    }
    shown.guides = guides(scene.guides);
    shown.windowFunction = windowFunctionLevels(scene, plot->layout, view_);
    // The legend names the window function's marks where it has a spectrum to mark.
    if (!scene.windowLevels.empty()) {
        for (const CaptionLayout::LegendEntry& entry : CaptionLayout::legendEntries(windowFunction_)) {
            shown.legend.push_back({entry.swatch, QString::fromStdString(entry.text)});
        }
    }
    // Left unset otherwise, which makes the surface show its "0" at the axis.
    if (scene.axisCaption) {
        shown.axisCaption = QString::fromStdString(*scene.axisCaption);
    }
    return shown;
}

double SpectrumViewer::barTop(int bar, double drawnTop) const
{
    // The drawn top counts just while the view has no tops of its own.
    if (barTops_.empty()) {
        return drawnTop;
    }
    // With tops for bar 0 but not for bar 1, bar 0 gives its top, while bar 1 and a bar beyond the
    // list both give NaN. NaN compares unequal to everything, so a caller has to test for it with
    // std::isnan or std::isfinite.
    if (bar < 0 || bar >= static_cast<int>(barTops_.size()) || !barTops_[static_cast<std::size_t>(bar)]) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    return *barTops_[static_cast<std::size_t>(bar)];
}

std::string SpectrumViewer::readoutAddition(const PlotDescription::Description& plot, int bar)
{
    // A spectrum may be set and still have no plain parts, so both are tested before plain() is
    // dereferenced below; the readout then gets nothing added.
    if (spectrum_ == nullptr || spectrum_->plain() == nullptr) {
        return {};
    }
    return SpectrumViews::readoutAddition(plot, bar, view_, *spectrum_->plain(), windowFunction_, windowedSpectrum(),
                                          settings_);
}
