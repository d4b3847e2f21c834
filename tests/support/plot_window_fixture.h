#pragma once

#include <QAction>
#include <QDir>
#include <QLineF>
#include <QPoint>
#include <QApplication>
#include <QTest>
#include <QWheelEvent>
#include <vector>

#include "support/window_fixture.h"
#include "window/plot/plot_painting.h"
#include "window/plot/plot_state.h"
#include "window/plot/plot_surface.h"
#include "window/plot/plot_zoom_control.h"

// The window's plot: its surface, the state behind it and the entries of its context menu.
class PlotWindowTest : public WindowTest {
protected:
    PlotSurface* plot() const { return control<PlotSurface>(QStringLiteral("picResponse")); }
    PlotState* plotState() const { return plot()->findChild<PlotState*>(); }
    QAction* entry(const char* name) const { return control<QAction>(QLatin1String(name)); }

    // An entry of the Sample menu and a command, which draw a plot without a message.
    void sampleThen(const char* sample, const char* command)
    {
        choose(QLatin1String(sample));
        click(QLatin1String(command));
        ASSERT_TRUE(messages_.empty());
        ASSERT_TRUE(plotState()->description().has_value());
    }

    // A cosine of this magnitude and period added to the equation, N and fs typed, and a command.
    void cosineThen(const char* magnitude, const char* period, const char* noOfSample, const char* samplingFrequency,
                    const char* command)
    {
        type(QStringLiteral("txtMagnitude"), QLatin1String(magnitude));
        type(QStringLiteral("txtPeriod"), QLatin1String(period));
        click(QStringLiteral("optFunction0"));
        click(QStringLiteral("cmdAdd"));
        type(QStringLiteral("txtNoOfSample"), QLatin1String(noOfSample));
        type(QStringLiteral("txtSamplingFrequency"), QLatin1String(samplingFrequency));
        click(QLatin1String(command));
    }

    // Where bar index stands on the plot, in the plot's pixels, `above` twips above the axis.
    QPoint barPoint(int index, double above = 100) const
    {
        const auto& layout = plotState()->description()->layout;
        const PlotMapping mapping = plot()->mapping();
        return plot()->contentsRect().topLeft() + mapping.point(layout.barX(index), layout.half() - above).toPoint();
    }

    PlotZoomControl* zoomControl() const { return plotState()->zoom(); }
    // Where bar index stands across the plot as it is shown, in the plot's pixels.
    double barPixelX(int index) const
    {
        return plot()->contentsRect().left() + plot()->mapping().x(plotState()->description()->layout.barX(index));
    }
    // A turn of the wheel over the plot at `at` (the plot's pixels), as the window system reports
    // it: angleDelta in eighths of a degree, 120 a notch, y > 0 turned away from the user.
    void wheel(const QPointF& at, QPoint angleDelta, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWheelEvent event(at, plot()->mapToGlobal(at), QPoint(), angleDelta, Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(plot(), &event);
    }
    void wheelNotches(const QPointF& at, int notches)
    {
        for (int i = 0; i < std::abs(notches); ++i) wheel(at, QPoint(0, notches > 0 ? 120 : -120));
    }

    // What the keyboard cursor on bar reads out.
    QString spoken(int bar)
    {
        plot()->setFocus();
        QTest::keyClick(plot(), Qt::Key_Home);
        for (int i = 0; i < bar; ++i) QTest::keyClick(plot(), Qt::Key_Right);
        return plot()->accessibleDescription();
    }

    // The captions as the plot's paint lays them out.
    PlotPainting::CaptionPlaces captionPlaces() const
    {
        const PlotPainting::Canvas canvas = plot()->canvas();
        const PlotPainting::WindowFunctionShapes shapes =
            PlotPainting::windowFunctionShapes(plot()->scene().view.windowFunction, canvas.mapping);
        return PlotPainting::captionPlaces(plot()->shownLines(), plot()->scene(), shapes, canvas, plot());
    }

    // The window function's marks as the plot paints them.
    std::vector<QLineF> windowFunctionMarks() const
    {
        return PlotPainting::windowFunctionShapes(plot()->scene().view.windowFunction, plot()->mapping()).marks;
    }

    // "Save Image As…" answered with name in the test's folder; the path it was given.
    QString saveImage(const QString& name)
    {
        const QString path = QDir(dir_.path()).filePath(name);
        answerFileDialog(path);
        entry("mnuPlotSaveImage")->trigger();
        return path;
    }
};
