#include <QFileInfo>
#include <filesystem>

#include "cli/commands.h"
#include "cli/signal_arguments.h"
#include "locale/file_path.h"
#include "locale/system_encoding.h"
#include "flow/analysis_flow.h"
#include "files/file_writer.h"
#include "results/print_out.h"
#include "results/result_file.h"
#include "results/value_table.h"
#include "signal/terms.h"

namespace Commands {
namespace {


std::string quoted(const QString& text) { return "\"" + text.toStdString() + "\""; }

int refuse(std::ostream& err, const std::string& message)
{
    err << kProgram << ": " << message << '\n';
    return kRefused;
}

// The argument that a refused run points at.
std::string originOf(const Analysis::AnalysisError& error, const SignalArguments::Signal& signal)
{
    switch (error.input) {
    case Analysis::AnalysisError::Input::noOfSample: return signal.noOfSampleOrigin;
    case Analysis::AnalysisError::Input::samplingFrequency: return signal.samplingFrequencyOrigin;
    case Analysis::AnalysisError::Input::terms: break;
    }
    if (error.term >= 1 && static_cast<std::size_t>(error.term) <= signal.origins.size()) {
        return signal.origins[static_cast<std::size_t>(error.term) - 1];
    }
    return "the terms";
}

// A directory that is not there, or a file where the directory should be, is refused before any
// file is written.
std::optional<std::string> missingDirectory(const QString& directory, const std::string& origin)
{
    const QFileInfo info(directory.isEmpty() ? QStringLiteral(".") : directory);
    if (!info.exists()) return origin + ": there is no such directory.";
    if (!info.isDir()) return origin + ": is not a directory.";
    return std::nullopt;
}

}  // namespace

int analyse(const CommandLine::Arguments& arguments, const NumberText::NumberSettings& settings, std::ostream& out,
            std::ostream& err)
{
    const auto signal = SignalArguments::readSignal(arguments, settings);
    if (!signal) {
        return refuse(err, signal.error());
    }
    MainState table;
    if (Terms::replaceTerms(table, signal->terms) != TableStatus::ok) {
        return refuse(err, signal->origins.back() + ": the signal would have more than 1001 terms.");
    }
    // The header as the window's boxes would hold it: the equation it shows for these terms, N and fs
    // as typed.
    const ResultFile::HeaderTexts header{printOut::printEquation(table.inputArray, table.inputTerm, settings),
                                         signal->samplingFrequency, signal->noOfSample};
    auto outcome = AnalysisFlow::analyse(table.inputArray, table.inputTerm, header, settings);
    if (!outcome) {
        return refuse(err, originOf(outcome.error(), *signal) + ": " + outcome.error().message);
    }

    const std::string outOrigin = "--out " + quoted(arguments.out);
    if (const auto problem = missingDirectory(arguments.out, outOrigin)) {
        return refuse(err, *problem);
    }
    const bool csvToOut = arguments.csv && *arguments.csv == QLatin1String("-");
    if (arguments.csv && !csvToOut) {
        const QString directory = QFileInfo(*arguments.csv).path();
        if (const auto problem = missingDirectory(directory, "--csv " + quoted(*arguments.csv))) {
            return refuse(err, *problem);
        }
    }

    const AnalysisFlow::Outcome& run = *outcome;
    const bool time = arguments.domain == CommandLine::Domain::time;
    const std::string bytes = Locale::toSystemEncoding(run.fileText);
    const auto written = ResultFile::writeResultFile(Locale::filePath(arguments.out), bytes);
    if (!written) {
        return refuse(err, outOrigin + ": cannot write \"" + written.error().path.string() + "\": " +
                               written.error().reason + ".");
    }

    if (arguments.csv) {
        const std::string csv = ValueTable::csvText(time ? ValueTable::Domain::time : ValueTable::Domain::frequency,
                                                    time ? run.run.sampleArray : run.run.dftArray,
                                                    run.run.noOfSample, run.run.samplingFrequency);
        if (csvToOut) {
            out << csv;
        } else {
            const auto table = FileWriter::writeFile(Locale::filePath(*arguments.csv), csv);
            if (!table) {
                return refuse(err, "--csv " + quoted(*arguments.csv) + ": cannot write it: " +
                                       table.error().reason + ".");
            }
        }
    }

    if (!arguments.quiet && !csvToOut) {
        out << Locale::toSystemEncoding(printOut::printResponse(run.run.sampleArray, run.run.dftArray,
                                                                run.run.noOfSample,
                                                                time ? std::int16_t{-1} : std::int16_t{0}, settings))
            << '\n';
    }
    out.flush();
    return kDone;
}

}  // namespace Commands
