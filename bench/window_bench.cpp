// The whole Frequency Domain command on the real window, offscreen: analysis, listing, plot and
// result file, at N = 1001 with 1001 terms: repeated, at a new N each time, and with the cache
// off (the plain functions), each on one thread and on all usable ones, alone and beside a busy
// thread. Then a live step of fs and of N, from the key to the repainted plot and the written file.
#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QFileInfo>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <atomic>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "analysis/analysis_cache.h"
#include "analysis/dft_math.h"
#include "bench.h"
#include "typed_table.h"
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
        Bench::typeFullTable(window, QString::fromLatin1(Bench::kFsText));

        frequencyDomain();
        const MainState& state = window.state();
        if (!messages.isEmpty()) {
            problem = messages.join(QStringLiteral("; "));
        } else if (Terms::termsOf(state.inputArray, state.inputTerm) != Bench::fullTable()) {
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

// The window's analysis cache set for one benchmark, and put back afterwards.
class CacheSetting {
public:
    CacheSetting(Session& s, bool caching, int threads)
        : cache_(s.window.analysisCache())
    {
        cache_.setCaching(caching);
        cache_.setThreads(threads);  // the plain functions too run on the cache's pool
    }
    ~CacheSetting()
    {
        cache_.setCaching(true);
        cache_.setThreads(Bench::usableThreads());
    }
    CacheSetting(const CacheSetting&) = delete;
    CacheSetting& operator=(const CacheSetting&) = delete;

private:
    Analysis::AnalysisCache& cache_;
};

void finish(benchmark::State& state, Session& s)
{
    if (!s.messages.isEmpty()) {
        state.SkipWithError(s.messages.join(QStringLiteral("; ")).toStdString().c_str());
    }
    Bench::recordPeakMemory(state);
}

// The command again with the same table, N and fs: the cache holds the sampler's columns, the
// factors and the transform of these very samples.
void repeated(benchmark::State& state, bool busy)
{
    Session* session = measurableSession(state);
    if (session == nullptr) return;
    Session& s = *session;
    CacheSetting setting(s, true, static_cast<int>(state.range(0)));
    std::optional<Bench::BusyThread> other;
    if (busy) other.emplace();
    s.frequencyDomain();
    for (auto _ : state) {
        s.frequencyDomain();
    }
    finish(state, s);
}

// Every command at an N other than the one before (1000 and 1001 in turn), so that the factors of
// the transform are computed afresh; the transforms the cache keeps by their samples are forgotten
// before each, so that the sums are formed again.
void firstAtN(benchmark::State& state, bool caching, bool busy)
{
    Session* session = measurableSession(state);
    if (session == nullptr) return;
    Session& s = *session;
    CacheSetting setting(s, caching, static_cast<int>(state.range(0)));
    std::optional<Bench::BusyThread> other;
    if (busy) other.emplace();
    bool full = false;
    for (auto _ : state) {
        s.box("txtNoOfSample")->setText(full ? QStringLiteral("1001") : QStringLiteral("1000"));
        full = !full;
        s.window.analysisCache().forgetKeptTransforms();
        s.frequencyDomain();
    }
    s.box("txtNoOfSample")->setText(QString::number(Bench::kSamples));
    finish(state, s);
}

void BM_FrequencyDomainCommand(benchmark::State& state) { repeated(state, false); }
void BM_FrequencyDomainCommandBusy(benchmark::State& state) { repeated(state, true); }
void BM_FirstFrequencyDomainCommand(benchmark::State& state) { firstAtN(state, true, false); }
void BM_FirstFrequencyDomainCommandBusy(benchmark::State& state) { firstAtN(state, true, true); }
// Today's path: the plain functions on every command.
void BM_UncachedFrequencyDomainCommand(benchmark::State& state) { firstAtN(state, false, false); }
void BM_UncachedFrequencyDomainCommandBusy(benchmark::State& state) { firstAtN(state, false, true); }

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

// A live step with the listing showing the Frequency Domain command: the key in the box (Up and
// Down in turn), the run it asks for when the event loop is back, and the repaint. The transforms
// kept by their samples are forgotten before each step, as if the box had not been at that number
// before; the samples are new each time, and so are the factors when N steps.
void liveStep(benchmark::State& state, const char* boxName)
{
    Session* session = measurableSession(state);
    if (session == nullptr) return;
    Session& s = *session;
    QLineEdit* box = s.box(boxName);
    const QString before = box->text();
    s.frequencyDomain();
    bool up = box == s.box("txtSamplingFrequency");  // N stands at its top, 1001
    for (auto _ : state) {
        s.window.analysisCache().forgetKeptTransforms();
        QKeyEvent key(QEvent::KeyPress, up ? Qt::Key_Up : Qt::Key_Down, Qt::NoModifier);
        QCoreApplication::sendEvent(box, &key);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        s.window.repaint();
        up = !up;
    }
    if ((box->text() != before) != (state.iterations() % 2 == 1)) {
        s.messages << QStringLiteral("the box did not step back and forth");
    }
    box->setText(before);
    finish(state, s);
}

void BM_LiveStepOfFs(benchmark::State& state) { liveStep(state, "txtSamplingFrequency"); }
void BM_LiveStepOfN(benchmark::State& state) { liveStep(state, "txtNoOfSample"); }

void threadArgs(benchmark::internal::Benchmark* b)
{
    b->ArgName("threads")->Arg(1);
    if (Bench::usableThreads() > 1) b->Arg(Bench::usableThreads());
    b->UseRealTime()->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(BM_FrequencyDomainCommand)->Apply(threadArgs);
BENCHMARK(BM_FirstFrequencyDomainCommand)->Apply(threadArgs);
BENCHMARK(BM_UncachedFrequencyDomainCommand)->Apply(threadArgs);
BENCHMARK(BM_FrequencyDomainCommandBusy)->Apply(threadArgs);
BENCHMARK(BM_FirstFrequencyDomainCommandBusy)->Apply(threadArgs);
BENCHMARK(BM_UncachedFrequencyDomainCommandBusy)->Apply(threadArgs);
BENCHMARK(BM_FrequencyDomainCommandAndPaint)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LiveStepOfFs)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LiveStepOfN)->UseRealTime()->Unit(benchmark::kMillisecond);

namespace {

void printCommandSummary(const Bench::Seconds& seconds)
{
    const std::string all = "/threads:" + std::to_string(Bench::usableThreads());
    const double transform = seconds("BM_CalculateDFT/N:1001");
    const double analysis = transform + seconds("BM_SampleInput/terms:1001");
    const double command = seconds("BM_FrequencyDomainCommand" + all);
    const double painted = seconds("BM_FrequencyDomainCommandAndPaint");
    std::printf("\n| N = 1001, 1001 terms, %d threads | Time (us) | Uncached transform + sampler (us) | Ratio |\n",
                Bench::usableThreads());
    std::printf("|---|---:|---:|---:|\n");
    std::printf("| Frequency Domain command, repeated | %s | %s | %s |\n", Bench::micros(command).c_str(),
                Bench::micros(analysis).c_str(), Bench::ratio(command, analysis).c_str());
    std::printf("| The repeated command and the window's repaint | %s | %s | %s |\n", Bench::micros(painted).c_str(),
                Bench::micros(analysis).c_str(), Bench::ratio(painted, analysis).c_str());
}

void printSteppingSummary(const Bench::Seconds& seconds)
{
    std::printf("\n| Live step, N = 1001, 1001 terms, %d threads | Key to repainted plot and written file (ms) | Target (ms) |\n",
                Bench::usableThreads());
    std::printf("|---|---:|---:|\n");
    for (const auto& [name, benchmark] : {std::pair{"fs: new samples, factors kept", "BM_LiveStepOfFs"},
                                          std::pair{"N: new samples and factors", "BM_LiveStepOfN"}}) {
        std::printf("| %s | %.2f | 16 |\n", name, seconds(benchmark) * 1e3);
    }
}

const bool registered = Bench::addSummaryPart({20, printCommandSummary});
const bool steppingRegistered = Bench::addSummaryPart({25, printSteppingSummary});

}  // namespace

Analysis::AnalysisCache& Bench::windowCache()
{
    return openSession().window.analysisCache();
}

void Bench::closeWindow()
{
    session.reset();
}
