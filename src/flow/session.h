#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/analysis_cache.h"
#include "core/expected.h"
#include "flow/analysis_flow.h"
#include "flow/signal_history.h"
#include "numbers/number_text.h"
#include "signal/main_state.h"
#include "signal/terms.h"

// One session of the signal: what the window's commands do to the term table, the texts of the
// equation, N and fs boxes and the results stored from the last run, with the history of the
// changes. The window hands it what the user typed and shows what it holds; the tool builds its
// signal in one. A command that is refused says why and changes nothing.
class Session {
public:
    // For the user: each a sentence, ended by its full stop.
    using Messages = std::vector<std::string>;

    // A run as the window shows it: the listing and how many of the values the plot takes.
    struct Shown {
        AnalysisFlow::Outcome outcome;  // the run and the result file's text
        std::string listing;
        std::int16_t plotCount = 0;     // N samples, or 1000 values of the spectrum
    };

    // An opened signal file: what was noted on reading it (a result file's LF line endings, the
    // other decimal form), for the one message that says so.
    struct Opened {
        bool givesNoOfSample = false;  // the file set the N box's text
        bool givesSamplingFrequency = false;
        std::vector<std::string> handedInNotes;
        bool otherForm = false;
        NumberText::NumberSettings used;
    };

    explicit Session(NumberText::NumberSettings settings);

    // The table and the stored results under the original program's names.
    const MainState& state() const { return state_; }
    const Terms::TermList& terms() const { return terms_; }
    // The table's own equation text, which the equation box shows after every change of the table.
    const std::string& tableEquation() const { return tableEquation_; }
    const std::string& equationText() const { return equation_; }
    const std::string& noOfSampleText() const { return noOfSample_; }
    const std::string& samplingFrequencyText() const { return samplingFrequency_; }
    Analysis::AnalysisCache& analysisCache() { return cache_; }
    const SignalHistory& history() const { return history_; }

    // What the user typed or pasted into the boxes.
    void setEquationText(std::string text) { equation_ = std::move(text); }
    void setNoOfSampleText(std::string text) { noOfSample_ = std::move(text); }
    void setSamplingFrequencyText(std::string text) { samplingFrequency_ = std::move(text); }

    // The commands that change the signal, each a step of the history. Add reads the Magnitude and
    // Period boxes' texts; Use This Equation reads the equation box, line breaks as blanks.
    Messages add(std::string_view magnitude, double functionCode, std::string_view period);
    bool removeLastTerm();  // false, and nothing changed, for an empty table
    Messages useEquation();
    void clearEquation();
    // A built-in example and its run, written to the stored results; nothing changes on a refusal.
    Expected<AnalysisFlow::Outcome, std::string> sample(int index);
    // A terms file or a result file (see SignalFileReader); its N and fs texts where it gives them.
    // The reason on a refusal names the line, or why the file could not be read.
    Expected<Opened, std::string> open(const std::filesystem::path& path, const std::string& name);
    bool undo();  // false where there is no step
    bool redo();
    // What change does (texts set, commands run) as one step named what, from the signal before it
    // to the signal after it: the live stepping's edit of the equation box and its Use This Equation.
    void asOneStep(const std::string& what, const std::function<void()>& change);

    // Time Domain or Frequency Domain: the run of the table and the N and fs texts, its results
    // stored. The result file's header is the table's own equation, not an edit not yet taken.
    Expected<Shown, Analysis::AnalysisError> analyse(Domain domain);
    // ClearResponse: the stored results go.
    void clearResults() { state_.clearResults(); }
    // The terms file that Ctrl+S writes, or why the table and boxes cannot be saved: only what
    // opens again (terms, and N and fs texts an analysis would take).
    Expected<std::string, Messages> signalFileText() const;

    // The terms as the table, without a step of the history (the tool's signal); refused beyond
    // 1001 terms. The stored results stay only with the same terms.
    Messages replaceTable(Terms::TermSpan terms);

private:
    SignalSnapshot snapshot() const;
    void record(const std::string& what, const SignalSnapshot& before);
    void restore(const SignalSnapshot& snapshot);
    void setTable(Terms::TermList terms);
    void storeResults(const Analysis::AnalysisResult& run);

    NumberText::NumberSettings settings_;
    Terms::TermList terms_;
    MainState state_;  // terms_ in its table, and the stored results
    std::string tableEquation_;
    std::string equation_;
    std::string noOfSample_;
    std::string samplingFrequency_;
    Analysis::AnalysisCache cache_;  // what the analyses keep between commands
    SignalHistory history_;
    int grouped_ = 0;  // inside asOneStep: its commands record no steps of their own
};
