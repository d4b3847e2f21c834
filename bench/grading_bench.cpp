// The grading of a class in the process, without the files: 1000 result files of one assignment at
// N = 1001, 300 files of 30 headers, and 1000 students each with their own assignment at N = 1001,
// each class graded by a fresh grader (so the expected file of each header is computed once per
// class, as in one run of the tool); and the making of 1000 personal assignments.
// bench/grade_class.sh times the same end to end with the tool and its files.
#include <cstdio>
#include <string>
#include <vector>

#include "bench.h"
#include "flow/analysis_flow.h"
#include "flow/assignment_template.h"
#include "flow/grading.h"
#include "results/print_out.h"
#include "signal/samples.h"

namespace {

// Sample 4's terms (three cosines) at N and fs, as the window writes the file.
std::string resultFile(const std::string& n, const std::string& fs)
{
    const Terms::TermList terms{{2, kCos, 4}, {2, kCos, 8}, {2, kCos, 12}};
    const NumberText::NumberSettings settings = NumberText::englishUnitedStates();
    const ResultFile::HeaderTexts header{printOut::printEquation(terms, settings), fs, n};
    return AnalysisFlow::analyse(terms, header, settings)->fileText;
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

// A template of 279300 variants: every student their own terms at N = 1001, fs one of three.
const char* const kPersonalTemplate = "cos:{1..10}:{2..50}\nsin:{1..5}:{3..40}\nsamples:1001\nfs:{100,500,1000}\n";

std::vector<std::string> rosterOf(std::size_t count)
{
    std::vector<std::string> names;
    for (std::size_t i = 0; i < count; ++i) names.push_back("Student " + std::to_string(i + 1));
    return names;
}

// 1000 students' assignments and the files they hand in, each the program's own for their variant.
struct PersonalClass {
    std::vector<Grading::Assignment> assignments;
    std::vector<std::string> files;
};

const PersonalClass& personalClass()
{
    static const PersonalClass students = [] {
        PersonalClass c;
        const auto plan = AssignmentTemplate::readTemplate(kPersonalTemplate);
        const std::vector<std::string> names = rosterOf(1000);
        const auto assigned = AssignmentTemplate::assignVariants(*plan, names, 0);
        const NumberText::NumberSettings settings = NumberText::englishUnitedStates();
        for (std::size_t i = 0; i < names.size(); ++i) {
            const std::string text = AssignmentTemplate::variantText(*plan, assigned.choices[i], names[i], "t", 0);
            auto assignment = Grading::readAssignment(text, settings);
            const Terms::TermList& terms = assignment->terms;
            const std::string fs = NumberText::doubleText(*assignment->samplingFrequency, settings);
            const ResultFile::HeaderTexts header{printOut::printEquation(terms, settings), fs, "1001"};
            c.files.push_back(AnalysisFlow::analyse(terms, header, settings)->fileText);
            c.assignments.push_back(std::move(assignment.value()));
        }
        return c;
    }();
    return students;
}

void BM_GradePersonalAssignments(benchmark::State& state)
{
    const PersonalClass& students = personalClass();
    for (auto _ : state) {
        Grading::Grader grader(Grading::Options{NumberText::englishUnitedStates(), std::nullopt, {}, std::nullopt},
                               static_cast<int>(state.range(0)));
        std::size_t identical = 0;
        for (std::size_t i = 0; i < students.files.size(); ++i) {
            identical += grader.grade(students.files[i], &students.assignments[i]).verdict == Grading::Verdict::identical;
        }
        if (identical != students.files.size()) state.SkipWithError("a file is not identical");
    }
    Bench::recordPeakMemory(state);
}

// The template read, 1000 variants chosen and their texts written (the files themselves aside).
void BM_MakeAssignments(benchmark::State& state)
{
    const std::vector<std::string> names = rosterOf(1000);
    for (auto _ : state) {
        const auto plan = AssignmentTemplate::readTemplate(kPersonalTemplate);
        const auto assigned = AssignmentTemplate::assignVariants(*plan, names, 0);
        std::size_t bytes = 0;
        for (std::size_t i = 0; i < names.size(); ++i) {
            bytes += AssignmentTemplate::variantText(*plan, assigned.choices[i], names[i], "t", 0).size();
        }
        benchmark::DoNotOptimize(bytes);
    }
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
BENCHMARK(BM_GradePersonalAssignments)->Apply(threadArgs);
BENCHMARK(BM_MakeAssignments)->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);

namespace {

void printGradingSummary(const Bench::Seconds& seconds)
{
    const std::string all = "/threads:" + std::to_string(Bench::usableThreads());
    std::printf("\nGrading a class in the process, %d threads (ms per class; the tool end to end: "
                "bench/grade_class.sh)\n\n",
                Bench::usableThreads());
    std::printf("| Class | 1 thread | %d threads | Target |\n|---|---:|---:|---:|\n", Bench::usableThreads());
    const char* rows[][3] = {{"1000 files of one assignment, N = 1001", "BM_GradeOneAssignment", "at most 3000"},
                             {"300 files of 30 headers", "BM_GradeThirtyHeaders", "at most 3000"},
                             {"1000 students, each their own assignment, N = 1001", "BM_GradePersonalAssignments",
                              "at most 5000"}};
    for (const auto& [label, name, target] : rows) {
        const std::string n = name;
        std::printf("| %s | %.1f | %.1f | %s |\n", label, seconds(n + "/threads:1") * 1e3, seconds(n + all) * 1e3,
                    target);
    }
    std::printf("| Making 1000 personal assignments (the texts, in the process) | %.1f | | at most 1000 |\n",
                seconds("BM_MakeAssignments") * 1e3);
}

const bool registered = Bench::addSummaryPart({50, printGradingSummary});

}  // namespace
