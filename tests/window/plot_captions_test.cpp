// The plot's captions on the real window: the level lines' captions on a clear background in the
// axis caption's face, the decibel view's floor caption in place of the "0", the window
// function's legend on the screen and in the image, and the readout of a bar the view leaves out.
#include <QApplication>
#include <QClipboard>
#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>

#include "plot/plot_geometry.h"
#include "support/plot_window_fixture.h"
#include "window/plot/line_element.h"
#include "window/plot/plot_image.h"

namespace {

class PlotCaptionsTest : public PlotWindowTest {
protected:
    // The whole pixels of the surface within a box of the inner area.
    QRect pixelsWithin(const QRectF& box) const
    {
        const QPointF on = box.topLeft() + QPointF(plot()->contentsRect().topLeft());
        const int left = static_cast<int>(std::ceil(on.x()));
        const int top = static_cast<int>(std::ceil(on.y()));
        return QRect(left, top, static_cast<int>(std::floor(on.x() + box.width())) - left,
                     static_cast<int>(std::floor(on.y() + box.height())) - top);
    }
    QLabel* axisCaption() const { return control<QLabel>(QStringLiteral("Label5")); }
};

int pixelsWhere(const QImage& image, const QRect& area, const std::function<bool(QRgb)>& test)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (test(image.pixel(x, y))) ++count;
        }
    }
    return count;
}

bool dark(QRgb pixel) { return qGray(pixel) < 0x80; }

struct LevelCase {
    const char* what;
    const char* magnitude;
    const char* period;
    const char* noOfSample;
    const char* samplingFrequency;
    const char* view;
};

void PrintTo(const LevelCase& c, std::ostream* out) { *out << c.what; }

class LevelCaptions : public PlotCaptionsTest, public ::testing::WithParamInterface<LevelCase> {};

// Each caption is painted on the plot's background, so that nothing of the plot shows within its
// box: the surface's pixels there are those of the captions painted alone. None covers another or
// the plot's own elements, and a minus sign shows.
TEST_P(LevelCaptions, StandOnAClearBackgroundInTheAxisCaptionsFace)
{
    const LevelCase& c = GetParam();
    cosineThen(c.magnitude, c.period, c.noOfSample, c.samplingFrequency, "cmdFrequencyDomain");
    ASSERT_TRUE(messages_.empty());
    entry("mnuPlotWindowHann")->trigger();
    entry(c.view)->trigger();
    const PlotPainting::Canvas canvas = plot()->canvas();
    EXPECT_EQ(canvas.font, axisCaption()->font());
    ASSERT_TRUE(QFontMetricsF(canvas.font).inFont(QLatin1Char('-')));

    const PlotPainting::CaptionPlaces placed = captionPlaces();
    ASSERT_EQ(placed.levels.size(), plot()->scene().view.guides.size()) << "every caption finds a place";
    const QImage shown = plot()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QImage alone(shown.size(), QImage::Format_RGB32);
    alone.fill(canvas.background);
    {
        QPainter painter(&alone);
        painter.translate(plot()->contentsRect().topLeft());
        PlotPainting::paintCaptions(painter, placed, canvas);
    }
    const QFontMetricsF metrics(canvas.font, plot());
    for (std::size_t i = 0; i < placed.levels.size(); ++i) {
        const PlotPainting::PlacedCaption& caption = placed.levels[i];
        const std::string name = caption.text.toStdString();
        EXPECT_TRUE(QRectF(QPointF(), canvas.inner).contains(caption.box)) << name;
        for (const QRectF& element : canvas.elements) {
            EXPECT_FALSE(caption.box.intersects(element)) << name;
        }
        for (std::size_t j = i + 1; j < placed.levels.size(); ++j) {
            EXPECT_FALSE(caption.box.intersects(placed.levels[j].box)) << name << " and " << placed.levels[j].text.toStdString();
        }
        const QRect within = pixelsWithin(caption.box);
        int differing = 0;
        for (int y = within.top(); y <= within.bottom(); ++y) {
            for (int x = within.left(); x <= within.right(); ++x) {
                if (shown.pixel(x, y) != alone.pixel(x, y)) ++differing;
            }
        }
        EXPECT_EQ(differing, 0) << name << ": nothing of the plot within its box";
        EXPECT_GT(pixelsWhere(shown, within, dark), 0) << name;
        if (caption.text.startsWith(QLatin1Char('-'))) {
            QRect minus = within;
            minus.setWidth(static_cast<int>(metrics.horizontalAdvance(QLatin1Char('-'))));
            EXPECT_GT(pixelsWhere(shown, minus, dark), 0) << name << ": its minus sign shows";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Views, LevelCaptions,
    ::testing::Values(LevelCase{"a tone between bins at N = 64, the rounding line 8 dB below -100 dB", "1", "3.0476",
                                "64", "2", "mnuPlotDecibels"},
                      LevelCase{"N = 1001, the rounding line 4 dB below -80 dB", "2", "4", "1001", "30",
                                "mnuPlotDecibels"},
                      LevelCase{"N = 17, the rounding line just above the floor", "1", "4", "17", "5",
                                "mnuPlotDecibels"},
                      LevelCase{"the phase view", "2", "4", "64", "2", "mnuPlotPhase"}),
    [](const ::testing::TestParamInfo<LevelCase>& info) { return "Case" + std::to_string(info.index); });

TEST_F(PlotCaptionsTest, TheDecibelViewCaptionsItsFloorInPlaceOfTheZero)
{
    sampleThen("mnuSample2", "cmdFrequencyDomain");
    const QRect zero = axisCaption()->geometry();
    EXPECT_EQ(axisCaption()->text(), QStringLiteral("0"));
    const auto expectZero = [&](const char* when) {
        EXPECT_EQ(axisCaption()->text(), QStringLiteral("0")) << when;
        EXPECT_EQ(axisCaption()->geometry(), zero) << when;
        EXPECT_EQ(axisCaption()->alignment(), Qt::AlignLeft | Qt::AlignTop) << when;
    };
    entry("mnuPlotDecibels")->trigger();
    EXPECT_EQ(axisCaption()->text(), QStringLiteral("-120 dB"));
    const QRect floor = axisCaption()->geometry();
    EXPECT_EQ(floor.top(), zero.top()) << "in the row of the 0";
    EXPECT_GE(floor.left(), 0);
    EXPECT_LT(floor.right(), plot()->lineYAxis()->geometry().left()) << "left of the vertical axis";
    EXPECT_GE(floor.width(), QFontMetricsF(axisCaption()->font()).horizontalAdvance(axisCaption()->text()))
        << "room for the whole text";
    EXPECT_TRUE(axisCaption()->isVisible());

    entry("mnuPlotMagnitude")->trigger();
    expectZero("back in the Magnitude view");
    entry("mnuPlotPhase")->trigger();
    expectZero("in the Phase view");
    entry("mnuPlotDecibels")->trigger();
    click(QStringLiteral("cmdTimeDomain"));
    expectZero("on a Time Domain plot");
    click(QStringLiteral("cmdFrequencyDomain"));
    EXPECT_EQ(axisCaption()->text(), QStringLiteral("-120 dB"));
    choose(QStringLiteral("mnuClearResponse"));
    expectZero("after ClearResponse");
}

const char* const kWindowFunctions[][2] = {
    {"mnuPlotWindowHann", "Hann"}, {"mnuPlotWindowHamming", "Hamming"}, {"mnuPlotWindowBlackman", "Blackman"}};

TEST_F(PlotCaptionsTest, ALegendNamesTheWindowFunctionAndTheBarsOnTheScreenAndInTheImage)
{
    sampleThen("mnuSample2", "cmdFrequencyDomain");
    EXPECT_FALSE(captionPlaces().legend.has_value());
    const PlotPainting::Canvas canvas = plot()->canvas();
    const double axis = canvas.mapping.x(PlotGeometry::kAxisX);
    const auto green = [](QRgb pixel) { return QColor(pixel) == PlotPainting::kWindowFunctionColour; };
    for (const char* view : {"mnuPlotMagnitude", "mnuPlotDecibels", "mnuPlotPhase"}) {
        entry(view)->trigger();
        for (const auto& [name, text] : kWindowFunctions) {
            entry(name)->trigger();
            const std::optional<PlotPainting::PlacedLegend> legend = captionPlaces().legend;
            ASSERT_TRUE(legend.has_value()) << view << " " << text;
            ASSERT_EQ(legend->items.size(), 2u);
            EXPECT_EQ(legend->items[0].text, QLatin1String(text));
            EXPECT_EQ(legend->items[0].swatch, CaptionLayout::Swatch::windowFunction);
            EXPECT_EQ(legend->items[1].text, QStringLiteral("rectangular"));
            EXPECT_EQ(legend->items[1].swatch, CaptionLayout::Swatch::bars);
            // Sample2's bars stay below the top left corner.
            EXPECT_GT(legend->box.left(), axis) << view;
            EXPECT_LT(legend->box.left(), axis + 10) << view;
            EXPECT_LT(legend->box.bottom(), canvas.mapping.y(plotState()->description()->layout.half() * 0.2))
                << view << ": above the peak";
            const QImage shown = plot()->grab().toImage();
            const QRect within = pixelsWithin(legend->box);
            EXPECT_GT(pixelsWhere(shown, within, green), 0) << view << " " << text;
            EXPECT_GT(pixelsWhere(shown, within, [](QRgb pixel) { return pixel == qRgb(0, 0, 0); }), 0)
                << view << " " << text << ": the bar's swatch";
        }
    }
    // In the image, below its caption line, at twice the size.
    entry("mnuPlotCopyImage")->trigger();
    const QImage picture = QApplication::clipboard()->image();
    const QRectF box = captionPlaces().legend->box.translated(plot()->contentsRect().topLeft());
    const QRect inPicture = QRectF(box.topLeft() * 2 + QPointF(0, 2 * PlotImage::captionHeight(*plot())), box.size() * 2)
                                .toAlignedRect()
                                .adjusted(1, 1, -1, -1);
    EXPECT_GT(pixelsWhere(picture, inPicture, green), 0);
    entry("mnuPlotWindowNone")->trigger();
    EXPECT_FALSE(captionPlaces().legend.has_value());
    entry("mnuPlotCopyImage")->trigger();
    EXPECT_EQ(pixelsWhere(QApplication::clipboard()->image(), inPicture, green), 0);
}

// 0.028COS(2πn/100) at N = 100, fs = 1: F[1] = 1.4 is drawn at 1.4 times the height of a peak of
// 1 and leaves the plot at the top, near the axis; the bars at the right end are of no height.
TEST_F(PlotCaptionsTest, TheLegendGoesTopRightWhereTheBarsReachTheTopLeft)
{
    cosineThen("0.028", "100", "100", "1", "cmdFrequencyDomain");
    ASSERT_TRUE(messages_.empty());
    ASSERT_LT(plotLines()[1].y2, 0.0f) << "bar 1 leaves the plot at the top";
    entry("mnuPlotWindowHann")->trigger();
    const std::optional<PlotPainting::PlacedLegend> legend = captionPlaces().legend;
    ASSERT_TRUE(legend.has_value());
    EXPECT_GT(legend->box.right(), plot()->canvas().inner.width() - 10);
    EXPECT_LT(legend->box.right(), plot()->canvas().inner.width());
    // With a whole peak of 1.0 the bars stay below the corner, and the legend stands top left.
    choose(QStringLiteral("mnuClearEquation"));
    cosineThen("0.02", "100", "100", "1", "cmdFrequencyDomain");
    EXPECT_LT(captionPlaces().legend->box.left(), 100);
}

// A bar whose phase is undefined has no line in the Phase view; its readout stands at its foot on
// the axis, not at the top of the plot over the 180° caption.
TEST_F(PlotCaptionsTest, ABarTheViewLeavesOutIsReadOutAtTheAxis)
{
    sampleThen("mnuSample4", "cmdFrequencyDomain");
    entry("mnuPlotPhase")->trigger();
    EXPECT_TRUE(spoken(10).contains(QStringLiteral("phase undefined")));
    const QPoint place = plotState()->readout()->menuPlace();
    const double axis = plot()->contentsRect().top() + plot()->mapping().y(plotState()->description()->layout.half());
    EXPECT_NEAR(place.y(), axis, 1.0);
    EXPECT_NEAR(place.x(), barPoint(10).x(), 1.0);
    for (const PlotPainting::PlacedCaption& caption : captionPlaces().levels) {
        EXPECT_FALSE(caption.box.translated(plot()->contentsRect().topLeft()).contains(place))
            << caption.text.toStdString();
    }
}

}  // namespace
