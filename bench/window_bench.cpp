// The whole Frequency Domain command on the real window, offscreen: analysis, listing, plot and
// result file, at N = 1001 with 1001 terms.
#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QFileInfo>
#include <QTemporaryDir>
#include <memory>

#include "analysis/dft_math.h"
#include "bench.h"
#include "numbers/number_text.h"
#include "window/frm_main.h"

namespace {

struct Session {
    int argc = 1;
    char name[16] = "karvex-bench";
    char* argv[2] = {name, nullptr};
    QApplication app{argc, argv};
    QTemporaryDir dir;
    frmMain window{NumberText::englishUnitedStates(), dir.path()};
    QStringList messages;
    QString problem;  // why the session cannot be measured, if it cannot

    Session()
    {
        window.setMessageHook([this](QMessageBox::Icon, const QString&, const QString& text) { messages << text; });
        window.showMaximized();
        QCoreApplication::processEvents();
        const QString options[] = {QStringLiteral("optFunction0"), QStringLiteral("optFunction1"),
                                   QStringLiteral("optFunction2")};
        for (const Bench::TypedTerm& term : Bench::fullTableTexts()) {
            box("txtMagnitude")->setText(QString::fromStdString(term.magnitude));
            box("txtPeriod")->setText(QString::fromStdString(term.period));
            button(options[term.option])->click();
            button(QStringLiteral("cmdAdd"))->click();
        }
        box("txtNoOfSample")->setText(QString::number(Bench::kSamples));
        box("txtSamplingFrequency")->setText(QString::fromLatin1(Bench::kFsText));
        QCoreApplication::processEvents();

        frequencyDomain();
        const MainState& state = window.state();
        if (!messages.isEmpty()) {
            problem = messages.join(QStringLiteral("; "));
        } else if (state.inputArray != Bench::fullTable().inputArray || state.inputTerm != kCapacity) {
            problem = QStringLiteral("the typed table differs from the benchmark's");
        } else if (state.sampleArray != Bench::samples() ||
                   state.dftArray != DFTMath::calculateDFT(Bench::samples(), Bench::kSamples).value()) {
            problem = QStringLiteral("the window's results differ from the core's");
        } else if (!QFileInfo::exists(dir.filePath(QStringLiteral(" txtDFT.txt")))) {
            problem = QStringLiteral("no result file");
        }
    }

    QLineEdit* box(const char* name) const { return window.findChild<QLineEdit*>(QLatin1String(name)); }
    QAbstractButton* button(const QString& name) const { return window.findChild<QAbstractButton*>(name); }
    void frequencyDomain() const { button(QStringLiteral("cmdFrequencyDomain"))->click(); }
};

std::unique_ptr<Session> session;

Session& openSession()
{
    if (!session) {
        session = std::make_unique<Session>();
    }
    return *session;
}

// The open session, or nothing (and the benchmark skipped) when it cannot be measured.
Session* measurableSession(benchmark::State& state)
{
    Session& s = openSession();
    if (!s.problem.isEmpty()) {
        state.SkipWithError(s.problem.toStdString().c_str());
        return nullptr;
    }
    return &s;
}

void BM_FrequencyDomainCommand(benchmark::State& state)
{
    Session* session = measurableSession(state);
    if (session == nullptr) {
        return;
    }
    Session& s = *session;
    for (auto _ : state) {
        s.frequencyDomain();
    }
    if (!s.messages.isEmpty()) {
        state.SkipWithError(s.messages.join(QStringLiteral("; ")).toStdString().c_str());
    }
    Bench::recordPeakMemory(state);
}

// The command and the repaint of the window that follows it in the event loop.
void BM_FrequencyDomainCommandAndPaint(benchmark::State& state)
{
    Session* session = measurableSession(state);
    if (session == nullptr) {
        return;
    }
    Session& s = *session;
    for (auto _ : state) {
        s.frequencyDomain();
        s.window.repaint();
    }
    Bench::recordPeakMemory(state);
}

}  // namespace

BENCHMARK(BM_FrequencyDomainCommand)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrequencyDomainCommandAndPaint)->UseRealTime()->Unit(benchmark::kMillisecond);

void Bench::closeWindow()
{
    session.reset();
}
