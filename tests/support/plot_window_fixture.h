#pragma once

#include <QAction>
#include <QDir>
#include <QLineF>
#include <QPoint>
#include <QTest>
#include <vector>

#include "support/window_fixture.h"
#include "window/plot/plot_painting.h"
#include "window/plot/plot_state.h"
#include "window/plot/plot_surface.h"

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

    // What the keyboard cursor on bar reads out.
    QString spoken(int bar)
    {
        plot()->setFocus();
        QTest::keyClick(plot(), Qt::Key_Home);
        for (int i = 0; i < bar; ++i) QTest::keyClick(plot(), Qt::Key_Right);
        return plot()->accessibleDescription();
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
