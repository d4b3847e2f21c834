#include "window/plot/spectrum_viewer.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <algorithm>
#include <cmath>
#include <limits>

#include "plot/plot_geometry.h"
#include "window/plot/plot_surface.h"
#include "window/plot/twips.h"

namespace {

using SpectrumViews::View;
using WindowFunctions::WindowFunction;

constexpr View kViews[] = {View::magnitude, View::decibels, View::phase};
constexpr WindowFunction kWindowFunctions[] = {WindowFunction::none, WindowFunction::hann, WindowFunction::hamming,
                                               WindowFunction::blackman};

}  // namespace

SpectrumViewer::SpectrumViewer(QMenu* menu, PlotSurface* surface, NumberText::NumberSettings settings,
                               QObject* parent)
    : QObject(parent), surface_(surface), settings_(std::move(settings))
{
    auto* views = new QActionGroup(this);
    const char* viewNames[] = {"mnuPlotMagnitude", "mnuPlotDecibels", "mnuPlotPhase"};
    const QString viewTexts[] = {QStringLiteral("Magnitude"), QStringLiteral("Magnitude in dB"),
                                 QStringLiteral("Phase")};
    for (std::size_t i = 0; i < viewEntries_.size(); ++i) {
        viewEntries_[i] = addChoice(menu, viewTexts[i], viewNames[i], i == 0);
        views->addAction(viewEntries_[i]);
        const View view = kViews[i];
        connect(viewEntries_[i], &QAction::triggered, this, [this, view] {
            view_ = view;
            emit changed();
        });
    }
    windowFunctionMenu_ = menu->addMenu(QStringLiteral("Compare with Window"));
    windowFunctionMenu_->setObjectName(QStringLiteral("mnuPlotWindow"));
    auto* windowFunctions = new QActionGroup(this);
    for (std::size_t i = 0; i < windowFunctionEntries_.size(); ++i) {
        const WindowFunction function = kWindowFunctions[i];
        const QString name = QString::fromLatin1(WindowFunctions::nameOf(function));
        windowFunctionEntries_[i] =
            addChoice(windowFunctionMenu_, name, ("mnuPlotWindow" + name).toLatin1().constData(), i == 0);
        windowFunctions->addAction(windowFunctionEntries_[i]);
        connect(windowFunctionEntries_[i], &QAction::triggered, this, [this, function] {
            windowFunction_ = function;
            emit changed();
        });
    }
    refresh(nullptr);
}

QAction* SpectrumViewer::addChoice(QMenu* menu, const QString& text, const char* name, bool checked)
{
    QAction* entry = menu->addAction(text);
    entry->setObjectName(QString::fromLatin1(name));
    entry->setCheckable(true);
    entry->setChecked(checked);
    return entry;
}

const Spectrum::Parts* SpectrumViewer::windowedSpectrum()
{
    return spectrum_ != nullptr ? spectrum_->windowed(windowFunction_) : nullptr;
}

void SpectrumViewer::refresh(const PlotDescription::Description* plot)
{
    barTops_.clear();
    guides_.clear();
    windowMarks_.clear();
    windowOutline_.clear();
    const bool spectrumPlot = plot != nullptr && plot->mode == PlotDescription::Mode::frequency &&
                              spectrum_ != nullptr && spectrum_->plain() != nullptr;
    for (QAction* entry : viewEntries_) entry->setEnabled(spectrumPlot);
    windowFunctionMenu_->setEnabled(spectrumPlot);
    if (!spectrumPlot) {
        surface_->clearViewLines();
        return;
    }
    const SpectrumViews::Scene scene =
        SpectrumViews::scene(*plot, view_, *spectrum_->plain(), windowedSpectrum());
    const double dpiX = surface_->logicalDpiX();
    const double dpiY = surface_->logicalDpiY();
    const Draw::BarLayout& layout = plot->layout;
    barTops_ = scene.barTops;
    if (barTops_.empty()) {
        surface_->clearViewLines();
    } else {
        std::vector<PlotSurface::Line> lines;
        lines.reserve(barTops_.size());
        const auto half = static_cast<float>(layout.half());
        for (int j = 0; j < static_cast<int>(barTops_.size()); ++j) {
            const auto& top = barTops_[static_cast<std::size_t>(j)];
            if (layout.isDrawn(j) && top) {
                const auto x = static_cast<float>(layout.barX(j));
                lines.push_back({x, half, x, static_cast<float>(*top), PlotGeometry::kPenWidth});
            }
        }
        surface_->setViewLines(std::move(lines));
    }
    for (const SpectrumViews::Guide& guide : scene.guides) {
        guides_.push_back({twipsToPixels(guide.y, dpiY), QString::fromStdString(guide.caption)});
    }
    // At least a pixel and a half wide, so that a mark shows where the bars stand close together.
    const double halfWidth = std::max(0.75, twipsToPixels(scene.windowHalfWidth, dpiX));
    // Magnitudes and levels are joined into an outline; phases, which jump by whole turns, are not.
    const bool outlined = view_ != View::phase;
    QPolygonF run;
    const auto endRun = [&] {
        if (run.size() > 1) windowOutline_.push_back(run);
        run.clear();
    };
    for (int j = 0; j < static_cast<int>(scene.windowLevels.size()); ++j) {
        const auto& level = scene.windowLevels[static_cast<std::size_t>(j)];
        const double x = twipsToPixels(layout.barX(j), dpiX);
        if (!level || !layout.isDrawn(j) || x + halfWidth < 0.0) {
            endRun();
            continue;
        }
        const double y = twipsToPixels(*level, dpiY);
        windowMarks_.emplace_back(x - halfWidth, y, x + halfWidth, y);
        if (outlined) run << QPointF(x, y);
    }
    endRun();
}

double SpectrumViewer::barTop(int bar, double drawnTop) const
{
    if (barTops_.empty()) {
        return drawnTop;
    }
    if (bar < 0 || bar >= static_cast<int>(barTops_.size()) || !barTops_[static_cast<std::size_t>(bar)]) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    return *barTops_[static_cast<std::size_t>(bar)];
}

std::string SpectrumViewer::readoutAddition(const PlotDescription::Description& plot, int bar)
{
    if (spectrum_ == nullptr || spectrum_->plain() == nullptr) {
        return {};
    }
    return SpectrumViews::readoutAddition(plot, bar, *spectrum_->plain(), windowFunction_, windowedSpectrum(),
                                          settings_);
}

void SpectrumViewer::addTo(PlotOverlayScene& scene) const
{
    scene.guides = guides_;
    scene.windowMarks = windowMarks_;
    scene.windowOutline = windowOutline_;
}
