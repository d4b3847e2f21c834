/*
 * Reads bytes as either a result file or a terms file, chosen by how they start, into one Signal
 * that holds both the box texts and the numbers read from them. Each reader reports the number
 * form it ended up using, and the box texts have to be read with that form, not with the caller's
 * settings. Only after that does readSignalFile pass the texts through withBoxTextsIn, giving it
 * both forms.
 */
#include "flow/signal_file_reader.h"

#include <algorithm>

#include "core/sentence.h"
#include "numbers/either_form.h"
#include "results/result_file_reader.h"
#include "signal/box_texts.h"

namespace SignalFileReader {
namespace {

using Result = Expected<Signal, ReadError>;

// A header cut short in its last line, which has no line end, is faulted for the missing end, as
// the program's own format faults it.
ReadError resultFileError(std::string_view bytes, const ResultFileReader::ReadError& tolerant)
{
    const bool lastLineOpen = !bytes.empty() && bytes.back() != '\n';
    // An open last line counts as one more: three lines parted by two line ends give 2 + 1 = 3.
    const int lines = static_cast<int>(std::count(bytes.begin(), bytes.end(), '\n')) + (lastLineOpen ? 1 : 0);
    if (lastLineOpen && tolerant.line == lines) {
        const auto strict = ResultFileReader::readResultFile(bytes);
        // The strict reader's reason is taken only where it faults the same line; otherwise the
        // tolerant one stands.
        if (!strict && strict.error().line == tolerant.line) return {strict.error().line, strict.error().reason};
    }
    return {tolerant.line, tolerant.reason};
}

// A result file's header gives the terms, fs (line 2) and N (line 3).
Result readResultFile(std::string_view bytes, const NumberText::NumberSettings& settings)
{
    const auto read = ResultFileReader::readHandedInSignal(bytes, settings);
    if (!read) return Result::failure(resultFileError(bytes, read.error()));
    const ResultFileReader::ReadResult& header = read->handedIn.file;
    const auto fs = BoxTexts::readSamplingFrequency(header.samplingFrequency, read->used);
    if (!fs) return Result::failure({2, fs.error()});
    const auto n = BoxTexts::readNoOfSample(header.noOfSample, read->used);
    if (!n) return Result::failure({3, n.error()});
    Signal signal;
    // The texts go in as N, then fs, the reverse of their order in the header.
    signal.file = {read->terms, header.noOfSample, header.samplingFrequency};
    signal.noOfSample = *n;
    signal.samplingFrequency = *fs;
    signal.used = read->used;
    signal.otherForm = read->otherForm;
    signal.resultFile = true;
    signal.handedInNotes = read->handedIn.notes();
    return signal;
}

// A terms file checks its samples: and fs: lines as it reads them.
Result readTermsFile(std::string_view bytes, const NumberText::NumberSettings& settings)
{
    auto read = NumberText::readInEitherForm(
        settings, [&](const NumberText::NumberSettings& s) { return TermsFile::readTermsFile(bytes, s); });
    if (!read.result) return Result::failure({read.result.error().line, read.result.error().reason});
    Signal signal;
    signal.file = std::move(read.result.value());
    // Dereferenced without a check because the terms file reader has already accepted the text;
    // this holds only with read.used, the form it was accepted in.
    if (signal.file.noOfSample) signal.noOfSample = *BoxTexts::readNoOfSample(*signal.file.noOfSample, read.used);
    if (signal.file.samplingFrequency) {
        signal.samplingFrequency = *BoxTexts::readSamplingFrequency(*signal.file.samplingFrequency, read.used);
    }
    signal.used = std::move(read.used);
    signal.otherForm = read.otherForm;
    return signal;
}

}  // namespace

std::vector<std::string> Signal::notes() const
{
    std::vector<std::string> all = handedInNotes;
    if (otherForm) all.push_back(NumberText::otherFormNote(used));
    return all;
}

Expected<Signal, ReadError> readSignalFile(std::string_view bytes, const NumberText::NumberSettings& settings)
{
    // A file that starts as a result file and then fails is not tried as a terms file.
    auto read = ResultFileReader::startsAsResultFile(bytes) ? readResultFile(bytes, settings)
                                                            : readTermsFile(bytes, settings);
    if (read) read.value().file = TermsFile::withBoxTextsIn(std::move(read.value().file), read->used, settings);
    return read;
}

std::string describe(const ReadError& error)
{
    return Sentence::atLine(error.line, error.reason);
}

}  // namespace SignalFileReader
