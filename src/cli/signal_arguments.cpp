/*
 * Builds up one Signal from the arguments: the built-in sample, then each term source in turn,
 * then the options for N and fs. Each step adds to the same Signal and returns either nothing or a
 * refusal, and the first refusal ends the reading. Terms accumulate, whereas N and fs are replaced
 * by whichever source gives them later, so the order of the steps decides which value counts. An
 * origin names the argument in messages, and an empty one marks N or fs as not given yet.
 */
#include "cli/signal_arguments.h"

#include <optional>

#include "files/file_reader.h"
#include "locale/file_path.h"
#include "locale/system_encoding.h"
#include "signal/samples.h"
#include "flow/signal_file_reader.h"

namespace SignalArguments {
namespace {

using CommandLine::quoted;

using Result = Expected<Signal, CommandLine::ArgumentError>;

Result refuse(std::string message) { return Result::failure(std::move(message)); }

// Terms and origins grow together here, which keeps origins[i] the argument that terms[i] came
// from.
void append(Signal& signal, const Terms::TermList& terms, const std::string& origin)
{
    for (const Terms::Term& term : terms) {
        signal.terms.push_back(term);
        signal.origins.push_back(origin);
    }
}

// The terms of --sample and the texts of its N and fs.
std::optional<std::string> readSample(const QString& sample, Signal& signal)
{
    const std::string origin = "--sample " + quoted(sample);
    bool whole = false;
    const int index = sample.toInt(&whole);
    // A text that is no whole number, such as "2.5", ends in the same refusal as a number that has
    // no sample.
    const auto example = whole ? Sample::builtIn(index) : std::nullopt;
    if (!example) {
        return origin + ": there are samples 1 to 4.";
    }
    append(signal, example->terms, origin);
    signal.noOfSample = example->noOfSample;
    signal.noOfSampleOrigin = origin;
    signal.samplingFrequency = example->samplingFrequency;
    signal.samplingFrequencyOrigin = origin;
    return std::nullopt;
}

std::optional<std::string> readTerm(const QString& text, const NumberText::NumberSettings& settings, Signal& signal)
{
    const std::string origin = "--term " + quoted(text);
    const auto term = TermsFile::readTerm(text.toStdString(), settings);
    if (!term) {
        return origin + ": " + term.error();
    }
    append(signal, {*term}, origin);
    return std::nullopt;
}

// A terms file's terms, and its N and fs where it gives them.
std::optional<std::string> readTermsFile(const QString& path, const NumberText::NumberSettings& settings,
                                         Signal& signal)
{
    const std::string origin = "--terms-file " + quoted(path);
    const auto bytes = FileReader::readFile(Locale::filePath(path));
    if (!bytes) {
        return origin + ": cannot be read: " + bytes.error().reason + ".";
    }
    const auto signalFile = SignalFileReader::readSignalFile(*bytes, settings);
    if (!signalFile) {
        return origin + ": " + SignalFileReader::describe(signalFile.error());
    }
    // Several notes on one file are joined into a single line, as in "origin: first, second."
    if (const std::vector<std::string> notes = signalFile->notes(); !notes.empty()) {
        std::string note = origin + ": ";
        for (std::size_t i = 0; i < notes.size(); ++i) note += (i > 0 ? ", " : "") + notes[i];
        signal.notes.push_back(note + ".");
    }
    const TermsFile::SignalFile& read = signalFile->file;
    append(signal, read.terms, origin);
    // A number the file leaves out keeps what an earlier source gave. Of two files that both give
    // N, the later one counts.
    if (read.noOfSample) {
        signal.noOfSample = *read.noOfSample;
        signal.noOfSampleOrigin = origin;
    }
    if (read.samplingFrequency) {
        signal.samplingFrequency = *read.samplingFrequency;
        signal.samplingFrequencyOrigin = origin;
    }
    return std::nullopt;
}

// --samples and --fs count over what a sample or a terms file gave; both have to be given somewhere.
std::optional<std::string> readBoxes(const CommandLine::Arguments& arguments, Signal& signal)
{
    // The text is stored as typed and not parsed at this point, so something like "abc" passes
    // this step.
    if (arguments.samples) {
        signal.noOfSample = arguments.samples->toStdString();
        signal.noOfSampleOrigin = "--samples " + quoted(*arguments.samples);
    }
    if (arguments.fs) {
        signal.samplingFrequency = arguments.fs->toStdString();
        signal.samplingFrequencyOrigin = "--fs " + quoted(*arguments.fs);
    }
    // The origin is tested and not the text: an empty text from an option still counts as given
    // and is not reported as missing.
    if (signal.noOfSampleOrigin.empty()) {
        return "--samples is missing: give the number of samples N (0 to 1001).";
    }
    if (signal.samplingFrequencyOrigin.empty()) {
        return "--fs is missing: give the sampling frequency in Hz.";
    }
    return std::nullopt;
}

}  // namespace

Result readSignal(const CommandLine::Arguments& arguments, const NumberText::NumberSettings& settings)
{
    Signal signal;
    if (arguments.sample) {
        if (auto problem = readSample(*arguments.sample, signal)) return refuse(std::move(*problem));
    }
    for (const CommandLine::TermSource& source : arguments.termSources) {
        auto problem = source.kind == CommandLine::TermSource::Kind::term
                           ? readTerm(source.value, settings, signal)
                           : readTermsFile(source.value, settings, signal);
        if (problem) return refuse(std::move(*problem));
        // Testing after each source makes origins.back() the argument that went over the limit.
        // With 1000 terms so far, a file of 1 is accepted and a file of 2 is refused by name.
        if (signal.terms.size() > static_cast<std::size_t>(kCapacity)) {
            return refuse(signal.origins.back() + ": the signal would have more than 1001 terms.");
        }
    }
    // This has to come last: the options override the other sources, and only now is it known
    // whether any source gave N and fs.
    if (auto problem = readBoxes(arguments, signal)) return refuse(std::move(*problem));
    return signal;
}

}  // namespace SignalArguments
