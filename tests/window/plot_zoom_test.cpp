// The plot's zoom and pan on the real window: the wheel about the pointer, the band of a drag, the
// keys of the focused plot, the whole plot again, the range kept across a command, and what
// follows the zoom (bars, readout, keyboard cursor, marks, window outline, analogue signal, the
// range's caption and the image export). At the whole plot nothing is painted otherwise than
// without a zoom.
#include <QLineEdit>
#include <QToolTip>
#include <cmath>

#include "support/number_settings_fixture.h"
#include "support/plot_window_fixture.h"
#include "window/plot/plot_image.h"

namespace {

class PlotZoomTest : public PlotWindowTest {
protected:
    // Sample4 (N = 600, fs = 25): 711 bars in view, 20 twips (a pixel and a third) apart.
    void sample4() { sampleThen("mnuSample4", "cmdFrequencyDomain"); }
    // The time plot of a DC of 1 at the same N and fs: 600 bars of one height.
    void ones()
    {
        type(QStringLiteral("txtMagnitude"), QStringLiteral("1"));
        click(QStringLiteral("optFunction2"));
        click(QStringLiteral("cmdAdd"));
        type(QStringLiteral("txtNoOfSample"), QStringLiteral("600"));
        type(QStringLiteral("txtSamplingFrequency"), QStringLiteral("25"));
        click(QStringLiteral("cmdTimeDomain"));
        ASSERT_TRUE(messages_.empty());
    }
    // Exactly over bar index, between the pixels where it stands between them.
    QPointF over(int index) const { return QPointF(barPixelX(index), barPoint(index).y()); }

    bool zoomed() const { return zoomControl()->zoom().has_value(); }
    double magnification() const { return plot()->mapping().magnification(); }
    double spacingPixels() const { return barPixelX(1) - barPixelX(0); }
    QPoint at(double pixelX) const { return QPoint(static_cast<int>(std::lround(pixelX)), barPoint(0).y()); }
    // The frame's stretch on the surface, in the plot's pixels.
    std::pair<double, double> stretch() const
    {
        const PlotZoom::Frame& frame = zoomControl()->frame();
        const double left = plot()->contentsRect().left();
        return {left + plot()->mapping().screenX(frame.left), left + plot()->mapping().screenX(frame.right)};
    }
    void drag(Qt::MouseButton button, const QPoint& from, const QPoint& to)
    {
        QTest::mousePress(plot(), button, {}, from);
        QTest::mouseMove(plot(), QPoint((from.x() + to.x()) / 2, to.y()));
        QTest::mouseMove(plot(), to);
        QTest::mouseRelease(plot(), button, {}, to);
    }
};

TEST_F(PlotZoomTest, TheWheelZoomsAboutThePointerFromTheWholePlotToEightBars)
{
    sample4();
    const QPointF pointer = over(100);
    wheelNotches(pointer, -1);
    EXPECT_FALSE(zoomed()) << "turned towards the user at the whole plot: nothing further out";
    wheelNotches(pointer, 1);
    ASSERT_TRUE(zoomed()) << "turned away from the user: in";
    EXPECT_NEAR(magnification(), 1.25, 1e-9);
    EXPECT_NEAR(barPixelX(100), pointer.x(), 1e-6) << "the bar under the pointer stays under it";
    for (int notch = 0; notch < 40; ++notch) {
        wheelNotches(pointer, 1);
        EXPECT_NEAR(barPixelX(100), pointer.x(), 1e-6) << notch;
    }
    const PlotZoom::View view = zoomControl()->view();
    EXPECT_NEAR(view.width(), 8 * 20.0, 1e-9) << "at the closest, 8 bars across";
    EXPECT_NEAR((stretch().second - stretch().first) / spacingPixels(), 8.0, 1e-6);
    wheelNotches(pointer, 1);
    EXPECT_EQ(zoomControl()->view(), view);
    wheelNotches(pointer, -41);
    EXPECT_FALSE(zoomed()) << "as many notches back: the whole plot";
    EXPECT_EQ(magnification(), 1.0);
}

TEST_F(PlotZoomTest, ADragDrawsABandAndZoomsToItWhileAClickKeepsItsMeaning)
{
    sample4();
    control<QWidget>(QStringLiteral("txtMagnitude"))->setFocus();
    // A few pixels are a click: the plot takes the focus, and nothing zooms.
    drag(Qt::LeftButton, at(barPixelX(200)), at(barPixelX(200) + 3));
    EXPECT_FALSE(zoomed());
    EXPECT_EQ(QApplication::focusWidget(), plot());
    EXPECT_FALSE(plot()->band().has_value());

    QTest::mousePress(plot(), Qt::LeftButton, {}, at(barPixelX(146)));
    QTest::mouseMove(plot(), at(barPixelX(254)));
    ASSERT_TRUE(plot()->band().has_value()) << "the band is drawn while dragging";
    EXPECT_FALSE(zoomed());
    QTest::mouseRelease(plot(), Qt::LeftButton, {}, at(barPixelX(254)));
    EXPECT_FALSE(plot()->band().has_value());
    ASSERT_TRUE(zoomed());
    // Bar 146 now stands at the left end of the frame, bar 254 at the right end.
    EXPECT_NEAR(barPixelX(146), stretch().first, 1.0);
    EXPECT_NEAR(barPixelX(254), stretch().second, 1.0);
    EXPECT_EQ(plot()->scene().range, QString::fromUtf8("6.1 \u2013 10.6 Hz")) << "bins 146 and 254 of 600 at 25 Hz";

    // Dragged the other way, narrower than 8 bars: 8 bars about its middle.
    drag(Qt::LeftButton, at(barPixelX(202)), at(barPixelX(199)));
    ASSERT_TRUE(zoomed());
    EXPECT_NEAR(zoomControl()->view().width(), 8 * 20.0, 1e-9);
    const auto& layout = plotState()->description()->layout;
    const PlotZoom::View narrow = zoomControl()->view();
    EXPECT_NEAR((narrow.left + narrow.right) / 2.0, (layout.barX(199) + layout.barX(202)) / 2.0, 5.0);
}

TEST_F(PlotZoomTest, KeysZoomAboutTheKeyboardCursorAndZeroOrADoubleClickReturn)
{
    sample4();
    plot()->setFocus();
    QTest::keyClick(plot(), Qt::Key_Home);
    for (int i = 0; i < 80; ++i) QTest::keyClick(plot(), Qt::Key_Right);
    ASSERT_EQ(plotState()->readout()->cursorBar(), 80);
    const double x = barPixelX(80);
    QTest::keyClick(plot(), Qt::Key_Plus, Qt::ShiftModifier);
    ASSERT_TRUE(zoomed());
    EXPECT_NEAR(magnification(), 1.25, 1e-9);
    EXPECT_NEAR(barPixelX(80), x, 0.5);
    QTest::keyClick(plot(), Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_NEAR(magnification(), 1.25 * 1.25, 1e-9);
    QTest::keyClick(plot(), Qt::Key_Minus);
    QTest::keyClick(plot(), Qt::Key_Minus);
    EXPECT_FALSE(zoomed()) << "out by the steps it went in: the whole plot itself";

    for (int i = 0; i < 5; ++i) QTest::keyClick(plot(), Qt::Key_Plus);
    QTest::keyClick(plot(), Qt::Key_0, Qt::ControlModifier);
    EXPECT_TRUE(zoomed()) << "Ctrl+0 is not the plot's";
    QTest::keyClick(plot(), Qt::Key_0);
    EXPECT_FALSE(zoomed());
    for (int i = 0; i < 5; ++i) QTest::keyClick(plot(), Qt::Key_Plus);
    QTest::mouseDClick(plot(), Qt::LeftButton, {}, barPoint(300));
    EXPECT_FALSE(zoomed());
    EXPECT_EQ(plotState()->readout()->cursorBar(), 80) << "the cursor stays on its bar";

    // Elsewhere the keys are the boxes' own: they type.
    auto* box = control<QLineEdit>(QStringLiteral("txtMagnitude"));
    box->setFocus();
    box->clear();
    QTest::keyClicks(box, QStringLiteral("+0-"));
    EXPECT_EQ(box->text(), QStringLiteral("+0-"));
    EXPECT_FALSE(zoomed());
}

TEST_F(PlotZoomTest, ShiftWheelASidewaysWheelAndTheMiddleButtonPan)
{
    sample4();
    wheel(barPoint(0), QPoint(0, 120), Qt::ShiftModifier);
    EXPECT_FALSE(zoomed()) << "the whole plot has nowhere to pan";
    plot()->setFocus();
    for (int i = 0; i < 10; ++i) QTest::keyClick(plot(), Qt::Key_Plus);  // about the middle
    const PlotZoom::View start = zoomControl()->view();
    const double tenth = 0.1 * start.width();  // of the view, a notch
    wheel(barPoint(300), QPoint(0, 120), Qt::ShiftModifier);
    EXPECT_NEAR(zoomControl()->view().left, start.left - tenth, 1e-6) << "turned away: the part to the left comes in";
    EXPECT_NEAR(zoomControl()->view().width(), start.width(), 1e-6);
    // Where Shift turns the wheel sideways, and a wheel turned sideways on its own.
    wheel(barPoint(300), QPoint(-120, 0), Qt::ShiftModifier);
    EXPECT_NEAR(zoomControl()->view().left, start.left, 1e-6);
    wheel(barPoint(300), QPoint(-240, 0));
    EXPECT_NEAR(zoomControl()->view().left, start.left + 2 * tenth, 1e-6);

    // The middle button drags the plot along: what stood under the pointer moves with it.
    const PlotZoom::View before = zoomControl()->view();
    const auto [left, right] = stretch();
    const QPoint from = at((left + right) / 2.0);
    const double placeAtFrom = plot()->mapping().xTwips(from.x() - plot()->contentsRect().left());
    drag(Qt::MiddleButton, from, from + QPoint(-60, 0));
    EXPECT_NEAR(plot()->mapping().xTwips(from.x() - 60 - plot()->contentsRect().left()), placeAtFrom, 1e-6);
    EXPECT_NEAR(zoomControl()->view().width(), before.width(), 1e-6);
    // Panned to the end, it stops there.
    for (int i = 0; i < 100; ++i) wheel(barPoint(300), QPoint(0, -120), Qt::ShiftModifier);
    EXPECT_EQ(zoomControl()->view().right, zoomControl()->frame().right);
}

TEST_F(PlotZoomTest, ANewCommandKeepsTheRangeWhereItStillLiesInsideThePlot)
{
    sample4();
    drag(Qt::LeftButton, at(barPixelX(146)), at(barPixelX(254)));
    const QString range = plot()->scene().range;
    ASSERT_FALSE(range.isEmpty());
    const PlotZoom::View view = zoomControl()->view();
    click(QStringLiteral("cmdFrequencyDomain"));
    EXPECT_NEAR(zoomControl()->view().left, view.left, 1e-6) << "the command again";
    EXPECT_NEAR(zoomControl()->view().right, view.right, 1e-6);
    EXPECT_EQ(plot()->scene().range, range);

    // Other places of the bars, the same Hz: N = 300 puts bin k at 2k·fs/600.
    type(QStringLiteral("txtNoOfSample"), QStringLiteral("300"));
    click(QStringLiteral("cmdFrequencyDomain"));
    ASSERT_TRUE(messages_.empty());
    EXPECT_EQ(plot()->scene().range, range);
    EXPECT_NEAR(barPixelX(73), stretch().first, 1.0) << "6.08 Hz is bin 73 of 300";
    // Up in the No of Sample box steps N and runs the command again: the range stays.
    control<QWidget>(QStringLiteral("txtNoOfSample"))->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    ASSERT_EQ(text(QStringLiteral("txtNoOfSample")), QStringLiteral("301"));
    // The run comes when the event loop is back.
    QTRY_COMPARE(plotState()->description()->noOfSample, 301);
    ASSERT_EQ(plotState()->description()->noOfSample, 301);
    EXPECT_EQ(plot()->scene().range, range);

    // Seconds are no Hz: the whole plot, and the range is given up.
    click(QStringLiteral("cmdTimeDomain"));
    EXPECT_FALSE(zoomed());
    click(QStringLiteral("cmdFrequencyDomain"));
    EXPECT_FALSE(zoomed());

    // A range past the end of the new plot's bars: the whole plot.
    drag(Qt::LeftButton, at(barPixelX(500)), at(barPixelX(600)));
    ASSERT_TRUE(zoomed());
    type(QStringLiteral("txtSamplingFrequency"), QStringLiteral("5"));
    click(QStringLiteral("cmdFrequencyDomain"));
    EXPECT_FALSE(zoomed());
    EXPECT_TRUE(plot()->scene().range.isEmpty());
}

TEST_F(PlotZoomTest, TheBarsTheReadoutAndTheKeyboardCursorFollowTheZoom)
{
    ones();
    drag(Qt::LeftButton, at(barPixelX(100)), at(barPixelX(140)));
    ASSERT_TRUE(zoomed());
    const double spacing = spacingPixels();
    EXPECT_NEAR((stretch().second - stretch().first) / spacing, 40.0, 1.0) << "some 40 bars across";

    // Bar 120 stands where the zoom puts it, as wide as a third of the spacing: so many dark
    // pixels across it.
    const QImage shown = plot()->grab().toImage();
    const int y = barPoint(120).y();
    int dark = 0;
    for (int x = static_cast<int>(barPixelX(120) - spacing / 2); x < barPixelX(120) + spacing / 2; ++x) {
        dark += qGray(shown.pixel(x, y)) < 80;
    }
    EXPECT_NEAR(dark, spacing / 3.0, 1.5);

    // The pointer names the bar under it; in the margin left of the axis no bar is in view.
    QTest::mouseMove(plot(), barPoint(120));
    QTRY_VERIFY(QToolTip::text().startsWith(QStringLiteral("n = 120 ")));
    EXPECT_TRUE(QToolTip::text().startsWith(QStringLiteral("n = 120 "))) << QToolTip::text().toStdString();
    ASSERT_EQ(plot()->scene().highlights.size(), 1u);
    QTest::mouseMove(plot(), at(stretch().first - 10));
    EXPECT_TRUE(plot()->scene().highlights.empty());

    // Walked out of the view, the view follows the cursor, a bar's room to spare.
    plot()->setFocus();
    QTest::keyClick(plot(), Qt::Key_Home);
    EXPECT_NEAR(zoomControl()->view().left, zoomControl()->frame().left, 1e-6) << "Home shows the first bar";
    for (int i = 0; i < 60; ++i) QTest::keyClick(plot(), Qt::Key_Right);
    EXPECT_NEAR(barPixelX(60), stretch().second - spacing, 0.01);
    EXPECT_EQ(plot()->accessibleDescription().left(8), QStringLiteral("n = 60  "));
    for (int i = 0; i < 45; ++i) QTest::keyClick(plot(), Qt::Key_Left);
    EXPECT_NEAR(barPixelX(15), stretch().first + spacing, 0.01);
}

// Marks, the window's outline and the analogue signal stand at the zoomed places of their bars.
TEST_F(PlotZoomTest, TheOverlaysFollowTheZoom)
{
    sample4();
    entry("mnuPlotMarks")->setChecked(true);
    entry("mnuPlotWindowHann")->trigger();
    const auto halfN = plotState()->description()->layout.barX(300);
    wheelNotches(over(300), 12);
    ASSERT_TRUE(zoomed());
    ASSERT_FALSE(plot()->scene().marks.empty());
    const QImage shown = plot()->grab().toImage();
    const int markX = static_cast<int>(plot()->contentsRect().left() + plot()->mapping().x(halfN));
    int dashes = 0;
    for (int y = 0; y < shown.height(); ++y) dashes += shown.pixelColor(markX, y).rgb() == PlotPainting::kMarkColour.rgb();
    EXPECT_GT(dashes, shown.height() / 3) << "the fs/2 mark at bar 300";
    int inView = 0;
    for (const QLineF& mark : windowFunctionMarks()) {
        const double x = plot()->contentsRect().left() + mark.center().x();
        if (x < stretch().first || x > stretch().second) continue;
        ++inView;
        const double bar = std::round((x - barPixelX(0)) / spacingPixels());
        EXPECT_NEAR(x, barPixelX(static_cast<int>(bar)), 0.01);
    }
    EXPECT_NEAR(inView, zoomControl()->view().width() / 20.0, 2.0) << "a mark at each bar in view";

    sampleThen("mnuSample3", "cmdTimeDomain");
    entry("mnuPlotAnalogue")->setChecked(true);
    wheelNotches(over(20), 6);
    ASSERT_TRUE(zoomed());
    // The curve, worked out for the bars in view only, passes through their tops.
    const auto& layout = plotState()->description()->layout;
    int met = 0;
    const double inner = plot()->contentsRect().left();
    ASSERT_EQ(plot()->analoguePixels().size(), 1u);
    const QPolygonF& curve = plot()->analoguePixels().front();
    EXPECT_GE(curve.front().x() + inner, stretch().first - spacingPixels() - 1e-6) << "a bar beyond the view at most";
    EXPECT_LE(curve.back().x() + inner, stretch().second + spacingPixels() + 1e-6);
    for (const QPolygonF& run : plot()->analoguePixels()) {
        for (const QPointF& p : run) {
            const double bar = (p.x() + plot()->contentsRect().left() - barPixelX(0)) / spacingPixels();
            if (std::abs(bar - std::round(bar)) > 1e-6) continue;
            const int k = static_cast<int>(std::round(bar));
            EXPECT_NEAR(p.y(), plot()->mapping().y(layout.half() - layout.barHeight(state().sampleArray[k])), 0.01);
            ++met;
        }
    }
    EXPECT_GT(met, 5);
    EXPECT_LT(met, 100) << "not the whole curve";
}

// A notch in that makes the analogue signal's points twice as dense repaints at once with the points
// the curve already had, and the finer points follow as soon as the window is idle.
TEST_F(PlotZoomTest, TheAnaloguesFinerPointsFollowAZoomWhenTheWindowIsIdle)
{
    sampleThen("mnuSample3", "cmdTimeDomain");
    entry("mnuPlotAnalogue")->setChecked(true);
    const auto pointSpacing = [this] {
        const QPolygonF& run = plot()->analoguePixels().front();
        return run.size() > 1 ? run[1].x() - run[0].x() : 0.0;
    };
    QCoreApplication::processEvents();
    bool deferred = false;
    for (int notch = 0; notch < 12 && !deferred; ++notch) {
        const double before = pointSpacing();
        const double beforeMagnification = magnification();
        wheelNotches(over(20), 1);
        const double now = pointSpacing();
        QCoreApplication::processEvents();
        const double later = pointSpacing();
        EXPECT_GE(later, 1.0 - 1e-9) << "at most a point a pixel";
        EXPECT_LT(later, 2.0) << "and once idle, no fewer than one every two pixels";
        if (later < now - 1e-9) {
            deferred = true;
            EXPECT_NEAR(now / magnification(), before / beforeMagnification, 1e-6)
                << "the notch shows the points the curve had";
        }
    }
    EXPECT_TRUE(deferred) << "no notch made the points denser";
}

// Zoomed in and back to the whole plot (with 0, the wheel and a double click), the plot is painted
// pixel for pixel as before, overlays, view, highlight and image export included.
TEST_F(PlotZoomTest, BackAtTheWholePlotEveryPixelIsAsBefore)
{
    sample4();
    entry("mnuPlotMarks")->setChecked(true);
    entry("mnuPlotDecibels")->trigger();
    entry("mnuPlotWindowHann")->trigger();
    plot()->setFocus();
    QTest::mouseMove(plot(), barPoint(12));
    const QImage before = plot()->grab().toImage();
    const QImage image = PlotImage::plotRaster(*plot());
    const std::vector<PlotLine> lines = plotLines();
    for (int i = 0; i < 6; ++i) QTest::keyClick(plot(), Qt::Key_Plus);
    ASSERT_NE(plot()->grab().toImage(), before);
    QTest::keyClick(plot(), Qt::Key_0);
    QTest::mouseMove(plot(), barPoint(12));
    EXPECT_EQ(plot()->grab().toImage(), before);
    EXPECT_EQ(PlotImage::plotRaster(*plot()), image);
    wheelNotches(barPoint(12), 3);
    wheelNotches(barPoint(12), -3);
    EXPECT_EQ(plot()->grab().toImage(), before);
    drag(Qt::LeftButton, barPoint(100), barPoint(160));
    QTest::mouseDClick(plot(), Qt::LeftButton, {}, barPoint(12));
    QTest::mouseMove(plot(), barPoint(12));
    EXPECT_EQ(plot()->grab().toImage(), before);
    EXPECT_TRUE(sameLines(plotLines(), lines)) << "the drawn lines are never touched";
}

// The picture of the plot is the plot as shown, zoomed: bars at their zoomed places, the range
// written, and the axes where they always stand.
TEST_F(PlotZoomTest, TheImageExportTakesThePlotAsShown)
{
    ones();
    drag(Qt::LeftButton, at(barPixelX(100)), at(barPixelX(140)));
    ASSERT_TRUE(zoomed());
    const QString path = saveImage(QStringLiteral("zoomed.png"));
    const QImage picture(path);
    ASSERT_FALSE(picture.isNull());
    // The plot below the picture's caption line.
    const int line = 2 * PlotImage::captionHeight(*plot());
    const QImage saved = picture.copy(0, line, picture.width(), picture.height() - line);
    const QImage shown = plot()->grab().toImage();
    // Bars in view are dark in both, at the same places.
    for (const int bar : {102, 110, 120, 138}) {
        const QPoint p = barPoint(bar);
        EXPECT_LT(qGray(shown.pixel(p)), 80) << bar;
        EXPECT_LT(qGray(saved.pixel(2 * p.x(), 2 * p.y())), 80) << bar;
    }
    // Between the bars, where the whole plot has bars a pixel apart, the zoomed picture is clear.
    const QPoint between((barPoint(110).x() + barPoint(111).x()) / 2, barPoint(110).y());
    EXPECT_GT(qGray(saved.pixel(2 * between.x(), 2 * between.y())), 200);
    EXPECT_GT(qGray(shown.pixel(between)), 200);
    // The vertical axis stands where it does on the screen.
    const int axisX = static_cast<int>(plot()->contentsRect().left() + plot()->mapping().screenX(720));
    EXPECT_LT(qGray(saved.pixel(2 * axisX, 2 * barPoint(0, 1000).y())), 80);
}

// The range's caption reads in the regional settings, in the top right corner; a window's legend
// then stands in the top left, and no mark's caption reaches into the range's.
TEST_F(PlotZoomTest, TheRangeIsWrittenInTheRegionalSettingsInTheTopRightCorner)
{
    struct Case {
        NumberText::NumberSettings settings;
        const char* range;
    };
    for (const Case& c : {Case{fixtures::english(), "6.1 \u2013 10.6 Hz"}, Case{fixtures::german(), "6,1 \u2013 10,6 Hz"}}) {
        openWindow(dir_.path(), c.settings);
        sample4();
        drag(Qt::LeftButton, at(barPixelX(146)), at(barPixelX(254)));
        EXPECT_EQ(plot()->scene().range, QString::fromUtf8(c.range));
    }
    // fs/2 (bar 300) just left of the range's caption: its own caption, right of the mark, would
    // run into the range's, and is left out.
    entry("mnuPlotMarks")->setChecked(true);
    entry("mnuPlotWindowHann")->trigger();
    QTest::keyClick(plot(), Qt::Key_0);
    drag(Qt::LeftButton, at(barPixelX(200)), at(barPixelX(320)));
    PlotPainting::CaptionPlaces places = captionPlaces();
    ASSERT_TRUE(places.range.has_value());
    const QRectF range = places.range->box;
    const auto markX = [&] { return plot()->canvas().mapping.x(plotState()->description()->layout.barX(300)); };
    const QPoint from = at(barPixelX(260));
    drag(Qt::MiddleButton, from, from + QPoint(static_cast<int>(std::lround(range.left() - 10.0 - markX())), 0));
    ASSERT_NEAR(markX(), range.left() - 10.0, 1.5);
    places = captionPlaces();
    ASSERT_TRUE(places.range.has_value() && places.legend.has_value());
    EXPECT_NEAR(places.range->box.right(), plot()->canvas().inner.width() - 4.0, 1e-9) << "top right";
    EXPECT_LT(places.range->box.top(), 10.0);
    EXPECT_LT(places.legend->box.right(), places.range->box.left()) << "the legend stands top left";
    const QImage shown = plot()->grab().toImage();
    const QPoint inner = plot()->contentsRect().topLeft();
    int dark = 0;
    for (int y = 2; y < 14; ++y) {
        for (int x = static_cast<int>(markX()) + 2; x < static_cast<int>(places.range->box.left()); ++x) {
            dark += qGray(shown.pixel(inner + QPoint(x, y))) < 160;
        }
    }
    EXPECT_EQ(dark, 0) << "no caption beside the mark";
}

}  // namespace
