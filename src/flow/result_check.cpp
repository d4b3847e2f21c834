/*
 * Runs a result file through the grader with no option set but the number settings, and hands back
 * its line differences or an error with a line and a reason.
 */
#include "flow/result_check.h"

#include "core/sentence.h"
#include "flow/grading.h"

namespace ResultCheck {

Expected<std::vector<LineDifference>, CheckError> checkResultFile(std::string_view bytes,
                                                                   const NumberText::NumberSettings& settings)
{
    Grading::Grader grader(Grading::Options{settings, std::nullopt, {}, std::nullopt});
    Grading::Grade grade = grader.grade(bytes);
    // An unreadable verdict alone is not enough: with layoutBroken set the grader's lines still go
    // out as differences, so success here does not mean the file was readable.
    if (grade.verdict == Grading::Verdict::unreadable && !grade.layoutBroken) {
        return Expected<std::vector<LineDifference>, CheckError>::failure({grade.errorLine, grade.errorReason});
    }
    return std::move(grade.lines);
}

int lineOf(Analysis::AnalysisError::Input input)
{
    switch (input) {
    case Analysis::AnalysisError::Input::noOfSample: return 3;
    case Analysis::AnalysisError::Input::samplingFrequency: return 2;
    case Analysis::AnalysisError::Input::terms: return 1;
    }
    return 1;
}

std::string describe(const CheckError& error)
{
    return Sentence::atLine(error.line, error.reason);
}

}  // namespace ResultCheck
