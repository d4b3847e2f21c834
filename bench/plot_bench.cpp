// The plot's readout and overlays on the real window, offscreen, at N = 1001 with 1001 terms: a
// repaint with every overlay on and a bar highlighted against the plain plot's, a hover move, the
// Time Domain command with the analogue signal on against off, a repaint in each spectrum view
// with the Hann outline and a bar highlighted, and the switch to the Hann outline against the
// repeated Frequency Domain command; a zoom and a pan (a notch of the wheel each) with their
// repaint, and what the continuous spectrum adds to a repaint and to a zoom. Prints a summary of
// its own.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "bench.h"
#include "typed_table.h"
#include "numbers/number_text.h"
#include "window/frm_main.h"
#include "window/plot/plot_state.h"
#include "window/plot/plot_surface.h"
#include "window/plot/twips.h"

namespace {

// overlays: 0 none, 1 the plot's, 2 the continuous spectrum alone.
std::string zoomLabel(bool timeDomain, bool pan, int overlays)
{
    const char* with[] = {"", " overlays", " line"};
    return std::string(timeDomain ? "time " : "frequency ") + (pan ? "pan" : "zoom") + with[overlays];
}

// 17 twips between bars: about a pixel apart, so that the curve has a thousand-odd points.
constexpr const char* kSpreadFsText = "30";

struct PlotSession {
    std::unique_ptr<QApplication> ownApp;  // only when no other benchmark opened one
    int argc = 1;
    char name[16] = "karvex-bench";
    char* argv[2] = {name, nullptr};
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<frmMain> window;
    QStringList messages;

    PlotSession()
    {
        // One window at a time, as the program has: the command benchmark's window (and its
        // analysis cache) goes first, so that the peak memory stays the program's.
        Bench::closeWindow();
        if (QCoreApplication::instance() == nullptr) {
            ownApp = std::make_unique<QApplication>(argc, argv);
        }
        dir = std::make_unique<QTemporaryDir>();
        window = std::make_unique<frmMain>(NumberText::englishUnitedStates(), dir->path());
        window->setMessageHook([this](QMessageBox::Icon, const QString&, const QString& text) { messages << text; });
        window->showMaximized();
        QCoreApplication::processEvents();
        Bench::typeFullTable(*window, QString::fromLatin1(kSpreadFsText));
    }
    ~PlotSession()
    {
        window.reset();
        ownApp.reset();
    }

    QAbstractButton* button(const QString& n) const { return window->findChild<QAbstractButton*>(n); }
    QAction* entry(const char* n) const { return window->findChild<QAction*>(QLatin1String(n)); }
    PlotSurface* plot() const { return window->findChild<PlotSurface*>(QStringLiteral("picResponse")); }
    PlotState* state() const { return plot()->findChild<PlotState*>(); }

    void command(bool timeDomain) const
    {
        button(timeDomain ? QStringLiteral("cmdTimeDomain") : QStringLiteral("cmdFrequencyDomain"))->click();
    }
    void setOverlays(bool on) const
    {
        entry("mnuPlotMarks")->setChecked(on);
        entry("mnuPlotAnalogue")->setChecked(on);
    }
    // The pointer over a bar, as the window system would report it.
    void hover(int bar) const
    {
        const auto& layout = state()->description()->layout;
        const QPointF at = plot()->contentsRect().topLeft() +
                           QPointF(twipsToPixels(layout.barX(bar), plot()->logicalDpiX()),
                                   twipsToPixels(layout.half(), plot()->logicalDpiY()));
        QMouseEvent move(QEvent::MouseMove, at, plot()->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(plot(), &move);
    }
    // A notch of the wheel over a bar (Shift: a pan), as the window system would report it.
    void wheel(int bar, int delta, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        const auto& layout = state()->description()->layout;
        const QPointF at = plot()->contentsRect().topLeft() + QPointF(plot()->mapping().x(layout.barX(bar)), 100.0);
        QWheelEvent turn(at, plot()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                         Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(plot(), &turn);
    }
    // Zoomed in by notches about bar 400.
    void zoomIn(int notches) const
    {
        for (int i = 0; i < notches; ++i) wheel(400, 120);
        QCoreApplication::processEvents();
    }
    // Back to the whole plot.
    void unzoom() const
    {
        QKeyEvent zero(QEvent::KeyPress, Qt::Key_0, Qt::NoModifier, QStringLiteral("0"));
        QCoreApplication::sendEvent(plot(), &zero);
    }
    void leave() const
    {
        QEvent left(QEvent::Leave);
        QCoreApplication::sendEvent(plot(), &left);
    }
};

PlotSession* session = nullptr;  // torn down by the last benchmark of this file
std::map<std::string, double> seconds;

PlotSession& plotSession()
{
    if (session == nullptr) {
        session = new PlotSession;
    }
    return *session;
}

// Runs body per iteration and keeps the mean wall time under label for the summary.
template <class Body>
void measure(benchmark::State& state, const std::string& label, Body body)
{
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        body();
    }
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    if (state.iterations() > 0) {
        seconds[label] = spent.count() / static_cast<double>(state.iterations());
    }
    if (!plotSession().messages.isEmpty()) {
        state.SkipWithError(plotSession().messages.join(QStringLiteral("; ")).toStdString().c_str());
    }
}

// Arguments: 1 for a Time Domain plot (analogue signal), 0 for Frequency Domain (marks); and
// whether the overlays are on with a bar highlighted.
void BM_PlotRepaint(benchmark::State& state)
{
    PlotSession& s = plotSession();
    const bool timeDomain = state.range(0) != 0;
    const bool overlays = state.range(1) != 0;
    s.setOverlays(overlays);
    s.command(timeDomain);
    if (overlays) {
        s.hover(100);
    }
    QCoreApplication::processEvents();
    measure(state, std::string(timeDomain ? "time" : "frequency") + (overlays ? " overlays" : " plain"),
            [&] { s.plot()->repaint(); });
    s.leave();
    s.setOverlays(false);
}

// The pointer moving from bar to bar, with what the window repaints for it.
void BM_HoverMove(benchmark::State& state)
{
    PlotSession& s = plotSession();
    s.setOverlays(true);
    s.command(true);
    int bar = 100;
    measure(state, "hover move", [&] {
        bar = bar == 100 ? 101 : 100;
        s.hover(bar);
        QCoreApplication::processEvents();
    });
    s.leave();
    s.setOverlays(false);
}

const char* const kViewEntries[] = {"mnuPlotMagnitude", "mnuPlotDecibels", "mnuPlotPhase"};
const char* const kViewLabels[] = {"magnitude", "dB", "phase"};

// Argument: the view (0 Magnitude, 1 Magnitude in dB, 2 Phase), with the Hann outline on and a bar
// highlighted.
void BM_SpectrumViewRepaint(benchmark::State& state)
{
    PlotSession& s = plotSession();
    const auto view = static_cast<std::size_t>(state.range(0));
    s.entry(kViewEntries[view])->trigger();
    s.entry("mnuPlotWindowHann")->trigger();
    s.command(false);
    s.hover(100);
    QCoreApplication::processEvents();
    measure(state, std::string("view ") + kViewLabels[view], [&] { s.plot()->repaint(); });
    s.leave();
    s.entry("mnuPlotWindowNone")->trigger();
    s.entry("mnuPlotMagnitude")->trigger();
}

// The Frequency Domain command repeated with no view or window chosen: what a switch is set against.
void BM_SpectrumCommandRepeated(benchmark::State& state)
{
    PlotSession& s = plotSession();
    s.command(false);
    measure(state, "command repeated", [&] {
        s.command(false);
        s.plot()->repaint();
    });
}

// Choosing Hann after a command on new samples: the windowed transform (through the cached factors)
// and the repaint. Only the switch is timed.
void BM_SwitchToHann(benchmark::State& state)
{
    PlotSession& s = plotSession();
    std::chrono::duration<double> spent{0};
    for (auto _ : state) {
        state.PauseTiming();
        s.entry("mnuPlotWindowNone")->trigger();
        s.window->analysisCache().forgetKeptTransforms();
        s.command(false);
        QCoreApplication::processEvents();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        s.entry("mnuPlotWindowHann")->trigger();
        s.plot()->repaint();
        spent += std::chrono::steady_clock::now() - start;
    }
    if (state.iterations() > 0) {
        seconds["switch to Hann"] = spent.count() / static_cast<double>(state.iterations());
    }
    s.entry("mnuPlotWindowNone")->trigger();
}

// Arguments: 1 for a Time Domain plot, 0 for Frequency Domain; 1 for a pan (Shift+wheel), 0 for a
// zoom; the overlays: 0 none, 1 the plot's (the analogue signal, or the marks and the continuous
// spectrum), 2 the continuous spectrum alone, worked out anew for each view. Zoomed in by ten
// notches about bar 400 (some 90 bars across), then a notch in and out, or left and right, by
// turns, each with the repaint.
void BM_ZoomRepaint(benchmark::State& state)
{
    PlotSession& s = plotSession();
    const bool timeDomain = state.range(0) != 0;
    const bool pan = state.range(1) != 0;
    const auto overlays = static_cast<int>(state.range(2));
    s.setOverlays(overlays == 1);
    s.entry("actShowContinuousSpectrum")->setChecked(overlays != 0);
    s.command(timeDomain);
    s.zoomIn(10);
    int turn = 120;
    measure(state, zoomLabel(timeDomain, pan, overlays), [&] {
        s.wheel(400, turn, pan ? Qt::ShiftModifier : Qt::NoModifier);
        turn = -turn;
        s.plot()->repaint();
    });
    s.unzoom();
    s.entry("actShowContinuousSpectrum")->setChecked(false);
    s.setOverlays(false);
}

// The Time Domain plot with the analogue signal, zoomed in by a notch across the magnification
// where the curve's points grow twice as dense (two notches in from the whole plot, then a third).
// The notch and its repaint show the points the curve had; the new half of the points in view, the
// most a zoom computes, follows when the window is idle, with its own repaint: timed apart. The
// notch out again is not timed.
void BM_AnalogueDensityDoubling(benchmark::State& state)
{
    PlotSession& s = plotSession();
    s.entry("mnuPlotAnalogue")->setChecked(true);
    s.command(true);
    s.zoomIn(2);
    std::chrono::duration<double> spent{0};
    std::chrono::duration<double> finer{0};
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        s.wheel(400, 120);
        s.plot()->repaint();
        const auto shown = std::chrono::steady_clock::now();
        spent += shown - start;
        state.PauseTiming();
        QCoreApplication::processEvents();
        s.plot()->repaint();
        finer += std::chrono::steady_clock::now() - shown;
        s.wheel(400, -120);
        s.plot()->repaint();
        state.ResumeTiming();
    }
    if (state.iterations() > 0) {
        seconds["time zoom doubling"] = spent.count() / static_cast<double>(state.iterations());
        seconds["time zoom doubling, finer points"] = finer.count() / static_cast<double>(state.iterations());
    }
    s.unzoom();
    s.entry("mnuPlotAnalogue")->setChecked(false);
}

// The repaint of the Frequency Domain plot with the continuous spectrum (its lines kept from the
// last change) against without: argument 1 zoomed as above, 0 the whole plot.
void BM_ContinuousRepaint(benchmark::State& state)
{
    PlotSession& s = plotSession();
    const bool zoomed = state.range(0) != 0;
    const bool continuous = state.range(1) != 0;
    s.entry("actShowContinuousSpectrum")->setChecked(continuous);
    s.command(false);
    s.zoomIn(zoomed ? 10 : 0);
    measure(state, std::string("repaint ") + (zoomed ? "zoomed" : "whole") + (continuous ? " continuous" : " plain"),
            [&] { s.plot()->repaint(); });
    s.unzoom();
    s.entry("actShowContinuousSpectrum")->setChecked(false);
}

void printSummary()
{
    const auto ms = [](const char* label) { return seconds.count(label) ? seconds[label] * 1e3 : 0.0; };
    std::printf("\nPlot overlays, N = 1001, 1001 terms, fs = %s (wall time per call)\n\n", kSpreadFsText);
    std::printf("| Plot | Plain (ms) | Overlays + highlight (ms) | Difference (ms, target <= 2) |\n|---|---:|---:|---:|\n");
    for (const char* mode : {"time", "frequency"}) {
        const double plain = ms((std::string(mode) + " plain").c_str());
        const double over = ms((std::string(mode) + " overlays").c_str());
        std::printf("| %s repaint | %.3f | %.3f | %.3f |\n", mode, plain, over, over - plain);
    }
    std::printf("| hover move and its repaint | | %.3f | |\n", ms("hover move"));
    const double off = ms("command off");
    const double on = ms("command on");
    std::printf("\n| Time Domain command | Analogue off (ms) | Analogue on (ms) | On / off (target <= 1.5) |\n"
                "|---|---:|---:|---:|\n| N = 1001, 1001 terms | %.2f | %.2f | %.2f |\n",
                off, on, off > 0 ? on / off : 0.0);
    const double plain = ms("frequency plain");
    std::printf("\n| Spectrum view, Hann outline, bar highlighted | Plain plot (ms) | View (ms) | Difference (ms, target <= 2) |\n"
                "|---|---:|---:|---:|\n");
    for (const char* label : kViewLabels) {
        const double view = ms((std::string("view ") + label).c_str());
        std::printf("| %s repaint | %.3f | %.3f | %.3f |\n", label, plain, view, view - plain);
    }
    const double command = ms("command repeated");
    const double hann = ms("switch to Hann");
    std::printf("\n| Switch to the Hann outline | Repeated command and repaint (ms) | Switch and repaint (ms) | Switch / command (target <= 1) |\n"
                "|---|---:|---:|---:|\n| N = 1001, 1001 terms | %.2f | %.2f | %.2f |\n",
                command, hann, command > 0 ? hann / command : 0.0);
    std::printf("\n| Zoom and pan, a notch of the wheel and the repaint | Zoom (ms, target <= 4) | Pan (ms, target <= 4) |\n"
                "|---|---:|---:|\n");
    for (const bool timeDomain : {false, true}) {
        for (const int overlays : {0, 1}) {
            const char* with = timeDomain ? " with the analogue signal" : " with marks and continuous spectrum";
            std::printf("| %s plot%s | %.3f | %.3f |\n", timeDomain ? "Time Domain" : "Frequency Domain",
                        overlays ? with : "", ms(zoomLabel(timeDomain, false, overlays).c_str()),
                        ms(zoomLabel(timeDomain, true, overlays).c_str()));
        }
    }
    std::printf("| Time Domain plot with the analogue signal, a notch in where its points grow twice as dense | %.3f | |\n",
                ms("time zoom doubling"));
    std::printf("| The same notch's finer points, when the window is idle again, and their repaint | (%.3f) | |\n",
                ms("time zoom doubling, finer points"));
    std::printf("\n| Continuous spectrum, Frequency Domain plot | Plain (ms) | With the line (ms) | Difference (ms, target <= 4) |\n"
                "|---|---:|---:|---:|\n");
    for (const char* where : {"whole", "zoomed"}) {
        const double plainRepaint = ms((std::string("repaint ") + where + " plain").c_str());
        const double line = ms((std::string("repaint ") + where + " continuous").c_str());
        std::printf("| repaint, %s plot | %.3f | %.3f | %.3f |\n", where, plainRepaint, line, line - plainRepaint);
    }
    const double zoomPlain = ms(zoomLabel(false, false, false).c_str());
    const double zoomLine = ms(zoomLabel(false, false, 2).c_str());
    std::printf("| a zoom and its repaint (the line worked out anew) | %.3f | %.3f | %.3f |\n", zoomPlain, zoomLine,
                zoomLine - zoomPlain);
}

void BM_TimeDomainCommand(benchmark::State& state)
{
    PlotSession& s = plotSession();
    const bool analogue = state.range(0) != 0;
    s.entry("mnuPlotAnalogue")->setChecked(analogue);
    measure(state, analogue ? "command on" : "command off", [&] { s.command(true); });
    s.entry("mnuPlotAnalogue")->setChecked(false);
}

// Runs once, last of this file: the summary, then the window closes before main ends.
void BM_PlotSummary(benchmark::State& state)
{
    for (auto _ : state) {
    }
    printSummary();
    delete session;
    session = nullptr;
}

}  // namespace

BENCHMARK(BM_PlotRepaint)->ArgsProduct({{1, 0}, {0, 1}})->ArgNames({"time", "overlays"})->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HoverMove)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TimeDomainCommand)->Arg(0)->Arg(1)->ArgName("analogue")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpectrumViewRepaint)->DenseRange(0, 2)->ArgName("view")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpectrumCommandRepeated)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SwitchToHann)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZoomRepaint)->ArgsProduct({{0, 1}, {0, 1}, {0, 1}})->Args({0, 0, 2})->ArgNames({"time", "pan", "overlays"})
    ->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnalogueDensityDoubling)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ContinuousRepaint)->ArgsProduct({{0, 1}, {0, 1}})->ArgNames({"zoomed", "continuous"})->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlotSummary)->Iterations(1);
