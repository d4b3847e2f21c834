// The plot's spectrum views on the real window: the entries and their state, the bars and level
// lines each view shows, the window function's outline, the readout, the value export's further columns,
// and the result file, which no view changes.
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTest>
#include <QToolTip>
#include <cmath>
#include <set>

#include "plot/plot_geometry.h"
#include "support/plot_window_fixture.h"

namespace {

// Drives the real window through its menu entries and buttons and checks what the plot then holds.
// An analysis command fills the drawn lines; choosing a view changes only the lines shown in their
// place, and choosing a window function adds marks to them. The checks on bars therefore run a
// command first, then trigger entries, and compare shown lines, marks, pixels, readout, clipboard
// or result file. The chosen view and window outlast further commands, so the order of triggers
// within a test matters. A parameterized suite at the end repeats the round for extreme inputs.
class SpectrumViewTest : public PlotWindowTest {
protected:
    // Sample2 (1 + 2COS(2πn/4) + 1SIN(2πn/8), N = 10, fs = 5) and a command.
    void sample2Then(const char* command) { sampleThen("mnuSample2", command); }
    // Grabbing the widget paints it, so the count reflects the view and window chosen at that
    // moment. It measures the outline alone only while nothing else in the plot has that colour;
    // the outline test relies on this when it expects 0 with no window chosen.
    int windowFunctionPixels() const
    {
        return pixelsOf(plot()->grab().toImage(), PlotPainting::kWindowFunctionColour);
    }
};

// The order matters: the first test pairs entry i with checkedAtStart[i], and the loops of the
// outline test and the edge test end on Phase, which the checks after them build on.
const char* const kViewEntries[] = {"mnuPlotMagnitude", "mnuPlotDecibels", "mnuPlotPhase"};
// Entry 0 is the choice at start. The first test recognises it by comparing pointers, not text,
// which works because its loop takes the names from this same array.
const char* const kWindowFunctionEntries[] = {"mnuPlotWindowNone", "mnuPlotWindowHann", "mnuPlotWindowHamming",
                                              "mnuPlotWindowBlackman"};

TEST_F(SpectrumViewTest, EntriesStartAtMagnitudeAndNoneAndActOnSpectraOnly)
{
    QMenu* menu = openContextMenu(QStringLiteral("picResponse"));
    ASSERT_NE(menu, nullptr);
    for (const char* text : {"Magnitude", "Magnitude in dB", "Phase", "Compare with Window"}) {
        QAction* found = menuEntry(menu, QString::fromLatin1(text));
        ASSERT_NE(found, nullptr) << text;
        EXPECT_FALSE(found->isEnabled()) << text << " without a plot";
    }
    QMenu* windows = menuEntry(menu, QStringLiteral("Compare with Window"))->menu();
    ASSERT_NE(windows, nullptr);
    QStringList names;
    for (QAction* action : windows->actions()) names << action->text();
    EXPECT_EQ(names, (QStringList{"None", "Hann", "Hamming", "Blackman"}));
    menu->close();
    const bool checkedAtStart[] = {true, false, false};
    for (std::size_t i = 0; i < std::size(kViewEntries); ++i) {
        EXPECT_TRUE(entry(kViewEntries[i])->isCheckable());
        EXPECT_EQ(entry(kViewEntries[i])->isChecked(), checkedAtStart[i]) << kViewEntries[i];
    }
    for (const char* name : kWindowFunctionEntries) {
        EXPECT_EQ(entry(name)->isChecked(), name == kWindowFunctionEntries[0]) << name;
    }

    // A plot alone is not enough to enable the entries: Time Domain draws one, yet they stay
    // disabled until a spectrum is shown.
    sample2Then("cmdTimeDomain");
    EXPECT_FALSE(entry("mnuPlotPhase")->isEnabled()) << "Time Domain";
    QMenu* timeMenu = openContextMenu(QStringLiteral("picResponse"));
    ASSERT_NE(timeMenu, nullptr);
    EXPECT_FALSE(menuEntry(timeMenu, QStringLiteral("Compare with Window"))->isEnabled());
    timeMenu->close();
    click("cmdFrequencyDomain");
    EXPECT_TRUE(entry("mnuPlotPhase")->isEnabled());

    // One view and one window at a time, kept over the commands.
    entry("mnuPlotPhase")->trigger();
    entry("mnuPlotWindowBlackman")->trigger();
    EXPECT_FALSE(entry("mnuPlotMagnitude")->isChecked());
    EXPECT_FALSE(entry("mnuPlotWindowNone")->isChecked());
    click("cmdTimeDomain");
    click("cmdFrequencyDomain");
    EXPECT_TRUE(entry("mnuPlotPhase")->isChecked());
    EXPECT_TRUE(entry("mnuPlotWindowBlackman")->isChecked());
    entry("mnuPlotDecibels")->trigger();
    EXPECT_FALSE(entry("mnuPlotPhase")->isChecked());
}

TEST_F(SpectrumViewTest, EachViewShowsItsBarsOverTheDrawnLinesWhichStayAsDrawn)
{
    sample2Then("cmdFrequencyDomain");
    // A copy, not a reference: it is compared with the plot's lines again after the view has
    // changed.
    const std::vector<PlotLine> drawn = plotLines();
    EXPECT_TRUE(sameLines(plot()->shownLines(), drawn));
    // The axis lies at half the layout's height and y grows downwards, so a positive phase ends at
    // a y2 smaller than this and a negative one at a larger y2.
    const float axis = static_cast<float>(plotState()->description()->layout.half());

    entry("mnuPlotPhase")->trigger();
    EXPECT_TRUE(sameLines(plotLines(), drawn)) << "the drawn lines are kept";
    const std::vector<PlotLine>& phase = plot()->shownLines();
    // The 10 samples at 5 per second span 2 s, half a period of the cosine and a quarter of the
    // sine. Neither tone falls on a bin, so both leak into all of them and no bar is left out for
    // want of a phase.
    ASSERT_EQ(phase.size(), drawn.size()) << "every bin of Sample2 has a phase";
    EXPECT_GT(phase[1].y2, axis) << "k = 1 at -80.9° points down (y grows downwards)";
    EXPECT_LT(phase[9].y2, axis) << "its mirror at +80.9° up";
    EXPECT_FALSE(plot()->scene().view.guides.empty());

    entry("mnuPlotDecibels")->trigger();
    const std::vector<PlotLine>& decibels = plot()->shownLines();
    ASSERT_EQ(decibels.size(), drawn.size());
    // Bar 0 is the peak, F[0] = 17.85, and levels are relative to the peak. Both scales give it
    // full height, so the two tops must coincide.
    EXPECT_FLOAT_EQ(decibels[0].y2, drawn[0].y2) << "0 dB where the linear plot has its peak";
    for (std::size_t j = 1; j < decibels.size(); ++j) {
        EXPECT_LE(decibels[j].y2, drawn[j].y2) << "a bar below the peak stands taller in dB, bar " << j;
        EXPECT_LE(decibels[j].y2, axis);
    }
    EXPECT_EQ(plot()->scene().view.guides.size(), 6u);

    // The hover highlight follows the view's bar.
    QTest::mouseMove(plot(), plot()->contentsRect().topLeft() +
                                 QPoint(qRound(decibels[3].x1 * plot()->logicalDpiX() / 1440.0),
                                        qRound(axis * plot()->logicalDpiY() / 1440.0) - 3));
    // Bars are in twips, 1440 to the inch, and the mouse in pixels, hence the factor DPI / 1440
    // above: at 96 DPI, 1440 twips are 96 pixels. The pointer rests 3 pixels above the axis,
    // within the height of a bar that rises from it.
    const auto highlights = plot()->scene().highlights;
    ASSERT_EQ(highlights.size(), 1u);
    EXPECT_FLOAT_EQ(highlights[0].y2, decibels[3].y2);

    // Time Domain has only its samples; ClearResponse takes the view's bars away.
    click("cmdTimeDomain");
    // The decibel view is still chosen here. It has no effect on samples, and the next click on
    // Frequency Domain brings it back without a new trigger.
    EXPECT_TRUE(sameLines(plot()->shownLines(), plotLines()));
    click("cmdFrequencyDomain");
    EXPECT_FALSE(sameLines(plot()->shownLines(), plotLines()));
    choose(QStringLiteral("mnuClearResponse"));
    EXPECT_TRUE(plot()->shownLines().empty());
    EXPECT_TRUE(plot()->scene().view.guides.empty());
}

TEST_F(SpectrumViewTest, TheWindowFunctionsOutlineIsDrawnInItsOwnColourAndInTheImage)
{
    sample2Then("cmdFrequencyDomain");
    EXPECT_EQ(windowFunctionPixels(), 0);
    for (const char* view : kViewEntries) {
        entry(view)->trigger();
        entry("mnuPlotWindowHann")->trigger();
        // One mark for each bar holds in the Phase view too only because every bin of Sample2 has
        // a phase; a sample with empty bins would show fewer.
        EXPECT_EQ(windowFunctionMarks().size(), plotLines().size()) << view;
        EXPECT_GT(windowFunctionPixels(), 0) << view;
        // Back to no window in each round, so that the pixels counted in the next view come from
        // its own outline.
        entry("mnuPlotWindowNone")->trigger();
        EXPECT_EQ(windowFunctionPixels(), 0) << view;
    }
    entry("mnuPlotWindowHamming")->trigger();
    entry("mnuPlotCopyImage")->trigger();
    EXPECT_GT(pixelsOf(QApplication::clipboard()->image(), PlotPainting::kWindowFunctionColour), 0);
}

TEST_F(SpectrumViewTest, TheReadoutAddsPhaseLevelAndWindowInEveryView)
{
    sample2Then("cmdFrequencyDomain");
    // Worked from X[1] = 1.062 - 6.631j: the magnitude is 6.72, the phase atan2(-6.631, 1.062) =
    // -80.9°, the level 20·log10(6.716 / 17.853) = -8.49 dB. The frequency is k·fs/N = 1·5/10 =
    // 0.5 Hz.
    const QString bar1 = QString::fromUtf8("k = 1   F[1] = 6.72   f = 0.5 Hz   phase = -80.9\u00b0   -8.49 dB");
    for (const char* view : kViewEntries) {
        entry(view)->trigger();
        EXPECT_EQ(spoken(1), bar1) << view;
    }
    // The window's value as its outline shows it in the view: magnitude, phase or level.
    entry("mnuPlotMagnitude")->trigger();
    entry("mnuPlotWindowHann")->trigger();
    // The description is read without speaking the bar again: the readout left by the last
    // spoken(1) has to renew itself when the choice changes. The value agrees with X[1] - (X[0] +
    // X[2]) / 2, whose magnitude is 10.17 and whose phase is the -147.3° expected below.
    EXPECT_EQ(plot()->accessibleDescription(), bar1 + QStringLiteral("   Hann: 10.17")) << "follows the choice";
    // The plot goes on past N, so bar 12 repeats bin 12 mod 10 = 2 but keeps its own frequency,
    // 12·0.5 = 6 Hz.
    const QString bar12 = QStringLiteral("k = 12   F[12] = 2.65   f = 6 Hz   repeats F[2] (every 10 bins = fs)   ") +
                          QString::fromUtf8("phase = -58.5\u00b0   -16.56 dB   Hann: ");
    EXPECT_EQ(spoken(12), bar12 + QStringLiteral("1.63"));
    entry("mnuPlotPhase")->trigger();
    EXPECT_EQ(plot()->accessibleDescription(), bar12 + QString::fromUtf8("85.3\u00b0")) << "follows the view";
    EXPECT_EQ(spoken(1), bar1 + QString::fromUtf8("   Hann: -147.3\u00b0"));
    entry("mnuPlotDecibels")->trigger();
    // The window's level is relative to the plain spectrum's peak, not to its own: 20·log10(10.17
    // / 17.853) = -4.9 dB. This keeps it comparable with the bar's -8.49 dB.
    EXPECT_EQ(spoken(1), bar1 + QStringLiteral("   Hann: -4.9 dB"));
    EXPECT_EQ(spoken(12), bar12 + QStringLiteral("-20.8 dB"));
    sample2Then("cmdTimeDomain");
    // Neither phase nor window is added to a sample. The value is the signal at t = 0.2 s: 1 +
    // 2cos(2π·0.2/4) + sin(2π·0.2/8) = 1 + 1.902 + 0.156 = 3.06.
    EXPECT_EQ(spoken(1), QStringLiteral("n = 1   x[1] = 3.06   t = 0.2 s"));
}

// The bins of an N-point spectrum (j mod N) at which the view's bars stand, and the window's marks.
struct ShownBins {
    std::set<int> bars;
    std::set<int> marks;
};

// Sample1's DC and Sample4's three cosines (bins 2, 3 and 6 and their mirrors) have a phase; the
// other bins hold the rounding of the single-precision sums and show neither a bar nor a mark
// (Hann spreads each tone to its two neighbours).
TEST_F(SpectrumViewTest, ThePhaseViewLeavesOutTheBinsThatHoldOnlyRounding)
{
    struct Case {
        const char* sample;
        int n;
        std::set<int> bars;
        std::set<int> marks;
        // A bin with no tone in itself or in either neighbour, so that Hann has nothing to spread
        // into it and its phase is undefined as well.
        int emptyBin;
    };
    // The marks are each bar's bin and its two neighbours, taken mod N: DC in 20 bins gives 19, 0
    // and 1; tones at 2, 3 and 6 give 1 to 7, and their mirrors 593 to 599.
    const Case cases[] = {{"mnuSample1", 20, {0}, {0, 1, 19}, 7},
                          {"mnuSample4",
                           600,
                           {2, 3, 6, 594, 597, 598},
                           {1, 2, 3, 4, 5, 6, 7, 593, 594, 595, 596, 597, 598, 599},
                           300}};
    for (const Case& c : cases) {
        choose(QLatin1String(c.sample));
        click(QStringLiteral("cmdFrequencyDomain"));
        entry("mnuPlotPhase")->trigger();
        entry("mnuPlotWindowHann")->trigger();
        const Draw::BarLayout& layout = plotState()->description()->layout;
        // Turns a position back into a bin: bar j stands j + 1 steps right of the axis, hence the
        // - 1. Rounding absorbs what the pixel grid takes from the marks, and the remainder folds
        // the repeats past N onto their bin, as 23 onto 3 for N = 20.
        const auto binAt = [&](double twips) {
            return (static_cast<int>(std::lround((twips - PlotGeometry::kAxisX) / layout.step)) - 1) % c.n;
        };
        ShownBins shown;
        for (const PlotLine& line : plot()->shownLines()) shown.bars.insert(binAt(line.x1));
        for (const QLineF& mark : windowFunctionMarks()) {
            // Marks are in pixels, unlike the bars, and must go through the plot's mapping before
            // binAt can take them.
            shown.marks.insert(binAt(plot()->mapping().xTwips(mark.center().x())));
        }
        EXPECT_EQ(shown.bars, c.bars) << c.sample;
        EXPECT_EQ(shown.marks, c.marks) << c.sample;
        const QString empty = spoken(c.emptyBin);
        EXPECT_TRUE(empty.endsWith(QStringLiteral("phase undefined   below -120 dB   Hann: phase undefined")))
            << empty.toStdString();
        // The lowest bar is bin 0 or bin 2. It stands at 0.00 dB, so it is the sample's peak, and
        // its phase is 0 for a positive DC or a cosine that starts at its crest.
        EXPECT_TRUE(spoken(*c.bars.begin()).contains(QString::fromUtf8("phase = 0.0\u00b0   0.00 dB")))
            << spoken(*c.bars.begin()).toStdString();
        entry("mnuPlotWindowNone")->trigger();
    }
}

TEST_F(SpectrumViewTest, TheSpectrumsValuesGainTheWindowFunctionsColumnAndTheResultFileStaysTheSame)
{
    sample2Then("cmdFrequencyDomain");
    const std::optional<QByteArray> plain = resultFile();
    ASSERT_TRUE(plain.has_value());
    entry("mnuPlotPhase")->trigger();
    entry("mnuPlotWindowHann")->trigger();
    // The command is run again so that the file is written while Phase and Hann are chosen;
    // comparing without it would only read the earlier file twice.
    click("cmdFrequencyDomain");
    EXPECT_EQ(resultFile(), plain);
    click("cmdTimeDomain");
    entry("mnuPlotDecibels")->trigger();
    click("cmdFrequencyDomain");
    EXPECT_EQ(resultFile(), plain);

    chooseFromContextMenu(QStringLiteral("txtResponse"), QStringLiteral("Copy Values"));
    const QMimeData* data = QApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    const QByteArray csv = data->data(QStringLiteral("text/csv"));
    // Row 0 is the peak, so its level is 0 dB, and being a sum of real samples it has Im = 0 and
    // phase 0. The window adds its column although the view is not Magnitude.
    EXPECT_TRUE(csv.startsWith("k,f (Hz),F[k],Re,Im,phase (deg),dB,Hann\r\n"
                               "0,0,17.853103637695312,17.853103637695312,0,0,0,"))
        << csv.left(120).toStdString();
    // Im is the imaginary part of X[1] = Re + j·Im, the phase atan2(Im, Re) beside it.
    EXPECT_TRUE(csv.contains("\r\n1,0.5,6.716018380929311,1.0622282028198242,-6.631483554840088,-80.89"))
        << csv.left(400).toStdString();
    EXPECT_TRUE(data->text().startsWith(QStringLiteral("k\tf (Hz)\tF[k]\tRe\tIm\tphase (deg)\tdB\tHann\r\n")));

    // The samples' table keeps its three columns whatever the choice.
    click("cmdTimeDomain");
    chooseFromContextMenu(QStringLiteral("txtResponse"), QStringLiteral("Copy Values"));
    EXPECT_TRUE(QApplication::clipboard()->mimeData()->data(QStringLiteral("text/csv")).startsWith("n,t (s),x[n]\r\n0,0,3\r\n"));
}

}  // namespace

namespace {

// The edges of what a spectrum can be, in every view with a window chosen: nothing may crash,
// draw a line that is not finite or leave the plot's height by more than the painter clips.
struct EdgeCase {
    const char* what;
    const char* magnitude;
    const char* option;  // optFunction0 COS, optFunction2 DC
    const char* noOfSample;
    const char* samplingFrequency;
    const char* firstBarReadout;  // what the first bar's readout ends with in the Phase view, if checked
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// EdgeCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const EdgeCase& c, std::ostream* out) { *out << c.what; }

// The fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class SpectrumViewEdge : public SpectrumViewTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(SpectrumViewEdge, EveryViewDrawsInsideThePlotAndReadsOut)
{
    const EdgeCase& c = GetParam();
    type(QStringLiteral("txtMagnitude"), QLatin1String(c.magnitude));
    type(QStringLiteral("txtPeriod"), QStringLiteral("4"));
    click(QLatin1String(c.option));
    click(QStringLiteral("cmdAdd"));
    type(QStringLiteral("txtNoOfSample"), QLatin1String(c.noOfSample));
    type(QStringLiteral("txtSamplingFrequency"), QLatin1String(c.samplingFrequency));
    click(QStringLiteral("cmdFrequencyDomain"));
    // The message is streamed only when the assertion fails, that is when the list has an entry,
    // so front() is not reached on an empty list.
    ASSERT_TRUE(messages_.empty()) << messages_.front().text.toStdString();
    const std::optional<QByteArray> file = resultFile();
    // Hamming comes last and Phase is the last view, so the loops leave the plot in the state that
    // the readouts of the cases describe. Reordering either list would break them.
    for (const char* window : {"mnuPlotWindowHann", "mnuPlotWindowBlackman", "mnuPlotWindowHamming"}) {
        entry(window)->trigger();
        for (const char* view : kViewEntries) {
            entry(view)->trigger();
            const double height = plot()->innerHeight();
            for (const PlotLine& line : plot()->shownLines()) {
                EXPECT_TRUE(std::isfinite(line.y2)) << c.what << " " << view;
                EXPECT_GE(line.y2, 0.0) << c.what << " " << view;
                EXPECT_LE(line.y2, height) << c.what << " " << view;
            }
            for (const QLineF& mark : windowFunctionMarks()) {
                EXPECT_TRUE(std::isfinite(mark.y1())) << c.what << " " << view;
            }
            // The image is dropped; the call is there to make the painter run for this pair of
            // window and view.
            plot()->grab();
        }
    }
    click(QStringLiteral("cmdFrequencyDomain"));
    EXPECT_EQ(resultFile(), file) << c.what;
    if (c.firstBarReadout != nullptr) {
        EXPECT_TRUE(spoken(0).endsWith(QString::fromUtf8(c.firstBarReadout))) << spoken(0).toStdString();
    }
}

// With N = 1 the only bin is the sample itself: -2 gives phase 180° and, as its own peak, 0 dB. A
// peak of 0 leaves no reference for a level. Sums of 1001 values of 1e30 stay below 1.1e33, within
// single precision, while their squares would not. Test names may hold only letters, digits and
// underscores, so they are built from the index and not from the description.
INSTANTIATE_TEST_SUITE_P(
    Limits, SpectrumViewEdge,
    ::testing::Values(EdgeCase{"N = 0", "2", "optFunction0", "0", "5", nullptr},
                      EdgeCase{"N = 1, a positive sample", "2", "optFunction2", "1", "5",
                               "phase = 0.0\u00b0   0.00 dB   Hamming: 0.0\u00b0"},
                      EdgeCase{"N = 1, a negative sample", "-2", "optFunction2", "1", "5",
                               "phase = 180.0\u00b0   0.00 dB   Hamming: 180.0\u00b0"},
                      EdgeCase{"a peak of 0", "0", "optFunction2", "16", "5",
                               "phase undefined   no signal   Hamming: phase undefined"},
                      EdgeCase{"fs negative", "2", "optFunction0", "16", "-5", nullptr},
                      EdgeCase{"N = 1001, large values", "1e30", "optFunction0", "1001", "1000", nullptr}),
    [](const ::testing::TestParamInfo<EdgeCase>& info) { return "Case" + std::to_string(info.index); });

}  // namespace
