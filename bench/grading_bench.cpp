// The grading of a class in the process, without the files: 1000 result files of one assignment at
// N = 1001, and 300 files of 30 headers, each class graded by a fresh grader (so the expected file
// of each header is computed once per class, as in one run of the tool). bench/grade_class.sh times
// the same end to end with the tool and its files.
#include <cstdio>
#include <string>
#include <vector>

#include "bench.h"
#include "flow/analysis_flow.h"
#include "flow/grading.h"
#include "results/print_out.h"
#include "signal/samples.h"

namespace {

// Sample 4's terms (three cosines) at N and fs, as the window writes the file.
std::string resultFile(const std::string& n, const std::string& fs)
{
    MainState table;
    (void)table.appendTerm(2, kCos, 4);
    (void)table.appendTerm(2, kCos, 8);
    (void)table.appendTerm(2, kCos, 12);
    const NumberText::NumberSettings settings = NumberText::englishUnitedStates();
    const ResultFile::HeaderTexts header{printOut::printEquation(table.inputArray, table.inputTerm, settings), fs, n};
    return AnalysisFlow::analyse(table.inputArray, table.inputTerm, header, settings)->fileText;
}

// A class: the distinct files, and how many students handed in each (the tool holds one file at a
// time, so the benchmark keeps one copy of each: the figures of peak memory stay those of the rest).
struct Class {
    std::vector<std::string> headers;
    std::size_t students = 0;
};

const Class& oneAssignment()
{
    static const Class files{{resultFile("1001", "1000")}, 1000};
    return files;
}

const Class& thirtyHeaders()
{
    static const Class files = [] {
        Class c{{}, 300};
        for (const char* n : {"999", "1000", "1001"}) {
            for (int fs = 100; fs <= 1000; fs += 100) c.headers.push_back(resultFile(n, std::to_string(fs)));
        }
        return c;
    }();
    return files;
}

void gradeClass(benchmark::State& state, const Class& files)
{
    for (auto _ : state) {
        Grading::Grader grader(Grading::Options{NumberText::englishUnitedStates(), std::nullopt, {}, std::nullopt},
                               static_cast<int>(state.range(0)));
        std::size_t identical = 0;
        for (std::size_t i = 0; i < files.students; ++i) {
            const std::string& file = files.headers[i % files.headers.size()];
            identical += grader.grade(file).verdict == Grading::Verdict::identical;
        }
        if (identical != files.students) state.SkipWithError("a file is not identical");
    }
    Bench::recordPeakMemory(state);
}

void BM_GradeOneAssignment(benchmark::State& state) { gradeClass(state, oneAssignment()); }
void BM_GradeThirtyHeaders(benchmark::State& state) { gradeClass(state, thirtyHeaders()); }

void threadArgs(benchmark::internal::Benchmark* b)
{
    b->ArgName("threads")->Arg(1);
    if (Bench::usableThreads() > 1) b->Arg(Bench::usableThreads());
    b->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(BM_GradeOneAssignment)->Apply(threadArgs);
BENCHMARK(BM_GradeThirtyHeaders)->Apply(threadArgs);

namespace {

void printGradingSummary(const Bench::Seconds& seconds)
{
    const std::string all = "/threads:" + std::to_string(Bench::usableThreads());
    std::printf("\nGrading a class in the process, %d threads (ms per class; the tool end to end: "
                "bench/grade_class.sh)\n\n",
                Bench::usableThreads());
    std::printf("| Class | 1 thread | %d threads | Target |\n|---|---:|---:|---:|\n", Bench::usableThreads());
    const char* rows[][3] = {{"1000 files of one assignment, N = 1001", "BM_GradeOneAssignment", "at most 3000"},
                             {"300 files of 30 headers", "BM_GradeThirtyHeaders", "at most 3000"}};
    for (const auto& [label, name, target] : rows) {
        const std::string n = name;
        std::printf("| %s | %.1f | %.1f | %s |\n", label, seconds(n + "/threads:1") * 1e3, seconds(n + all) * 1e3,
                    target);
    }
}

const bool registered = Bench::addSummaryPart({50, printGradingSummary});

}  // namespace
