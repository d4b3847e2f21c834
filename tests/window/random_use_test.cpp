// Drives the window through seeded random steps: texts from valid numbers to garbage typed into the
// four boxes, options, every button and menu entry, the table filled to its 1001 terms and beyond.
// After each step the window has to agree with a model of what it should hold (support/random_use.h,
// which the session's own run in the core suite shares).
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStringEncoder>
#include <QTest>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <malloc.h>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>

#include "support/random_use.h"
#include "support/window_fixture.h"

namespace {

using namespace RandomRun;

const std::array<QString, 4> kBoxes = {QStringLiteral("txtMagnitude"), QStringLiteral("txtPeriod"),
                                       QStringLiteral("txtNoOfSample"), QStringLiteral("txtSamplingFrequency")};

// What a command may change: the state and everything the window shows or keeps.
struct Snapshot {
    MainState state;
    QString equation;
    QString listing;
    std::array<QString, 4> boxes;
    int option = 0;
    std::vector<PlotLine> plot;
    std::optional<QByteArray> file;
    std::size_t messages = 0;
};

class RandomUse : public WindowTest, public ::testing::WithParamInterface<RunCase> {
protected:
    void SetUp() override
    {
        settings_ = settingsNamed(GetParam().settingsName);
        window_ = std::make_unique<frmMain>(settings_, resultDirectory_);
        window_->setMessageHook([this](QMessageBox::Icon icon, const QString& title, const QString& text) {
            messages_.push_back({icon, title, text});
        });
        window_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        choices_.emplace(GetParam().seed, settings_);
    }

    std::string utf8(const QString& text) const { return text.toStdString(); }
    QString number(double v, int digits) const { return QString::fromStdString(choices_->number(v, digits)); }
    int uniform(int low, int high) { return choices_->uniform(low, high); }
    QString randomText(Box box) { return QString::fromStdString(choices_->randomText(box)); }

    // Types text key by key into a box, after selecting and deleting what it held.
    void typeInto(Box box, const QString& text)
    {
        auto* edit = control<QLineEdit>(kBoxes[box]);
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Delete);
        for (const QChar c : text) {
            if (c.unicode() < 0x80) {
                QTest::keyClick(edit, static_cast<char>(c.unicode()));
            } else {
                QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
            }
        }
    }

    Snapshot snapshot() const
    {
        Snapshot s;
        s.state = state();
        s.equation = text(QStringLiteral("txtEquation"));
        s.listing = text(QStringLiteral("txtResponse"));
        for (std::size_t i = 0; i < kBoxes.size(); ++i) s.boxes[i] = text(kBoxes[i]);
        for (int i = 0; i < 3; ++i) {
            if (control<QRadioButton>(QStringLiteral("optFunction%1").arg(i))->isChecked()) s.option = i;
        }
        s.plot = plotLines();
        s.file = resultFile();
        s.messages = messages_.size();
        return s;
    }

    void expectSame(const Snapshot& actual, const Snapshot& expected) const
    {
        expectSameState(actual.state, expected.state);
        EXPECT_EQ(actual.equation, expected.equation);
        EXPECT_EQ(actual.listing, expected.listing);
        for (std::size_t i = 0; i < kBoxes.size(); ++i) EXPECT_EQ(actual.boxes[i], expected.boxes[i]) << utf8(kBoxes[i]);
        EXPECT_EQ(actual.option, expected.option);
        EXPECT_TRUE(sameLines(actual.plot, expected.plot)) << "the plot changed";
        EXPECT_TRUE(actual.file == expected.file) << "the result file changed";
        EXPECT_EQ(actual.messages, expected.messages);
    }

    QByteArray fileBytes(const Snapshot& s) const
    {
        const std::string text = resultFileOf(s.state, utf8(s.equation), utf8(s.boxes[samplingFrequencyBox]),
                                              utf8(s.boxes[noOfSampleBox]), settings_);
        QStringEncoder encoder(QStringConverter::System);
        return encoder(QString::fromStdString(text));
    }

    QString equationOf(const MainState& s) const { return QString::fromStdString(RandomRun::equationOf(s, settings_)); }

    // The results of a run of the table and the boxes as they stand in s, if the window should take it.
    auto runOf(const Snapshot& s) const
    {
        return RandomRun::runOf(s.state, utf8(s.boxes[noOfSampleBox]), utf8(s.boxes[samplingFrequencyBox]), settings_);
    }

    void expectResultsOf(const Snapshot& after, const Analysis::AnalysisResult& run) const
    {
        EXPECT_EQ(after.state.noOfSample, run.noOfSample);
        EXPECT_EQ(after.state.samplingFrequency, run.samplingFrequency);
        EXPECT_TRUE(after.state.sampleArray == run.sampleArray) << "sampleArray is not the run's";
        EXPECT_TRUE(after.state.dftArray == run.dftArray) << "dftArray is not the run's";
    }

    void add(const Snapshot& before)
    {
        const auto magnitude = NumberText::parseDouble(utf8(before.boxes[magnitudeBox]), settings_);
        const auto period = NumberText::parseDouble(utf8(before.boxes[periodBox]), settings_);
        const bool taken = magnitude && period && before.state.inputTerm < kCapacity;
        click(QStringLiteral("cmdAdd"));
        const Snapshot after = snapshot();
        Snapshot expected = before;
        if (!taken) {
            expected.messages += 1;  // the reason
            expectSame(after, expected);
            return;
        }
        const double codes[] = {kCos, kSin, kDc};
        ASSERT_EQ(expected.state.appendTerm(*magnitude, codes[before.option], *period), TableStatus::ok);
        expected.equation = equationOf(expected.state);
        expectSame(after, expected);
    }

    void analysis(const Snapshot& before, bool timeDomain)
    {
        const auto run = runOf(before);
        click(timeDomain ? QStringLiteral("cmdTimeDomain") : QStringLiteral("cmdFrequencyDomain"));
        Snapshot after = snapshot();
        if (!run) {
            Snapshot expected = before;
            expected.messages += 1;
            expectSame(after, expected);
            return;
        }
        ASSERT_LE(after.messages, before.messages + 1);  // at most why there is no plot
        Snapshot expected = before;
        storeRun(expected.state, *run);
        expected.listing =
            QString::fromStdString(listingOf(*run, timeDomain ? Domain::time : Domain::frequency, settings_));
        expected.plot = after.plot;
        expected.file = fileBytes(expected);
        expected.messages = after.messages;
        expectSame(after, expected);
        expectedListing_ = expected.listing;
        expectedFile_ = *expected.file;
        lastRunWritten_ = true;
    }

    void sample(const Snapshot& before, int index)
    {
        choose(QStringLiteral("mnuSample%1").arg(index));
        const Snapshot after = snapshot();
        // The example's own run: the arrays are those of the table and the boxes that it left.
        const auto run = runOf(after);
        ASSERT_TRUE(run) << "the run of an example is refused: " << run.error().message;
        expectResultsOf(after, *run);
        EXPECT_EQ(after.equation, equationOf(after.state));
        EXPECT_EQ(after.listing, "");
        EXPECT_TRUE(after.plot.empty());
        EXPECT_EQ(after.boxes[magnitudeBox], before.boxes[magnitudeBox]);
        EXPECT_EQ(after.boxes[periodBox], before.boxes[periodBox]);
        EXPECT_EQ(after.option, before.option);
        EXPECT_EQ(after.messages, before.messages);
        expectedListing_.clear();
        expectedFile_ = fileBytes(after);
        lastRunWritten_ = true;
    }

    void clearEquation(const Snapshot& before)
    {
        choose(QStringLiteral("mnuClearEquation"));
        Snapshot expected = before;
        expected.state.clearTerms();
        expected.state.clearResults();
        expected.equation.clear();
        expectSame(snapshot(), expected);
    }

    void clearResponse(const Snapshot& before)
    {
        choose(QStringLiteral("mnuClearResponse"));
        Snapshot expected = before;
        expected.state.clearResults();
        expected.listing.clear();
        expected.plot.clear();
        expectedListing_.clear();
        expectSame(snapshot(), expected);
    }

    void about(const Snapshot& before)
    {
        choose(QStringLiteral("mnuAbout"));
        Snapshot expected = before;
        expected.messages += 1;
        expectSame(snapshot(), expected);
    }

    // What holds after every step, whatever it was.
    void expectInvariants()
    {
        const MainState& s = state();
        ASSERT_GE(s.inputTerm, 0);
        ASSERT_LE(s.inputTerm, kCapacity);
        for (const auto& row : s.inputArray) EXPECT_TRUE(allFinite(row)) << "a term is not finite";
        EXPECT_TRUE(allFinite(s.sampleArray)) << "sampleArray holds a value that is not finite";
        EXPECT_TRUE(allFinite(s.dftArray)) << "dftArray holds a value that is not finite";
        EXPECT_TRUE(std::isfinite(s.samplingFrequency));
        EXPECT_EQ(text(QStringLiteral("txtResponse")), expectedListing_) << "the listing is not the last run's";
        const auto file = resultFile();
        ASSERT_EQ(file.has_value(), lastRunWritten_);
        if (file) {
            EXPECT_TRUE(*file == expectedFile_) << "the result file is not the last run's";
        }
    }

    // One random step: what it does, and the check that the window did just that. fillStep is the
    // step of each thousand that fills the table.
    std::string randomStep(int step, int fillStep)
    {
        const Snapshot before = snapshot();
        const Step kind = choices_->next(step, fillStep);
        std::string done;
        if (kind == Step::fillTable) {
            done = "fill the table";
            SCOPED_TRACE(done);
            typeInto(magnitudeBox, number(uniform(1, 9), 0));
            typeInto(periodBox, number(uniform(2, 40), 0));
            const int clicks = kCapacity - state().inputTerm + uniform(1, 3);
            for (int i = 0; i < clicks && !HasFailure(); ++i) add(snapshot());
            EXPECT_EQ(state().inputTerm, kCapacity) << "the table was not filled";
        } else if (kind == Step::type) {
            const auto box = static_cast<Box>(uniform(0, 3));
            const QString typed = randomText(box);
            done = "type \"" + utf8(typed) + "\" into " + utf8(kBoxes[box]);
            SCOPED_TRACE(done);
            typeInto(box, typed);
            Snapshot expected = before;
            expected.boxes[box] = typed;
            expectSame(snapshot(), expected);
        } else if (kind == Step::option) {
            const int option = uniform(0, 2);
            done = "option " + std::to_string(option);
            SCOPED_TRACE(done);
            click(QStringLiteral("optFunction%1").arg(option));
            Snapshot expected = before;
            expected.option = option;
            expectSame(snapshot(), expected);
        } else if (kind == Step::add) {
            done = "cmdAdd";
            SCOPED_TRACE(done);
            add(before);
        } else if (kind == Step::timeDomain || kind == Step::frequencyDomain) {
            const bool timeDomain = kind == Step::timeDomain;
            done = timeDomain ? "cmdTimeDomain" : "cmdFrequencyDomain";
            SCOPED_TRACE(done);
            analysis(before, timeDomain);
        } else if (kind == Step::sample) {
            const int index = uniform(1, 4);
            done = "mnuSample" + std::to_string(index);
            SCOPED_TRACE(done);
            sample(before, index);
        } else if (kind == Step::clearEquation) {
            done = "mnuClearEquation";
            SCOPED_TRACE(done);
            clearEquation(before);
        } else if (kind == Step::clearResponse) {
            done = "mnuClearResponse";
            SCOPED_TRACE(done);
            clearResponse(before);
        } else {
            done = "mnuAbout";
            SCOPED_TRACE(done);
            about(before);
        }
        return done;
    }

    NumberSettings settings_;
    std::optional<Choices> choices_;
    QString expectedListing_;
    QByteArray expectedFile_;
    bool lastRunWritten_ = false;
};

TEST_P(RandomUse, EveryStepKeepsTheWindowConsistent)
{
    const RunCase& c = GetParam();
    const int steps = stepCount();
    // In every thousand steps one, drawn at random, fills the table to its capacity and tries a few
    // terms more.
    const int fillStep = uniform(0, 499);

    runSteps(c, steps, "RandomUse", [&](int step) { return randomStep(step, fillStep); }, [&] { expectInvariants(); });
}

// The resident memory of this process in KiB (VmRSS of /proc/self/status), or -1, once the heap
// has handed back to the system the pages it keeps free: what the process holds, not the most it
// ever held.
long residentKiB()
{
    ::malloc_trim(0);
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}

long numberFromEnvironment(const char* name, long fallback)
{
    const char* text = std::getenv(name);
    return text != nullptr ? std::strtol(text, nullptr, 10) : fallback;
}

// A long session of the same random steps: the resident memory after the first hundred steps and
// at the end, which stays within 2 MiB of it. The session opens with the largest command there is
// (1001 terms, N = 1001), which brings the analysis caches to the most they ever hold, so that what
// grows after it is what a long session would keep piling up. 10,000 steps, or fewer where the time given runs out first, so that the run is bounded
// (KARVEX_LONG_SESSION_STEPS, KARVEX_LONG_SESSION_SECONDS). scripts/long-session.sh runs it; the
// suite's own run leaves it out.
using LongSession = RandomUse;

TEST_P(LongSession, ResidentMemoryStaysFlat)
{
    const long steps = numberFromEnvironment("KARVEX_LONG_SESSION_STEPS", 10000);
    const auto until =
        std::chrono::steady_clock::now() + std::chrono::seconds(numberFromEnvironment("KARVEX_LONG_SESSION_SECONDS", 50));
    const int fillStep = uniform(0, 499);
    typeInto(magnitudeBox, QStringLiteral("1"));
    typeInto(periodBox, QStringLiteral("4"));
    while (state().inputTerm < kCapacity && !HasFailure()) add(snapshot());
    typeInto(noOfSampleBox, QStringLiteral("1001"));
    typeInto(samplingFrequencyBox, QStringLiteral("1000"));
    analysis(snapshot(), false);
    analysis(snapshot(), true);
    if (HasFailure()) return;
    long afterHundred = -1;
    int step = 0;
    for (; step < steps && std::chrono::steady_clock::now() < until; ++step) {
        SCOPED_TRACE("step " + std::to_string(step) + " of the long session");
        const std::string done = randomStep(step, fillStep);
        SCOPED_TRACE("after " + done);
        expectInvariants();
        if (HasFailure()) return;
        messages_.clear();  // the test's own record, which would grow with the session
        if (step == 99) afterHundred = residentKiB();
    }
    ASSERT_GE(step, 100) << "the time given ran out within the first hundred steps";
    const long atEnd = residentKiB();
    std::cout << "resident memory after 100 steps: " << afterHundred << " KiB, after " << step << " steps: " << atEnd
              << " KiB (" << (atEnd - afterHundred) << " KiB more)" << std::endl;
    EXPECT_LE(atEnd - afterHundred, 2048) << "the session keeps growing";
}

INSTANTIATE_TEST_SUITE_P(Session, LongSession, ::testing::Values(RunCase{"English", 20250101}),
                         [](const auto& info) { return std::string(info.param.settingsName); });

INSTANTIATE_TEST_SUITE_P(Seeds, RandomUse, ::testing::ValuesIn(runCases()), caseName);

}  // namespace
