#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/expected.h"
#include "numbers/number_text.h"
#include "signal/terms.h"

// Reads a result file's layout back: the three header lines and every line after them.
namespace ResultFileReader {

struct ReadResult {
    std::string equation;           // after "Equation : "
    std::string samplingFrequency;  // after "sampling Frequency: "
    std::string noOfSample;         // after "No of sample : "
    std::vector<std::string> lines; // every line of the file without its line end, header included
};

struct ReadError {
    int line = 0;  // 1-based; 0 for the file as a whole
    std::string reason;
};

// Refuses a file that does not start with the three header lines, a line not ended by CR LF, and
// text that is not UTF-8.
Expected<ReadResult, ReadError> readResultFile(std::string_view bytes);

// What a file handed in by a student may have been through (an editor, a mail client, version
// control) without its content changing.
struct HandedIn {
    ReadResult file;
    bool byteOrderMark = false;     // a UTF-8 byte order mark before "Equation : "
    bool utf16 = false;             // UTF-16 with its byte order mark, as Windows editors save "Unicode"
    bool lfEndings = false;         // every line ended by LF alone
    bool noFinalLineEnd = false;    // the last line not ended at all
    bool blankLinesAtEnd = false;   // empty lines (or blanks alone) after the last line of the layout
    bool blanksAtLineEnds = false;  // blanks or tabs after the text of a line
    std::string openLastLine;       // with noFinalLineEnd: the last line as written, blanks and all

    // "byte order mark" (or "UTF-16"), "LF line endings", "missing final line end", "blank line
    // at the end", "blanks at line ends", in that order.
    std::vector<std::string> notes() const;
};

// As readResultFile, but takes a byte order mark, UTF-16 with its byte order mark, LF line
// endings, a missing final line end, blanks and tabs at the ends of lines (dropped), and empty
// lines after the last line that the header's N gives (dropped). The lines must all end alike: a
// file whose first line ends in CR LF and a later one in LF alone (or the reverse) is refused at
// that line. An empty file is refused as such (line 0).
Expected<HandedIn, ReadError> readHandedIn(std::string_view bytes);

// The first bytes of a result file, a byte order mark (UTF-8 or UTF-16) aside.
bool startsAsResultFile(std::string_view bytes);

// The file and its equation read back into terms (the error of an equation that does not read is
// line 1's).
struct ResultSignal {
    ReadResult file;
    Terms::TermList terms;
};
Expected<ResultSignal, ReadError> readResultSignal(std::string_view bytes, const NumberText::NumberSettings& settings);

// A handed-in file read in the user's settings or, when its numbers do not read there, in the other
// common form (a decimal comma instead of a point, or the reverse). The equation must read in the
// form taken; value lines that do not read stay unread (nullopt) and are for the check to report.
// Of two forms that read the equation, the one that reads every value wins, else the one that reads
// more of them, the user's own settings on a tie.
struct HandedInSignal {
    HandedIn handedIn;
    Terms::TermList terms;
    // Per line of the file: the number after "x[n] = " or "F[k] = ", or nullopt (header, blank and
    // unreadable lines).
    std::vector<std::optional<double>> values;
    NumberText::NumberSettings used;
    bool otherForm = false;

    // The notes of handedIn, then otherFormNote(used) when otherForm.
    std::vector<std::string> notes() const;
};
Expected<HandedInSignal, ReadError> readHandedInSignal(std::string_view bytes,
                                                       const NumberText::NumberSettings& settings);

// The text of a value line after its label ("x[3] = " or "F[3] = "), or nullopt for another line.
std::optional<std::string_view> valueText(std::string_view line);

// "Line 4: ..." or the reason alone for the file as a whole, ended by a full stop.
std::string describe(const ReadError& error);

}  // namespace ResultFileReader
