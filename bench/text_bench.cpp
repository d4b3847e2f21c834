// The readers of typed and file text at their largest: the equation of a full table, as the program
// writes it and as a person types it, and the terms file of a full table.
#include <string>

#include "bench.h"
#include "numbers/number_text.h"
#include "results/print_out.h"
#include "signal/equation_reader.h"
#include "signal/terms_file.h"

namespace {

const NumberText::NumberSettings kFrench = [] {
    NumberText::NumberSettings s;
    s.decimalSeparator = ",";
    s.groupSeparator = "\u202f";
    return s;
}();

std::string writtenEquation()
{
    return printOut::printEquation(Bench::fullTable(), kFrench);
}

// 1001 terms typed without blanks, every other one after a "-".
std::string typedEquation()
{
    std::string text = "2COS(2πn/4)";
    for (int i = 1; i < kCapacity; ++i) text += i % 2 ? "-1,5SIN(2πn/8)" : "+2COS(2πn/0,25)";
    return text;
}

void BM_ReadEquation(benchmark::State& state)
{
    const std::string text = state.range(0) == 0 ? writtenEquation() : typedEquation();
    for (auto _ : state) {
        benchmark::DoNotOptimize(EquationReader::readEquation(text, kFrench));
    }
    state.SetLabel(state.range(0) == 0 ? "as written" : "as typed");
}

void BM_ReadTermsFile(benchmark::State& state)
{
    const std::string text = TermsFile::termsFileText({Bench::fullTable(), "1 001", "1 000,5"}, kFrench);
    for (auto _ : state) {
        benchmark::DoNotOptimize(TermsFile::readTermsFile(text, kFrench));
    }
}

}  // namespace

BENCHMARK(BM_ReadEquation)->ArgName("typed")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadTermsFile)->Unit(benchmark::kMicrosecond);
