#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/expected.h"
#include "numbers/number_text.h"
#include "signal/terms_file.h"

// The one reader of the files a signal comes in, for the window's Open and drop, the tool's
// --terms-file and its --assignment: a terms file, or a result file (its equation, fs and N) as
// --check reads one handed in (LF line endings, a byte order mark, a missing final line end). Either
// is read in the user's settings or else in the other decimal form; N and fs are checked as the
// analysis checks its boxes.
namespace SignalFileReader {

struct Signal {
    // The terms, and the N and fs texts where the file gives them: as written, or rewritten in the
    // user's settings when the file was read in the other form ("7,5" becomes "7.5").
    TermsFile::SignalFile file;
    std::optional<std::int16_t> noOfSample;  // N and fs as the analysis reads them
    std::optional<double> samplingFrequency;
    NumberText::NumberSettings used;  // the form the file was read in
    bool otherForm = false;           // used is the other decimal form, not the user's settings
    bool resultFile = false;
    // How a result file differs from one the program writes: "byte order mark", "LF line endings",
    // "missing final line end" (ResultFileReader::HandedIn); none for a terms file.
    std::vector<std::string> handedInNotes;

    // The handed-in notes, then "read with decimal comma" (or point) when read in the other form.
    std::vector<std::string> notes() const;
};

struct ReadError {
    int line = 0;  // 1-based; 0 for the file as a whole
    std::string reason;
};

Expected<Signal, ReadError> readSignalFile(std::string_view bytes, const NumberText::NumberSettings& settings);

// "Line 3: ..." or the reason alone for the file as a whole, ended by a full stop.
std::string describe(const ReadError& error);

}  // namespace SignalFileReader
