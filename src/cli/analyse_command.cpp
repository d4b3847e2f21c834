/*
 * Runs one analysis for the command line and delivers its results. The signal read from the
 * arguments goes through a Session, whose outcome supplies the result file's text, while the CSV
 * of samples or spectrum and the zero-padded CSV are built from the same run. All texts exist
 * before writeOutputs touches the disk, and standard output gets its text after the files are
 * written, so a failed write prints no listing. Origins, the argument texts to blame in a refusal,
 * travel beside the values for that reason.
 */
#include <filesystem>
#include <optional>
#include <vector>

#include "cli/commands.h"
#include "cli/signal_arguments.h"
#include "cli/zero_pad_output.h"
#include "locale/file_path.h"
#include "locale/system_encoding.h"
#include "flow/session.h"
#include "files/file_writer.h"
#include "analysis/window_functions.h"
#include "results/result_file.h"
#include "results/spectrum_columns.h"
#include "results/value_table.h"

namespace Commands {
namespace {

using CommandLine::quoted;

// The argument that a refused run points at.
std::string originOf(const Analysis::AnalysisError& error, const SignalArguments::Signal& signal)
{
    // A fault in the terms leaves the switch, because the term still has to be looked up by its
    // number.
    switch (error.input) {
    case Analysis::AnalysisError::Input::noOfSample: return signal.noOfSampleOrigin;
    case Analysis::AnalysisError::Input::samplingFrequency: return signal.samplingFrequencyOrigin;
    case Analysis::AnalysisError::Input::terms: break;
    }
    // error.term counts from 1, so term 3 is origins[2]. The lower bound matters: 0 would pass the
    // size test, and 0 - 1 wraps round to a huge index. A number outside the range ends in the
    // general "the terms".
    if (error.term >= 1 && static_cast<std::size_t>(error.term) <= signal.origins.size()) {
        return signal.origins[static_cast<std::size_t>(error.term) - 1];
    }
    return "the terms";
}

// The spectrum's columns after F[k], with the window function's if one is named.
std::vector<ValueTable::Column> spectrumColumns(const Analysis::AnalysisResult& run,
                                                std::optional<WindowFunctions::WindowFunction> windowFunction)
{
    const Spectrum::Parts plain{run.noOfSample, run.dftArray, run.sums};
    const auto function = windowFunction.value_or(WindowFunctions::WindowFunction::none);
    // No function named counts as none. When windowed gives nothing, columns receives a null
    // pointer; otherwise the pointer refers to this local, which lives until the columns are made.
    const auto windowed = WindowFunctions::windowed(function, run.sampleArray, run.noOfSample);
    return SpectrumColumns::columns(plain, function, windowed ? &*windowed : nullptr);
}

// The analysis of the signal as the window runs it: its terms as the table, N and fs as typed into
// the boxes, the equation the window shows for these terms in the header.
Expected<Session::Shown, std::string> analyseSignal(const SignalArguments::Signal& signal, Domain domain,
                                                    const NumberText::NumberSettings& settings)
{
    using Result = Expected<Session::Shown, std::string>;
    Session session(settings);
    // One run: the cache's columns and factors would serve no second one.
    session.analysisCache().setCaching(false);
    // A non-empty answer means the table was not taken. The refusal then points at the last term,
    // so the signal must have at least one origin.
    if (!session.replaceTable(signal.terms).empty()) {
        return Result::failure(signal.origins.back() + ": the signal would have more than 1001 terms.");
    }
    // N and fs are handed over as text before analyse runs; a fault it reports in either one is
    // traced back to its argument by originOf.
    session.setNoOfSampleText(signal.noOfSample);
    session.setSamplingFrequencyText(signal.samplingFrequency);
    auto shown = session.analyse(domain);
    if (!shown) {
        return Result::failure(originOf(shown.error(), signal) + ": " + shown.error().message);
    }
    return std::move(shown.value());
}

// The result file and the CSV files, written together: every output is looked at before the first
// is written. The reason when they cannot be, naming the argument and what was written anyway.
std::optional<std::string> writeOutputs(const CommandLine::Arguments& arguments, const std::string& resultBytes,
                                        const std::optional<std::string>& csvFile,
                                        const ZeroPadOutput::Csv* zeroPadFile)
{
    // outputs and origins run in parallel: origins[i] is the argument behind outputs[i], so an
    // entry added to one needs its partner in the other at the same place.
    std::vector<FileWriter::Output> outputs{{Locale::filePath(arguments.out) / ResultFile::kFileName, resultBytes}};
    std::vector<std::string> origins{"--out " + quoted(arguments.out)};
    if (csvFile) {
        outputs.push_back({Locale::filePath(*arguments.csv), *csvFile});
        origins.push_back("--csv " + quoted(*arguments.csv));
    }
    if (zeroPadFile != nullptr) {
        outputs.push_back({Locale::filePath(zeroPadFile->target), zeroPadFile->text});
        origins.push_back(zeroPadFile->origin);
    }
    // No output takes the place of a terms file the signal was read from.
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        // The whole comparison comes before writeFiles, so a clash found at the last output leaves
        // the first unwritten too.
        for (const CommandLine::TermSource& source : arguments.termSources) {
            if (source.kind == CommandLine::TermSource::Kind::termsFile &&
                FileWriter::sameFile(outputs[i].path, Locale::filePath(source.value))) {
                return origins[i] + ": cannot write \"" + outputs[i].path.string() +
                       "\": it is a file the command reads.";
            }
        }
    }
    const auto written = FileWriter::writeFiles(outputs);
    if (written) {
        return std::nullopt;
    }
    const FileWriter::WriteFailure& failure = written.error();
    std::string message;
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        // The failure carries a path and no index, so the argument to blame is found by matching
        // that path against the outputs.
        if (outputs[i].path == failure.path) {
            message = origins[i] + ": cannot write \"" + failure.path.string() + "\": " + failure.reason + ".";
        }
    }
    for (const std::filesystem::path& done : failure.written) {
        message += " \"" + done.string() + "\" was written.";
    }
    return message;
}

}  // namespace

int analyse(const CommandLine::Arguments& arguments, const NumberText::NumberSettings& settings, std::ostream& out,
            std::ostream& err)
{
    const auto signal = SignalArguments::readSignal(arguments, settings);
    if (!signal) {
        return refuse(err, signal.error());
    }
    std::optional<WindowFunctions::WindowFunction> windowFunction;
    if (arguments.window) {
        // The name is looked up before the analysis, so an unknown one is refused without a run.
        windowFunction = WindowFunctions::functionNamed(arguments.window->toStdString());
        if (!windowFunction) {
            return refuse(err, "--window " + quoted(*arguments.window) + ": use hann, hamming or blackman.");
        }
    }
    const bool time = arguments.domain == CommandLine::Domain::time;
    const auto shown = analyseSignal(*signal, time ? Domain::time : Domain::frequency, settings);
    if (!shown) {
        return refuse(err, shown.error());
    }
    const AnalysisFlow::Outcome& outcome = shown->outcome;
    const Analysis::AnalysisResult& run = outcome.run;
    std::optional<std::string> csv;
    if (arguments.csv) {
        // The time domain lists the samples with no further columns; a window function therefore
        // shows in this CSV for the frequency domain alone.
        csv = ValueTable::csvText(time ? ValueTable::Domain::time : ValueTable::Domain::frequency,
                                  time ? run.sampleArray : run.dftArray, run.noOfSample, run.samplingFrequency,
                                  time ? std::vector<ValueTable::Column>{} : spectrumColumns(run, windowFunction));
    }
    const bool csvToOut = arguments.csv && *arguments.csv == QLatin1String("-");
    const auto zeroPad = ZeroPadOutput::csvOf(arguments, run);
    const bool zeroPadToOut = zeroPad && zeroPad->toStandardOutput();
    // A CSV bound for standard output is withheld from the writer but kept in csv for printing
    // below. The result file is written in either case.
    if (const auto problem = writeOutputs(arguments, Locale::toSystemEncoding(outcome.fileText),
                                          csvToOut ? std::nullopt : csv, zeroPad && !zeroPadToOut ? &*zeroPad : nullptr)) {
        return refuse(err, *problem);
    }

    // One text at most goes to standard output, the CSV before the zero-padded one, so that piped
    // data is not mixed with the listing. quiet silences the listing and leaves the CSVs alone.
    if (csvToOut) {
        out << *csv;
    } else if (zeroPadToOut) {
        out << zeroPad->text;
    } else if (!arguments.quiet) {
        out << Locale::toSystemEncoding(shown->listing) << '\n';
    }
    out.flush();
    // Notes go to the error stream, which keeps them out of a CSV on standard output.
    for (const std::string& note : signal->notes) {
        err << kProgram << ": " << note << '\n';
    }
    return kDone;
}

}  // namespace Commands
