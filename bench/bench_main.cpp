// Runs the benchmarks, then sets each project figure against its reference and the command
// against the transform and sampler it contains.
#include <QByteArray>
#include <QtGlobal>
#include <omp.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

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
                seconds_[run.benchmark_name()].push_back(run.real_accumulated_time /
                                                         static_cast<double>(run.iterations));
            }
        }
    }

    // Median over repetitions; 0 when the benchmark did not run.
    double seconds(const std::string& name) const
    {
        const auto found = seconds_.find(name + "/real_time");
        if (found == seconds_.end()) return 0.0;
        std::vector<double> times = found->second;
        std::sort(times.begin(), times.end());
        return times[times.size() / 2];
    }

private:
    std::map<std::string, std::vector<double>> seconds_;
};

std::string ratio(double numerator, double denominator)
{
    if (numerator <= 0.0 || denominator <= 0.0) return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", numerator / denominator);
    return text;
}

std::string micros(double seconds)
{
    if (seconds <= 0.0) return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", seconds * 1e6);
    return text;
}

void printSummary(const SummaryReporter& r)
{
    const auto hardware = static_cast<unsigned>(omp_get_num_procs());
    std::printf("\nSummary: wall time per call, reference = plain single-threaded loops; T = %u hardware threads, "
                "OpenMP default %d threads\n\n",
                hardware, omp_get_max_threads());
    std::printf("| Benchmark | Reference (us) | Project (us) | Reference / project |\n");
    std::printf("|---|---:|---:|---:|\n");
    struct Pair {
        const char* label;
        std::string reference;
        std::string project;
    };
    const Pair pairs[] = {
        {"calculateDFT, N = 10", "BM_ReferenceDFT/N:10", "BM_CalculateDFT/N:10"},
        {"calculateDFT, N = 100", "BM_ReferenceDFT/N:100", "BM_CalculateDFT/N:100"},
        {"calculateDFT, N = 1001", "BM_ReferenceDFT/N:1001", "BM_CalculateDFT/N:1001"},
        {"sampleInput, 3 terms, N = 1001", "BM_ReferenceSampleInput/terms:3", "BM_SampleInput/terms:3"},
        {"sampleInput, 1001 terms, N = 1001", "BM_ReferenceSampleInput/terms:1001", "BM_SampleInput/terms:1001"},
    };
    for (const Pair& p : pairs) {
        const double reference = r.seconds(p.reference);
        const double project = r.seconds(p.project);
        std::printf("| %s | %s | %s | %s |\n", p.label, micros(reference).c_str(), micros(project).c_str(),
                    ratio(reference, project).c_str());
    }

    const double transform = r.seconds("BM_CalculateDFT/N:1001");
    const double analysis = transform + r.seconds("BM_SampleInput/terms:1001");
    const double command = r.seconds("BM_FrequencyDomainCommand");
    const double painted = r.seconds("BM_FrequencyDomainCommandAndPaint");
    std::printf("\n| N = 1001, 1001 terms | Time (us) | Transform + sampler (us) | Ratio |\n");
    std::printf("|---|---:|---:|---:|\n");
    std::printf("| Frequency Domain command | %s | %s | %s |\n", micros(command).c_str(), micros(analysis).c_str(),
                ratio(command, analysis).c_str());
    std::printf("| The command and the window's repaint | %s | %s | %s |\n", micros(painted).c_str(),
                micros(analysis).c_str(), ratio(painted, analysis).c_str());

    std::printf("\nTargets: transform at N = 1001 %s x faster than the reference (at least 0.6 x min(T, 8) = %.1f); "
                "command %s x transform + sampler (at most 1.5)\n",
                ratio(r.seconds("BM_ReferenceDFT/N:1001"), transform).c_str(), 0.6 * std::min(hardware, 8u),
                ratio(command, analysis).c_str());
    std::printf("Peak memory of the process (ru_maxrss): %.1f MiB\n", Bench::peakMemoryMiB());
}

}  // namespace

int main(int argc, char** argv)
{
    // The command benchmark drives the real window, which must never show on a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printSummary(reporter);
    Bench::closeWindow();
    benchmark::Shutdown();
    return 0;
}
