/*
 * Holds one signal being edited and keeps its copies in step: the term list, the same terms in
 * state_, the printed equation and the box texts. An editing command takes a snapshot, changes the
 * state and then records before and after in the history. setTable is the common path for
 * replacing terms, and add updates the same fields for a single one. Undo and redo go through
 * restore, which records nothing. Analyses share one cache and write their results to state_, from
 * which the listing is printed.
 */
#include "flow/session.h"

#include <algorithm>

#include "core/quoted_input.h"
#include "files/file_reader.h"
#include "flow/signal_file_reader.h"
#include "results/print_out.h"
#include "signal/box_texts.h"
#include "signal/equation_reader.h"
#include "signal/samples.h"
#include "signal/text_lines.h"

namespace {

// A Frequency Domain plot shows 1000 values of the spectrum, which repeats beyond N.
constexpr std::int16_t kFrequencyPlotCount = 1000;

std::string tableFull()
{
    return "The signal already has 1001 terms, as many as it can hold; no term was added.";
}

// "Magnitude: "x" is not a number."
std::string fieldProblem(const std::string& field, std::string_view text, NumberText::ParseError error)
{
    const char* why = error == NumberText::ParseError::outOfRange ? "is too large or too small" : "is not a number";
    return field + ": " + quotedInput(text) + " " + why + ".";
}

// Line breaks pasted into the equation box part terms as blanks do.
std::string oneLine(std::string text)
{
    for (const std::string_view lineBreak : {"\u2028", "\u2029", "\r", "\n"}) {
        // The search goes on behind the blank just written; a CRLF pair becomes two blanks.
        for (std::size_t at = text.find(lineBreak); at != std::string::npos; at = text.find(lineBreak, at + 1)) {
            text.replace(at, lineBreak.size(), " ");
        }
    }
    return text;
}

// A box's text as a terms file keeps it: nothing for an empty box, else without blanks around.
std::optional<std::string> boxText(const std::string& text)
{
    // A box holding only blanks gives an empty text, not nullopt, so signalFileText still puts it
    // to the number check.
    if (text.empty()) return std::nullopt;
    return std::string(TextLines::trimmed(text));
}

}  // namespace

Session::Session(NumberText::NumberSettings settings) : settings_(std::move(settings)) {}

SignalSnapshot Session::snapshot() const
{
    // The box's text is kept only where it is not the table's own, which a restore prints again.
    return {terms_, equation_ == tableEquation_ ? std::nullopt : std::optional<std::string>(equation_), noOfSample_,
            samplingFrequency_};
}

void Session::record(const std::string& what, const SignalSnapshot& before)
{
    // Commands run inside asOneStep get here too, and leave the recording to it.
    if (grouped_ == 0) history_.record(what, before, snapshot());
}

void Session::asOneStep(const std::string& what, const std::function<void()>& change)
{
    const SignalSnapshot before = snapshot();
    ++grouped_;
    try {
        change();
    } catch (...) {
        // Without this a throwing change would leave the count raised, and later commands would
        // record no steps. What change did before throwing stays, with no step for it.
        --grouped_;
        throw;
    }
    --grouped_;
    // Comes after the count is lowered, or record would ignore it; in nested calls only the
    // outermost one records.
    record(what, before);
}

void Session::setTable(Terms::TermList terms)
{
    (void)Terms::replaceTerms(state_, terms);
    // state_ has been given the terms by now, so they can be moved. The result of replaceTerms is
    // dropped, which is why replaceTable checks the count beforehand.
    terms_ = std::move(terms);
    tableEquation_ = printOut::printEquation(terms_, settings_);
    // Any edit in the equation box is overwritten here; restore puts one back afterwards.
    equation_ = tableEquation_;
}

void Session::storeResults(const Analysis::AnalysisResult& run)
{
    state_.storeResults(run.noOfSample, run.samplingFrequency, run.sampleArray, run.dftArray);
}

Session::Messages Session::replaceTable(Terms::TermSpan terms)
{
    if (terms.size() > static_cast<std::size_t>(kCapacity)) {
        return {tableFull()};
    }
    // Results of other terms would no longer belong to the table; the same terms keep them.
    if (!std::equal(terms.begin(), terms.end(), terms_.begin(), terms_.end())) {
        state_.clearResults();
    }
    // The span is copied before terms_ changes, so it may point into terms_ itself.
    setTable(Terms::TermList(terms.begin(), terms.end()));
    return {};
}

Session::Messages Session::add(std::string_view magnitude, double functionCode, std::string_view period)
{
    Messages problems;
    const auto m = NumberText::parseDouble(magnitude, settings_);
    if (!m) problems.push_back(fieldProblem("Magnitude", magnitude, m.error()));
    const auto p = NumberText::parseDouble(period, settings_);
    if (!p) problems.push_back(fieldProblem("Period (sec)", period, p.error()));
    if (terms_.size() >= static_cast<std::size_t>(kCapacity)) problems.push_back(tableFull());
    // Both boxes and the capacity are checked before this point, so the user gets every problem at
    // once and the table is still untouched.
    if (!problems.empty()) return problems;

    const SignalSnapshot before = snapshot();
    (void)state_.appendTerm(*m, functionCode, *p);
    // The term goes into terms_ as well as state_, since analyses and snapshots read terms_.
    terms_.push_back({*m, functionCode, *p});
    tableEquation_ = printOut::printEquation(terms_, settings_);
    equation_ = tableEquation_;
    record("Add", before);
    return {};
}

bool Session::removeLastTerm()
{
    if (terms_.empty()) return false;
    const SignalSnapshot before = snapshot();
    Terms::TermList terms = terms_;
    terms.pop_back();
    // As ClearEquation does for the whole table.
    state_.clearResults();
    setTable(std::move(terms));
    record("Remove Last Term", before);
    return true;
}

Session::Messages Session::useEquation()
{
    const auto terms = EquationReader::readEquation(oneLine(equation_), settings_);
    if (!terms) {
        return {EquationReader::describe(terms.error())};
    }
    const SignalSnapshot before = snapshot();
    Messages problems = replaceTable(terms.value());
    record("Use This Equation", before);
    return problems;
}

void Session::clearEquation()
{
    const SignalSnapshot before = snapshot();
    state_.clearResults();
    setTable({});
    record("ClearEquation", before);
}

Expected<AnalysisFlow::Outcome, std::string> Session::sample(int index)
{
    using Result = Expected<AnalysisFlow::Outcome, std::string>;
    auto example = Sample::builtIn(index);
    if (!example) {
        return Result::failure("There are samples 1 to 4.");
    }
    const ResultFile::HeaderTexts header{printOut::printEquation(example->terms, settings_),
                                         example->samplingFrequency, example->noOfSample};
    // The run comes before any change, so that a refusal leaves the table, boxes and stored
    // results as they were.
    auto outcome = AnalysisFlow::analyse(example->terms, header, settings_, &cache_);
    if (!outcome) {
        return Result::failure(outcome.error().message);
    }
    const SignalSnapshot before = snapshot();
    // Cleared even where the sample's terms equal the table's, unlike in replaceTable.
    state_.clearResults();
    setTable(std::move(example->terms));
    noOfSample_ = std::move(example->noOfSample);
    samplingFrequency_ = std::move(example->samplingFrequency);
    // The run has to be stored before the outcome is moved out in the return.
    storeResults(outcome->run);
    record("Sample" + std::to_string(index), before);
    return std::move(outcome.value());
}

Expected<Session::Opened, std::string> Session::open(const std::filesystem::path& path, const std::string& name)
{
    using Result = Expected<Opened, std::string>;
    // Regular files only, read without blocking: a FIFO or a device would otherwise hold up the window.
    const auto bytes = FileReader::readFile(path);
    if (!bytes) {
        return Result::failure(bytes.error().reason);
    }
    auto read = SignalFileReader::readSignalFile(bytes.value(), settings_);
    if (!read) {
        return Result::failure(SignalFileReader::describe(read.error()));
    }
    const SignalSnapshot before = snapshot();
    // Goes first because it can refuse: the N and fs texts below are set only once the terms are
    // in.
    if (Messages problems = replaceTable(read->file.terms); !problems.empty()) {
        return Result::failure(problems.front());
    }
    // A terms file may leave out N or fs, and the box then keeps its text.
    if (read->file.noOfSample) noOfSample_ = *read->file.noOfSample;
    if (read->file.samplingFrequency) samplingFrequency_ = *read->file.samplingFrequency;
    record("Open " + name, before);
    return Opened{read->file.noOfSample.has_value(), read->file.samplingFrequency.has_value(), read->handedInNotes,
                  read->otherForm, read->used};
}

bool Session::undo()
{
    const auto snapshot = history_.undo();
    if (snapshot) restore(*snapshot);
    return snapshot.has_value();
}

bool Session::redo()
{
    const auto snapshot = history_.redo();
    if (snapshot) restore(*snapshot);
    return snapshot.has_value();
}

void Session::restore(const SignalSnapshot& snapshot)
{
    // As Use This Equation: the stored results stay with their own terms only.
    (void)replaceTable(snapshot.terms);
    // Must follow replaceTable, which sets equation_ to the table's own text; the snapshot has an
    // equation only where the box differed from that.
    if (snapshot.equation) equation_ = *snapshot.equation;
    noOfSample_ = snapshot.noOfSample;
    samplingFrequency_ = snapshot.samplingFrequency;
}

Expected<Session::Shown, Analysis::AnalysisError> Session::analyse(Domain domain)
{
    using Result = Expected<Shown, Analysis::AnalysisError>;
    const ResultFile::HeaderTexts header{tableEquation_, samplingFrequency_, noOfSample_};
    auto outcome = AnalysisFlow::analyse(terms_, header, settings_, &cache_);
    // A refused run returns before anything is stored, so the results of the last one stay.
    if (!outcome) {
        return Result::failure(outcome.error());
    }
    // The listing below is printed from state_, not from the outcome, so the results must be
    // stored first, and before the outcome is moved into shown.
    storeResults(outcome->run);
    Shown shown{std::move(outcome.value()), {}, 0};
    shown.listing = printOut::printResponse(state_.sampleArray, state_.dftArray, state_.noOfSample, domain, settings_);
    // With a stored N of 64 the time plot takes 64 values and the frequency plot 1000.
    shown.plotCount = domain == Domain::time ? state_.noOfSample : kFrequencyPlotCount;
    return shown;
}

Expected<std::string, Session::Messages> Session::signalFileText() const
{
    using Result = Expected<std::string, Messages>;
    // Empty boxes become nullopt here, so the checks below pass over them.
    const TermsFile::SignalFile file{terms_, boxText(noOfSample_), boxText(samplingFrequency_)};
    Messages problems;
    if (file.terms.empty()) {
        problems.push_back("The signal has no terms to save; add a term first.");
    }
    if (file.noOfSample) {
        if (const auto n = BoxTexts::readNoOfSample(*file.noOfSample, settings_); !n) {
            problems.push_back(n.error() + ".");
        }
    }
    if (file.samplingFrequency) {
        if (const auto fs = BoxTexts::readSamplingFrequency(*file.samplingFrequency, settings_); !fs) {
            problems.push_back(fs.error() + ".");
        }
    }
    if (!problems.empty()) {
        return Result::failure(std::move(problems));
    }
    return TermsFile::termsFileText(file, settings_);
}
