/*
 * Pairs the zero-padded CSV text of a finished run with its target and the argument it is written
 * for, and gives nothing unless both options are present.
 */
#include "cli/zero_pad_output.h"

#include "results/zero_padded_table.h"

namespace ZeroPadOutput {

std::optional<Csv> csvOf(const CommandLine::Arguments& arguments, const Analysis::AnalysisResult& run)
{
    if (!arguments.zeroPad || !arguments.zeroPadCsv) {
        return std::nullopt;
    }
    return Csv{"--zero-pad-csv " + CommandLine::quoted(*arguments.zeroPadCsv), *arguments.zeroPadCsv,
               ZeroPaddedTable::csvText(run.sampleArray, run.noOfSample, run.samplingFrequency, *arguments.zeroPad)};
}

}  // namespace ZeroPadOutput
