#pragma once

#include <string>
#include <vector>

#include "cli/command_line.h"
#include "core/expected.h"
#include "numbers/number_text.h"
#include "signal/terms.h"

// The signal the arguments ask for: the terms of --sample, then those of --terms-file and --term
// in the order given, and the texts of N and fs as the user typed them.
namespace SignalArguments {

struct Signal {
    Terms::TermList terms;
    std::vector<std::string> origins;  // per term, the argument it comes from, for messages
    std::string noOfSample;
    std::string noOfSampleOrigin;
    std::string samplingFrequency;
    std::string samplingFrequencyOrigin;
    // For the user, about how the arguments were read: a terms file in the other decimal form.
    std::vector<std::string> notes;
};

// Reads the terms files too (terms files or result files, see SignalFileReader), each in the settings
// or else in the other decimal form (with a note, N and fs then rewritten in the settings). Refuses a bad sample number, an unreadable term or terms file, more
// than 1001 terms and a missing N or fs, naming the argument.
Expected<Signal, CommandLine::ArgumentError> readSignal(const CommandLine::Arguments& arguments,
                                                        const NumberText::NumberSettings& settings);

}  // namespace SignalArguments
