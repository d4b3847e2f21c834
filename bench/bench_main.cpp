// Runs the benchmarks, then prints the summary parts that the benchmark files registered and the
// peak memory of the process.
#include <QByteArray>
#include <QtGlobal>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "analysis/worker_pool.h"
#include "bench.h"

namespace {

// The console table as usual, and the wall time per call of every benchmark kept for the summary.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred && run.iterations > 0) {
                seconds_[withoutIterations(run.benchmark_name())].push_back(run.real_accumulated_time /
                                                                            static_cast<double>(run.iterations));
            }
        }
    }

    // Median over repetitions; 0 when the benchmark did not run.
    double seconds(const std::string& name) const
    {
        auto found = seconds_.find(name + "/real_time");
        if (found == seconds_.end()) found = seconds_.find(name);
        if (found == seconds_.end()) return 0.0;
        std::vector<double> times = found->second;
        std::sort(times.begin(), times.end());
        return times[times.size() / 2];
    }

private:
    // A fixed iteration count shows in the name; the summary looks benchmarks up without it.
    static std::string withoutIterations(std::string name)
    {
        const auto at = name.find("/iterations:");
        if (at != std::string::npos) name.erase(at, name.find('/', at + 1) - at);
        return name;
    }

    std::map<std::string, std::vector<double>> seconds_;
};

std::vector<Bench::SummaryPart>& parts()
{
    static std::vector<Bench::SummaryPart> all;
    return all;
}

}  // namespace

bool Bench::addSummaryPart(SummaryPart part)
{
    parts().push_back(part);
    return true;
}

const std::vector<Bench::SummaryPart>& Bench::summaryParts()
{
    std::stable_sort(parts().begin(), parts().end(),
                     [](const SummaryPart& a, const SummaryPart& b) { return a.order < b.order; });
    return parts();
}

std::string Bench::ratio(double numerator, double denominator)
{
    if (numerator <= 0.0 || denominator <= 0.0) return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", numerator / denominator);
    return text;
}

std::string Bench::micros(double seconds)
{
    if (seconds <= 0.0) return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", seconds * 1e6);
    return text;
}

int Bench::usableThreads()
{
    return Analysis::WorkerPool::defaultThreads();
}

int main(int argc, char** argv)
{
    // The command benchmark drives the real window, which must never show on a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const Bench::Seconds seconds = [&reporter](const std::string& name) { return reporter.seconds(name); };
    for (const Bench::SummaryPart& part : Bench::summaryParts()) {
        part.print(seconds);
    }
    std::printf("\nPeak memory of the process (ru_maxrss): %.1f MiB\n", Bench::peakMemoryMiB());
    Bench::closeWindow();
    benchmark::Shutdown();
    return 0;
}
