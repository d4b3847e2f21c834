// Every error description is one sentence: the line it names in front, one full stop at its end.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "flow/result_check.h"
#include "results/result_file_reader.h"
#include "signal/equation_reader.h"
#include "signal/terms_file.h"

namespace {

TEST(ErrorDescriptions, OneSentenceWithItsLine)
{
    // The braces in each lambda build whatever error type that describe takes, so one table holds
    // all three behind the same signature.
    const std::function<std::string(int, const std::string&)> describers[] = {
        [](int line, const std::string& reason) { return TermsFile::describe({line, reason}); },
        [](int line, const std::string& reason) { return ResultFileReader::describe({line, reason}); },
        [](int line, const std::string& reason) { return ResultCheck::describe({line, reason}); },
    };
    for (const auto& describe : describers) {
        EXPECT_EQ(describe(3, "the line does not end in CR LF"), "Line 3: the line does not end in CR LF.");
        EXPECT_EQ(describe(0, "it is empty"), "it is empty.");
        // A reason that already ends in a full stop keeps just that one.
        EXPECT_EQ(describe(2, "The equation has more than 1001 terms."), "Line 2: The equation has more than 1001 terms.");
    }
    // Here the prefix is the term's number with its text in quotes.
    EXPECT_EQ(EquationReader::describe({2, "5TAN(2πn/3)", "TAN is not a function"}),
              "Term 2 (\"5TAN(2πn/3)\"): TAN is not a function.");
    EXPECT_EQ(EquationReader::describe({1, "x", "not a number."}), "Term 1 (\"x\"): not a number.");
}

}  // namespace
