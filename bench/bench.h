#pragma once

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "core/vocabulary.h"
#include "signal/terms.h"

namespace Analysis {
class AnalysisCache;
}

namespace Bench {

// Another process's work on the same cores: one thread that never sleeps.
class BusyThread {
public:
    BusyThread()
        : thread_([this] {
              while (!stop_.load(std::memory_order_relaxed)) {
                  benchmark::DoNotOptimize(spins_ += 1);
              }
          })
    {
    }
    ~BusyThread()
    {
        stop_.store(true);
        thread_.join();
    }
    BusyThread(const BusyThread&) = delete;
    BusyThread& operator=(const BusyThread&) = delete;

private:
    std::atomic<bool> stop_{false};
    std::uint64_t spins_ = 0;
    std::thread thread_;
};

// A full table as the window's boxes would take it: each term's magnitude and period as typed,
// and its option button (0 COS, 1 SIN, 2 DC).
struct TypedTerm {
    std::string magnitude;
    std::string period;
    int option;
};

inline constexpr std::int16_t kSamples = 1001;
inline constexpr double kFs = 1000.0;
inline constexpr const char* kFsText = "1000";

const std::vector<TypedTerm>& fullTableTexts();
const Terms::TermList& fullTable();   // the same terms, read from the texts
const Terms::TermList& threeTerms();  // DC, COS and SIN
const Sequence& samples();      // the full table sampled at N = 1001

// Peak resident memory of the process so far, as a counter of the benchmark.
void recordPeakMemory(benchmark::State& state);
double peakMemoryMiB();

// Closes the window of the command benchmark and its application, if they were opened.
void closeWindow();
// The analysis cache of that window (opened if need be), which holds the full table at N = 1001.
Analysis::AnalysisCache& windowCache();

// Median wall time per call of a benchmark (its full name, e.g. "BM_CalculateDFT/N:1001"); 0 when
// it did not run.
using Seconds = std::function<double(const std::string& name)>;

// A part of the summary printed after the runs. Each benchmark file registers its own parts;
// they print in the order of their keys.
struct SummaryPart {
    int order;
    void (*print)(const Seconds& seconds);
};
bool addSummaryPart(SummaryPart part);
const std::vector<SummaryPart>& summaryParts();

// Text for a figure in the summary: "-" for one that is missing.
std::string ratio(double numerator, double denominator);
std::string micros(double seconds);

// Hardware threads this process may use, and the threads of the window's analysis.
int usableThreads();

}  // namespace Bench
