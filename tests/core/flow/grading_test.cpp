/*
 * Feeds altered copies of a sample result file along the path a handed-in file takes, from raw
 * bytes to a row in the class report. The bytes become lines plus notes (readHandedIn), then
 * values in the user's number form or the other one (readHandedInSignal), then a verdict against
 * the expected output (Grader), and at last report text (ClassReport). Expected line numbers count
 * from 1 and rest on one layout: five lines before the samples, the samples, two lines between,
 * then the magnitudes. A change of that layout would move the numbers throughout.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include "flow/class_report.h"
#include "flow/student_grading.h"
#include "flow/grading.h"
#include "support/handed_in_fixture.h"
#include "support/number_settings_fixture.h"
#include "results/result_file_reader.h"

namespace {

using fixtures::english;
using fixtures::german;
using fixtures::replaced;
using fixtures::sampleResultFile;
using Grading::Verdict;
using NumberText::NumberSettings;
using Strings = std::vector<std::string>;

// Sample 2 as written: 10 samples, lines 6..15 x[n] (x[3] = 2.63 on line 9), lines 18..27 F[k].
std::string sample2() { return sampleResultFile(2, english()); }

// One edit of sample 2 and the notes it must leave. The edit is a function rather than finished
// bytes, so the same one can be given to both readers. The notes are compared as a whole list, so
// their order counts: byte order mark, LF line endings, missing final line end.
struct HandedInCase {
    const char* what;
    std::function<std::string(const std::string&)> change;
    Strings notes;
    bool strictRefuses = true;  // the strict reader, which leaves the layout to the check, refuses the file
};

// An edit passes when the lenient reader returns the same lines and the same equation as the
// strict reader gets from the untouched file. Only the notes may tell the two apart.
TEST(HandedInReading, TakesWhatEditorsAndMailDoToAFileAndNotesIt)
{
    const auto strict = ResultFileReader::readResultFile(sample2());
    ASSERT_TRUE(strict);
    // Some edits overlap, and then one note stands for several changes. Cutting one character
    // leaves a lone CR at the end, which counts as a missing line end and not as a CR inside a
    // line. Three extra blank lines with the last one open give a single blank line note and none
    // for the missing end. Blanks after an open last line give only the note on the missing end.
    const HandedInCase cases[] = {
        {"as written", [](const std::string& s) { return s; }, {}},
        {"LF endings", fixtures::withLfEndings, {"LF line endings"}},
        {"a byte order mark", fixtures::withByteOrderMark, {"byte order mark"}},
        {"no final CR LF", fixtures::withoutFinalLineEnd, {"missing final line end"}},
        {"a CR LF cut after its CR", [](const std::string& s) { return s.substr(0, s.size() - 1); },
         {"missing final line end"}},
        {"all three",
         [](const std::string& s) {
             // The line end is taken off after the change to LF, and the mark goes on last so that
             // it stands at the very start. The notes come in the reader's order, not in the order
             // of these edits.
             return fixtures::withByteOrderMark(fixtures::withoutFinalLineEnd(fixtures::withLfEndings(s)));
         },
         {"byte order mark", "LF line endings", "missing final line end"}},
        {"an empty line at the end", [](const std::string& s) { return s + "\r\n"; }, {"blank line at the end"},
         false},
        {"several, with blanks and the last one open", [](const std::string& s) { return s + "\r\n  \r\n\t"; },
         {"blank line at the end"}},
        {"an empty line at the end after LF endings",
         [](const std::string& s) { return fixtures::withLfEndings(s) + "\n"; },
         {"LF line endings", "blank line at the end"}},
        {"blanks at line ends", [](const std::string& s) { return fixtures::withBlanksAtLineEnds(s); },
         {"blanks at line ends"}, false},
        {"tabs and blanks at line ends, LF endings",
         [](const std::string& s) { return fixtures::withBlanksAtLineEnds(fixtures::withLfEndings(s), " \t "); },
         {"LF line endings", "blanks at line ends"}},
        {"blanks on the last line only, left open",
         [](const std::string& s) { return fixtures::withoutFinalLineEnd(s) + "   "; }, {"missing final line end"}},
        {"UTF-16 as Notepad saves it", [](const std::string& s) { return fixtures::asUtf16(s); }, {"UTF-16"}},
        {"UTF-16 big endian, LF endings and a blank line",
         [](const std::string& s) { return fixtures::asUtf16(fixtures::withLfEndings(s) + "\n", true); },
         {"UTF-16", "LF line endings", "blank line at the end"}},
    };
    for (const HandedInCase& c : cases) {
        const auto read = ResultFileReader::readHandedIn(c.change(sample2()));
        // The message after an assertion is evaluated only when it fails, so error() is not asked
        // of a successful read.
        ASSERT_TRUE(read) << c.what << ": " << ResultFileReader::describe(read.error());
        EXPECT_EQ(read->notes(), c.notes) << c.what;
        EXPECT_EQ(read->file.lines, strict->lines) << c.what;
        EXPECT_EQ(read->file.equation, strict->equation) << c.what;
        // The untouched file has no notes and is left out here. The two cases marked false, an
        // extra empty CR LF line and blanks before CR LF, get a note from the lenient reader
        // without any claim that the strict one refuses them.
        if (!c.notes.empty() && c.strictRefuses) {
            EXPECT_FALSE(ResultFileReader::readResultFile(c.change(sample2()))) << c.what << ": the strict reader";
        }
    }
}

// At N = 0 the layout itself ends in blank lines: those are the file's own.
TEST(HandedInReading, TheBlankLinesOfTheLayoutAreNotTakenForExtraOnes)
{
    const std::string empty = sampleResultFile(2, english(), "0");
    const auto own = ResultFileReader::readHandedIn(empty);
    ASSERT_TRUE(own);
    EXPECT_EQ(own->notes(), Strings{});
    // With N = 0 only the five lines before the samples and the two after them remain. For 10
    // samples the same sum is 5 + 10 + 2 + 10 = 27 lines.
    EXPECT_EQ(own->file.lines.size(), 7u);
    // Two further blank lines must go, with one note for both, while the seven lines of the layout
    // stay. A reader that simply trimmed blank lines off the end would take the layout's own as
    // well and fail here.
    const auto extra = ResultFileReader::readHandedIn(empty + "\r\n\r\n");
    ASSERT_TRUE(extra);
    EXPECT_EQ(extra->notes(), Strings{"blank line at the end"});
    EXPECT_EQ(extra->file.lines, own->file.lines);
}

TEST(HandedInReading, RefusesMixedLineEndingsAndWhatIsNotTextNamingTheLine)
{
    const std::string good = sample2();
    const std::string lf = fixtures::withLfEndings(good);
    const struct {
        const char* what;
        std::string bytes;
        int line;
    } cases[] = {
        {"CR LF, then LF alone", replaced(good, "\r\n\r\nx[0]", "\r\n\nx[0]"), 5},
        {"LF alone, then CR LF", replaced(lf, "No of sample : 10\n", "No of sample : 10\r\n"), 3},
        {"a CR inside a line", replaced(good, "x[2] = ", "x[2]\r= "), 8},
        {"a NUL byte", replaced(good, "x[4]", std::string("x\0[4]", 5)), 10},
        {"bytes that are not UTF-8", replaced(lf, "F[0]", "F\xff[0]"), 18},
        {"a byte order mark alone: empty", "\xEF\xBB\xBF", 0},
        {"empty", "", 0},
        {"UTF-16 empty", "\xFF\xFE", 0},
        {"UTF-16 with an odd byte", fixtures::asUtf16("Equation : 1\r\nsampling") + "x", 2},
        {"UTF-16 with a surrogate alone", fixtures::asUtf16("Equation : 1\r\n\r\n") + std::string("\x00\xD8", 2), 3},
        {"no header", "x[0] = 1.00\r\n", 1},
    };
    for (const auto& c : cases) {
        const auto read = ResultFileReader::readHandedIn(c.bytes);
        ASSERT_FALSE(read) << c.what;
        EXPECT_EQ(read.error().line, c.line) << c.what << ": " << ResultFileReader::describe(read.error());
    }
}

// A file in one number form, read on a desktop whose settings may be of another. The note is
// compared only where otherForm is true; for a file in the user's own form it is not looked at.
struct FormCase {
    const char* what;
    std::string bytes;
    NumberSettings user;
    bool otherForm;
    const char* note;
};

TEST(NumberForm, AFileIsReadInTheFormItWasWrittenIn)
{
    // Values past a thousand carry group separators: "2,001.00" or "2.001,00".
    MainState large;
    // The DC term puts the samples around 2000, so that grouping comes into play. At n = 0 the
    // cosine adds its full 1.5, which makes x[0] 2002.00, written 2,002.00 in the English form and
    // 2.002,00 in the German one.
    ASSERT_EQ(large.appendTerm(2000.5, kDc, 0), TableStatus::ok);
    ASSERT_EQ(large.appendTerm(1.5, kCos, 4), TableStatus::ok);
    // resultFileOf takes fs before N, here 5 and 8, while sampleResultFile takes N before fs. Both
    // are strings, so the compiler does not notice a swap.
    const std::string englishLarge = fixtures::resultFileOf(fixtures::termsOf(large), "5", "8", english());
    const std::string germanLarge = fixtures::resultFileOf(fixtures::termsOf(large), "5", "8", german());
    const FormCase cases[] = {
        {"a point in a point desktop", sample2(), english(), false, ""},
        {"a comma in a comma desktop", sampleResultFile(2, german()), german(), false, ""},
        {"a comma in a point desktop", sampleResultFile(2, german()), english(), true, "read with decimal comma"},
        {"a point in a comma desktop", sample2(), german(), true, "read with decimal point"},
        {"French commas in a point desktop", sampleResultFile(2, fixtures::french()), english(), true,
         "read with decimal comma"},
        {"point groups in a point desktop", englishLarge, english(), false, ""},
        {"comma groups in a point desktop", germanLarge, english(), true, "read with decimal comma"},
        {"point groups in a comma desktop", englishLarge, german(), true, "read with decimal point"},
        {"no groups in a comma desktop", fixtures::replacedEverywhere(englishLarge, "2,00", "200"), german(), true,
         "read with decimal point"},
    };
    for (const FormCase& c : cases) {
        const auto read = ResultFileReader::readHandedInSignal(c.bytes, c.user);
        ASSERT_TRUE(read) << c.what << ": " << ResultFileReader::describe(read.error());
        EXPECT_EQ(read->otherForm, c.otherForm) << c.what;
        if (c.otherForm) {
            EXPECT_EQ(read->notes(), Strings{c.note}) << c.what;
        }
        for (std::size_t i = 5; i < read->values.size(); ++i) {
            EXPECT_EQ(read->values[i].has_value(), !read->handedIn.file.lines[i].empty()) << c.what << " line " << i + 1;
        }
    }
}

// A desktop without digit groups (C) and a file with them, and the reverse: the same numbers, and
// the fresh run writes them as the file does.
TEST(NumberForm, TheFreshRunWritesTheDigitGroupsOfTheFile)
{
    NumberSettings plain = english();
    // Without group sizes 2000.5 is written as 2000.50, while english() gives 2,000.50.
    plain.groupSizes = {};
    MainState large;
    ASSERT_EQ(large.appendTerm(2000.5, kDc, 0), TableStatus::ok);
    const std::string grouped = fixtures::resultFileOf(fixtures::termsOf(large), "5", "4", english());
    const std::string ungrouped = fixtures::resultFileOf(fixtures::termsOf(large), "5", "4", plain);
    // These two checks make sure that the files really differ in their grouping. If the fixtures
    // wrote both alike, the cases below would pass without trying anything.
    ASSERT_NE(grouped.find("x[0] = 2,000.50"), std::string::npos);
    ASSERT_NE(ungrouped.find("x[0] = 2000.50"), std::string::npos);
    // A difference in grouping alone leaves no note. Only the last two cases, where the decimal
    // separator is not the user's, are noted.
    const struct {
        const char* what;
        std::string bytes;
        NumberSettings user;
        Strings notes;
    } cases[] = {
        {"groups in a desktop without", grouped, plain, {}},
        {"none in a desktop with groups", ungrouped, english(), {}},
        {"comma groups in a desktop without", fixtures::resultFileOf(fixtures::termsOf(large), "5", "4", german()), plain,
         {"read with decimal comma"}},
        {"none in a comma desktop", ungrouped, german(), {"read with decimal point"}},
    };
    for (const auto& c : cases) {
        // The options are, in order, number settings, tolerance, tolerance text and assignment.
        // Only the first is set, so the file has to match without any allowance.
        Grading::Grader grader(Grading::Options{c.user, std::nullopt, {}, std::nullopt}, 1);
        const Grading::Grade grade = grader.grade(c.bytes);
        EXPECT_EQ(grade.verdict, Verdict::identical) << c.what << ": " << grade.detail;
        EXPECT_EQ(grade.notes, c.notes) << c.what;
    }
}

TEST(NumberForm, OfTwoFormsThatReadInPartTheBetterOneIsTakenAndNeitherIsUnreadable)
{
    // One value garbled in a comma file: still read with a comma, the garbled value left unread.
    const std::string garbled = replaced(sampleResultFile(2, german()), "x[3] = 2,63", "x[3] = 2;63");
    const auto partly = ResultFileReader::readHandedInSignal(garbled, english());
    ASSERT_TRUE(partly);
    EXPECT_TRUE(partly->otherForm);
    EXPECT_FALSE(partly->values[8].has_value());
    EXPECT_TRUE(partly->values[9].has_value());

    // Both forms read the header alike and no value reads in either: the user's own form, no note.
    MainState dc;
    // A DC term of 1 with fs 5 and N 1 gives a header without any decimal separator, which
    // therefore reads the same in both forms. The only two values, x[0] and F[0], are then
    // garbled, so nothing is left that favours one form.
    ASSERT_EQ(dc.appendTerm(1, kDc, 0), TableStatus::ok);
    const std::string garbledBoth = replaced(replaced(fixtures::resultFileOf(fixtures::termsOf(dc), "5", "1", english()), "x[0] = 1.00",
                                                      "x[0] = abc"),
                                             "F[0] = 1.00", "F[0] = abc");
    // Both settings are tried because a fixed preference for point or comma would still pass one
    // of the rounds. The tie has to go to the user's form each time.
    for (const NumberSettings& user : {english(), german()}) {
        const auto alike = ResultFileReader::readHandedInSignal(garbledBoth, user);
        ASSERT_TRUE(alike);
        EXPECT_FALSE(alike->otherForm) << user.decimalSeparator;
        EXPECT_EQ(alike->used.decimalSeparator, user.decimalSeparator);
        EXPECT_EQ(alike->notes(), Strings{}) << user.decimalSeparator;
    }

    const std::string equation = replaced(sample2(), "Equation : 1 + ", "Equation : 1;5 + ");
    const auto neither = ResultFileReader::readHandedInSignal(equation, english());
    ASSERT_FALSE(neither);
    EXPECT_EQ(neither.error().line, 1);
}

Grading::Assignment assignmentOf(const std::string& text)
{
    // A text that does not read is recorded as a failure but does not stop the test, since the
    // ASSERT macros cannot be used in a function that returns a value. The caller then goes on
    // with a default assignment, so failures after this one may just follow from it.
    const auto read = Grading::readAssignment(text, english());
    EXPECT_TRUE(read) << read.error();
    return read ? read.value() : Grading::Assignment{};
}

Grading::Options optionsWith(std::optional<double> tolerance, const std::string& toleranceText = {},
                             std::optional<Grading::Assignment> assignment = std::nullopt)
{
    // The tolerance and its text are passed separately, and the text is what a note such as
    // "within 0.01" shows. The caller has to keep the two alike.
    return Grading::Options{english(), tolerance, toleranceText, std::move(assignment)};
}

// A file, the options to grade it with and the parts of the grade to compare. The count of
// differing values is not tied to the verdict differs: an unreadable file cut to "F[9] = 6."
// counts 1, and one cut to "F[9] " counts 0.
struct GradeCase {
    const char* what;
    std::string bytes;
    Grading::Options options;
    Verdict verdict;
    Strings notes;
    std::string detail;  // the whole detail, or its start followed by "..."
    int differing;
};

TEST(Grader, GivesEachFileItsVerdictNotesAndFirstDifference)
{
    // The expected 2.63 for x[3] can be worked out by hand. With fs = 5 the time is 3/5 = 0.6, and
    // 1 + 2cos(2π·0.6/4) + sin(2π·0.6/8) is 1 + 1.176 + 0.454 = 2.63.
    const std::string good = sample2();
    const std::string changed = replaced(good, "x[3] = 2.63", "x[3] = 2.36");
    // The cosine comes first here and the DC term first in the file. The terms must therefore
    // match in any order, and the change of order only earns a note.
    const std::string task = "cos:2:4\ndc:1\nsin:1:8\nsamples:10\nfs:5\n";
    const GradeCase cases[] = {
        {"as written", good, optionsWith(std::nullopt), Verdict::identical, {}, "", 0},
        {"a value changed", changed, optionsWith(std::nullopt), Verdict::differs, {},
         "line 9, x[3] is 2.36, expected 2.63", 1},
        {"a spectrum value changed with LF endings", fixtures::withLfEndings(replaced(good, "F[9] = 6.72", "F[9] = 6.27")),
         optionsWith(std::nullopt), Verdict::differs, {"LF line endings"}, "line 27, F[9] is 6.27, expected 6.72", 1},
        {"within the tolerance", replaced(good, "x[3] = 2.63", "x[3] = 2.64"), optionsWith(0.01, "0.01"),
         Verdict::identical, {"within 0.01"}, "", 0},
        {"beyond the tolerance", replaced(good, "x[3] = 2.63", "x[3] = 2.65"), optionsWith(0.01, "0.01"),
         Verdict::differs, {}, "line 9, x[3] is 2.65, expected 2.63", 1},
        {"more decimals than the program writes", replaced(good, "x[3] = 2.63", "x[3] = 2.6312"),
         optionsWith(0.01, "0.01"), Verdict::identical, {"within 0.01"}, "", 0},
        {"a value that does not read", replaced(good, "x[3] = 2.63", "x[3] = 2.6.3"), optionsWith(0.5, "0.5"),
         Verdict::differs, {"not a number at line 9"}, "line 9, x[3] is 2.6.3, expected 2.63", 1},
        {"a value that is nan", replaced(good, "x[3] = 2.63", "x[3] = nan"), optionsWith(0.5, "0.5"),
         Verdict::differs, {"not a number at line 9"}, "line 9, x[3] is nan, expected 2.63", 1},
        {"a sample and a magnitude changed", replaced(replaced(good, "x[3] = 2.63", "x[3] = 2.36"), "F[9] = 6.72",
                                                              "F[9] = 6.27"),
         optionsWith(std::nullopt), Verdict::differs, {}, "line 9, x[3] is 2.36, expected 2.63", 2},
        {"blanks at line ends and a blank line at the end", fixtures::withBlanksAtLineEnds(good) + "\r\n",
         optionsWith(std::nullopt), Verdict::identical, {"blank line at the end", "blanks at line ends"}, "", 0},
        {"UTF-16", fixtures::asUtf16(good), optionsWith(std::nullopt), Verdict::identical, {"UTF-16"}, "", 0},
        {"the assignment's signal in another order", good, optionsWith(std::nullopt, {}, assignmentOf(task)),
         Verdict::identical, {"terms in another order"}, "", 0},
        {"another N", sampleResultFile(2, english(), "20"), optionsWith(std::nullopt, {}, assignmentOf(task)),
         Verdict::otherSignal, {}, "N is 20, the assignment has 10", 0},
        {"another fs", sampleResultFile(2, english(), "", "10"), optionsWith(std::nullopt, {}, assignmentOf(task)),
         Verdict::otherSignal, {}, "fs is 10, the assignment has 5", 0},
        {"a term too many", good, optionsWith(std::nullopt, {}, assignmentOf("cos:2:4\ndc:1\n")),
         Verdict::otherSignal, {}, "the equation has 3 terms, the assignment 2", 0},
        {"another period", good, optionsWith(std::nullopt, {}, assignmentOf("dc:1\ncos:2:4\nsin:1:16\n")),
         Verdict::otherSignal, {}, "term 3 is 1SIN(2πn/8), the assignment has 1SIN(2πn/16)", 0},
        {"a line missing", good.substr(0, good.rfind("F[9]")), optionsWith(std::nullopt), Verdict::unreadable, {},
         "line 27: a line is missing, expected \"F[9] = 6.72\"", 0},
        {"cut in the middle of a line", good.substr(0, good.size() - 4), optionsWith(std::nullopt),
         Verdict::unreadable, {"missing final line end"},
         "line 27: the file is cut short: its last line \"F[9] = 6.\" has no line end", 1},
        {"cut inside a label", good.substr(0, good.rfind("F[9]") + 5), optionsWith(std::nullopt),
         Verdict::unreadable, {"missing final line end"},
         "line 27: the file is cut short: its last line \"F[9] \" has no line end", 0},
        {"a blank line before the layout ends", replaced(good, "x[9] = ", "\r\nx[9] = "), optionsWith(std::nullopt),
         Verdict::unreadable, {}, "line 15: the line should be like \"x[9] = ...", 0},
        {"a line too many", good + "F[10] = 1.00\r\n", optionsWith(std::nullopt), Verdict::unreadable, {},
         "line 28: the file goes on past its last line with \"F[10] = 1.00\"", 0},
        {"a label changed", replaced(good, "x[3] = ", "x[4] = "), optionsWith(std::nullopt), Verdict::unreadable, {},
         "line 9: the line should be like \"x[3] = 2.63\", the file has \"x[4] = 2.63\"", 0},
        {"not text", replaced(good, "x[4]", "x\xc3[4]"), optionsWith(std::nullopt), Verdict::unreadable, {},
         "line 10: this is not text...", 0},
        {"an N outside 0 to 1001", replaced(good, "No of sample : 10", "No of sample : 2000"),
         optionsWith(std::nullopt), Verdict::unreadable, {}, "line 3: No of Sample: \"2000\" is outside 0 to 1001", 0},
    };
    for (const GradeCase& c : cases) {
        Grading::Grader grader(c.options, 1);
        const Grading::Grade grade = grader.grade(c.bytes);
        EXPECT_EQ(grade.verdict, c.verdict) << c.what << ": " << grade.detail;
        EXPECT_EQ(grade.notes, c.notes) << c.what;
        const std::string& detail = c.detail;
        // A detail that ends in "..." is compared as a prefix. rfind with position 0 can match
        // only at the very start, so a result of 0 means that the grade's detail begins with the
        // given text.
        if (detail.size() > 3 && detail.substr(detail.size() - 3) == "...") {
            EXPECT_EQ(grade.detail.rfind(detail.substr(0, detail.size() - 3), 0), 0u) << c.what << ": " << grade.detail;
        } else {
            EXPECT_EQ(grade.detail, detail) << c.what;
        }
        EXPECT_EQ(grade.valuesDiffering, c.differing) << c.what;
        // 10 samples and 10 magnitudes make 20. The count is checked only for the two verdicts
        // that come from comparing a complete file, not for unreadable files or those of another
        // signal.
        if (c.verdict == Verdict::identical || c.verdict == Verdict::differs) {
            EXPECT_EQ(grade.valuesCompared, 20) << c.what;
        }
    }
}

// Every value of a file raised by the tolerance is within it, though 2.37 - 2.36 and the like are a
// little more than 0.01 in doubles; a hundredth more is not.
TEST(Grader, CountsSamplesAndMagnitudesApartAndNamesTheFirstOfEach)
{
    const std::string good = sample2();
    // When differences are of one kind, the detail says "first:" once; with both kinds it names
    // the first x[n] and the first F[k]. The edit of x[4] puts a 1 in front of its number to get a
    // second wrong sample. In the mixed case the largest difference is 6.72 - 6.27 = 0.45, which
    // beats 2.63 - 2.36 = 0.27.
    const struct {
        const char* what;
        std::string bytes;
        int samples;
        int magnitudes;
        // If set, the grade must have this value. If not set and a magnitude differs, the grade
        // must have no largest difference; if only samples differ, as in the first case, nothing
        // is checked.
        std::optional<double> largest;
        std::string detail;  // verdictDetail
    } cases[] = {
        {"two samples", replaced(replaced(good, "x[3] = 2.63", "x[3] = 2.36"), "x[4] = ", "x[4] = 1"), 2, 0, std::nullopt,
         "2 of 20 values (first: line 9, x[3] is 2.36, expected 2.63)"},
        {"a sample and a magnitude", replaced(replaced(good, "x[3] = 2.63", "x[3] = 2.36"), "F[9] = 6.72", "F[9] = 6.27"),
         1, 1, 0.45,
         "2 of 20 values (first x[n]: line 9, x[3] is 2.36, expected 2.63; first F[k]: line 27, F[9] is 6.27, "
         "expected 6.72)"},
        {"a magnitude that is not a number", replaced(good, "F[9] = 6.72", "F[9] = nan"), 0, 1, std::nullopt,
         "1 of 20 values (first: line 27, F[9] is nan, expected 6.72)"},
    };
    // One grader takes the files in turn, so a count carried over from the file before would show
    // up here.
    Grading::Grader grader(optionsWith(std::nullopt), 1);
    for (const auto& c : cases) {
        const Grading::Grade grade = grader.grade(c.bytes);
        EXPECT_EQ(grade.samplesDiffering, c.samples) << c.what;
        EXPECT_EQ(grade.magnitudesDiffering, c.magnitudes) << c.what;
        if (c.largest) {
            ASSERT_TRUE(grade.largestDifference) << c.what;
            EXPECT_NEAR(*grade.largestDifference, *c.largest, 1e-12) << c.what;
        } else if (c.magnitudes > 0) {
            EXPECT_FALSE(grade.largestDifference) << c.what << ": a value that is not a number has no difference";
        }
        EXPECT_EQ(Grading::verdictDetail(grade), c.detail) << c.what;
        EXPECT_FALSE(grade.programOutput) << c.what;
    }
    // The untouched bytes count as output of the program. A change of line endings is enough to
    // lose that, though no value has changed.
    EXPECT_TRUE(grader.grade(good).programOutput);
    EXPECT_FALSE(grader.grade(fixtures::withLfEndings(good)).programOutput);
}

TEST(Grader, AValueRaisedByExactlyTheToleranceIsWithinIt)
{
    // N is 1001 and fs is 1000, so the file has 1001 samples and 1001 magnitudes, the 2002 values
    // counted below.
    const std::string good = sampleResultFile(4, english(), "1001", "1000");
    const auto read = ResultFileReader::readHandedInSignal(good, english());
    ASSERT_TRUE(read);
    // Builds the file again with step added to each value and the other lines copied. The label is
    // kept up to and including " = ", hence the + 3: with a step of 0.01, "x[3] = 2.63" becomes
    // "x[3] = 2.64". Both line endings and the two decimals are kept as the program writes them,
    // so that nothing but the values differs.
    const auto raisedBy = [&](double step) {
        std::string raised;
        for (std::size_t i = 0; i < read->values.size(); ++i) {
            const std::string& line = read->handedIn.file.lines[i];
            raised += read->values[i] ? line.substr(0, line.find(" = ") + 3) +
                                            NumberText::formatFixed(*read->values[i] + step, 2, english())
                                      : line;
            raised += "\r\n";
        }
        return raised;
    };
    Grading::Grader grader(optionsWith(0.01, "0.01"), 1);
    const Grading::Grade within = grader.grade(raisedBy(0.01));
    EXPECT_EQ(within.verdict, Verdict::identical) << within.detail;
    EXPECT_EQ(within.valuesCompared, 2002);
    ASSERT_TRUE(within.largestDifference);
    EXPECT_NEAR(*within.largestDifference, 0.01, 1e-9);
    const Grading::Grade beyond = grader.grade(raisedBy(0.02));
    EXPECT_EQ(beyond.verdict, Verdict::differs);
    EXPECT_EQ(beyond.valuesDiffering, 2002);
}

TEST(Grader, AnAssignmentIsATermsFileOrAResultFileInEitherForm)
{
    // The texts are read with English settings throughout, so decimal commas have to be recognised
    // from the text itself. A terms file without N and fs still fits sample 2: what an assignment
    // does not state is not held against the file.
    const struct {
        const char* what;
        std::string text;
        bool reads;
    } cases[] = {
        {"a terms file", "dc:1\ncos:2:4\nsin:1:8\nsamples:10\nfs:5\n", true},
        {"a terms file with decimal commas", "dc:1,0\ncos:2:4\nsin:1:8\nsamples:10\nfs:5,0\n", true},
        {"a result file", sample2(), true},
        {"a result file from a comma desktop, LF endings", fixtures::withLfEndings(sampleResultFile(2, german())), true},
        {"a terms file without N and fs", "dc:1\ncos:2:4\nsin:1:8\n", true},
        {"a bad line", "dc:1\ncos:two:4\n", false},
        {"an N outside 0 to 1001", "dc:1\nsamples:2000\n", false},
    };
    for (const auto& c : cases) {
        const auto assignment = Grading::readAssignment(c.text, english());
        ASSERT_EQ(assignment.ok(), c.reads) << c.what;
        if (!c.reads) {
            EXPECT_FALSE(assignment.error().empty());
            continue;
        }
        // A text that reads must also give the right signal. Grading sample 2 against it would end
        // in otherSignal if a term, N or fs had been misread.
        Grading::Grader grader(optionsWith(std::nullopt, {}, *assignment), 1);
        EXPECT_EQ(grader.grade(sample2()).verdict, Verdict::identical) << c.what;
    }
}

StudentGrading::Student studentWith(const std::string& name, const Grading::Grade& grade)
{
    StudentGrading::Student student;
    student.name = name;
    student.grade = grade;
    // A student whose verdict is missing gets no file entry, which leaves the file column of the
    // CSV empty. The file name starts with a blank, and the rows expected below keep it.
    if (grade.verdict != Verdict::missing) student.files.push_back({" txtDFT.txt", name + "/ txtDFT.txt", grade});
    return student;
}

TEST(ClassReport, VerdictLinesCountAndCsvRows)
{
    Grading::Grader grader(optionsWith(std::nullopt), 1);
    // Built by hand, because the grader works on the bytes of a file and here there are none.
    Grading::Grade missing;
    missing.verdict = Verdict::missing;
    missing.detail = "no result file (found report.docx)";
    const std::vector<StudentGrading::Student> students{
        studentWith("s01", grader.grade(sample2())),
        studentWith("s02", grader.grade(fixtures::withLfEndings(replaced(sample2(), "x[3] = 2.63", "x[3] = 2.36")))),
        studentWith("s\"3\",\nnew line", grader.grade("Equation : 1\r\n")),
        studentWith("s04", grader.grade(sample2())),
        studentWith("s05 M\xC3\xBCller", missing),
        studentWith("s06 blanks", grader.grade(fixtures::withBlanksAtLineEnds(sample2(), " \t"))),
        studentWith("s07\x7f", grader.grade(sample2())),
    };
    EXPECT_EQ(ClassReport::verdictLine(students[0]), "s01: identical");
    EXPECT_EQ(ClassReport::verdictLine(students[1]), "s02: differs (LF line endings): 1 of 20 values "
                                                     "(first: line 9, x[3] is 2.36, expected 2.63)");
    // The newline in this name and the byte 0x7f in a later one are written as escapes, which
    // keeps each verdict on a single line. The CSV keeps both names unchanged.
    EXPECT_EQ(ClassReport::verdictLine(students[2]), "s\"3\",\\nnew line: unreadable: line 2: this is not a "
                                                     "result file: the line should start with \"sampling Frequency: \"");
    EXPECT_EQ(ClassReport::verdictLine(students[4]), "s05 M\xC3\xBCller: missing: no result file (found report.docx)");
    EXPECT_EQ(ClassReport::verdictLine(students[6]), "s07\\x7f: identical");
    // The four identical ones are s01, s04, s06 and s07, since blanks at line ends do not change
    // the verdict. The count for a single student shows that verdicts nobody got are left out.
    EXPECT_EQ(ClassReport::closingCount(students), "7 students: 4 identical, 1 differs, 1 unreadable, 1 missing");
    EXPECT_EQ(ClassReport::closingCount({students[0]}), "1 student: 1 identical");

    const std::string csv = ClassReport::csvText(students);
    // The text opens with a UTF-8 byte order mark, and the header fixes the order of the thirteen
    // columns on which the runs of commas below depend.
    const std::string header = "\xEF\xBB\xBFstudent,verdict,notes,file(s),equation,N,fs,values compared,values "
                               "differing,largest difference,first difference,x[n] differing,F[k] differing\r\n";
    EXPECT_EQ(csv.substr(0, header.size()), header);
    // Each row is searched with the CR LF before it, so it can match only at the start of a
    // record. Rows that stop early leave the rest of the record unchecked. For s02 the largest
    // difference is 2.63 - 2.36 = 0.27, and its first difference is quoted because it contains
    // commas. A missing file has its detail in that same column, with the nine commas before it
    // marking empty fields.
    for (const std::string row : {
             "\r\ns01,identical,,s01/ txtDFT.txt,1 + 2COS(2πn/4) + 1SIN(2πn/8),10,5,20,0,0,,0,0\r\n",
             "\r\ns02,differs,LF line endings,s02/ txtDFT.txt,1 + 2COS(2πn/4) + 1SIN(2πn/8),10,5,20,1,0.27,"
             "\"line 9, x[3] is 2.36, expected 2.63\",1,0\r\n",
             "\r\n\"s\"\"3\"\",\nnew line\",unreadable,,\"s\"\"3\"\",\nnew line/ txtDFT.txt\",,,,,,,",
             "\r\ns05 M\xC3\xBCller,missing,,,,,,,,,no result file (found report.docx),,\r\n",
             // no blanks at the ends of values
             "\r\ns06 blanks,identical,blanks at line ends,s06 blanks/ txtDFT.txt,1 + 2COS(2πn/4) + 1SIN(2πn/8),10,5,20,",
         }) {
        EXPECT_NE(csv.find(row), std::string::npos) << row << "\nin\n" << csv;
    }
    EXPECT_NE(csv.find("\r\ns07\x7f,identical,"), std::string::npos) << "the report keeps the exact name";
}

TEST(ClassReport, FieldsAreQuotedAsRfc4180Asks)
{
    // A comma, a quote, a CR or an LF puts the field in quotes, and quotes inside it are doubled.
    // Other text, including non-ASCII letters and the empty field, stays as it is.
    const std::pair<std::string, std::string> cases[] = {
        {"plain", "plain"},        {"", ""},
        {"a,b", "\"a,b\""},        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\nlines", "\"two\nlines\""}, {"cr\r", "\"cr\r\""},
        {"Jürgen 名", "Jürgen 名"},
    };
    for (const auto& [text, field] : cases) EXPECT_EQ(ClassReport::csvField(text), field) << text;
}

}  // namespace
