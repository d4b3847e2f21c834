#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/expected.h"
#include "numbers/number_text.h"
#include "signal/terms.h"

// Terms files: a signal kept as text, one line a term.
//
//   # Karvex Fourier Analysis terms file
//   cos:2:4
//   sin:1,5:8        (numbers in the regional settings)
//   dc:1             (a DC term's period is optional)
//   samples:20       (optional: the text of the N box)
//   fs:5             (optional: the text of the fs box)
//
// A byte order mark at the start, blank lines and "#" comments (whole lines or after a term) are
// skipped; kinds and keys are read without regard to case, in ASCII; lines may end in LF or CR LF.
// The samples: and fs: texts are checked as the analysis checks its boxes.
namespace TermsFile {

struct SignalFile {
    Terms::TermList terms;
    std::optional<std::string> noOfSample;         // the samples: line's text as written
    std::optional<std::string> samplingFrequency;  // the fs: line's text as written

    bool operator==(const SignalFile&) const = default;
};

struct ReadError {
    int line = 0;        // 1-based; 0 for the file as a whole
    std::string reason;  // for the user
};

// One term in the "kind:magnitude[:period]" form, as a line of the file or a --term argument.
Expected<Terms::Term, std::string> readTerm(std::string_view text, const NumberText::NumberSettings& settings);

// The whole file. Refuses text that is not UTF-8 or holds NUL bytes, unreadable lines, more than
// 1001 terms, numbers out of range and samples: or fs: texts an analysis would refuse, naming the
// line, and a file without terms.
Expected<SignalFile, ReadError> readTermsFile(std::string_view bytes, const NumberText::NumberSettings& settings);

// A file read in other settings (the other decimal form) with its samples: and fs: texts rewritten
// in own, for boxes that read in own: "7,5" becomes "7.5". Read with own's decimal separator, the
// texts stay as written.
SignalFile withBoxTextsIn(SignalFile file, const NumberText::NumberSettings& read,
                          const NumberText::NumberSettings& own);

// The file's text: the program's comment line, one line a term, then samples: and fs: where set.
// Numbers are written in full (the shortest text that reads back to the same double) with the
// regional decimal separator, so that the file reads back to the very same table. Lines end in LF.
std::string termsFileText(const SignalFile& file, const NumberText::NumberSettings& settings);

// "Line 4: ..." or the reason alone for the file as a whole.
std::string describe(const ReadError& error);

}  // namespace TermsFile
