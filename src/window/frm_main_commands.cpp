// The commands of the window's buttons and menu entries. A command that a broken limit refuses
// says why and changes nothing; one whose file or plot fails still shows what it could.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextDocument>
#include <filesystem>

#include "locale/system_encoding.h"
#include "flow/analysis_flow.h"
#include "plot/draw.h"
#include "results/print_out.h"
#include "results/result_file.h"
#include "signal/samples.h"
#include "window/frm_main.h"
#include "window/messages.h"
#include "window/plot/plot_state.h"
#include "window/plot/plot_surface.h"

namespace {

constexpr std::int16_t kFrequencyPlotCount = 1000;

std::string utf8(const QString& text)
{
    return text.toStdString();
}

}  // namespace

void frmMain::add()
{
    QStringList problems;
    const std::optional<double> magnitude = readNumber(c_.txtMagnitude, QStringLiteral("Magnitude"), problems);
    const double code = c_.optFunction[0]->isChecked() ? kCos : c_.optFunction[1]->isChecked() ? kSin : kDc;
    const std::optional<double> period = readNumber(c_.txtPeriod, QStringLiteral("Period (sec)"), problems);
    if (state_.inputTerm >= kCapacity) {
        problems << Messages::tableFull();
    }
    if (!problems.isEmpty()) {
        warn(problems);
        return;
    }
    if (state_.appendTerm(*magnitude, code, *period) != TableStatus::ok) {
        warn({Messages::tableFull()});
        return;
    }
    showEquation();
}

void frmMain::timeDomain()
{
    showAnalysis(true);
}

void frmMain::frequencyDomain()
{
    showAnalysis(false);
}

void frmMain::showAnalysis(bool timeDomain)
{
    plotState_->forget();
    std::optional<AnalysisFlow::Outcome> outcome = checkedAnalysis();
    if (!outcome) {
        return;
    }
    clearResponse();
    QStringList notes;
    performAnalysis(std::move(*outcome), notes);
    const auto listing = printOut::printResponse(state_.sampleArray, state_.dftArray, state_.noOfSample,
                                                 timeDomain ? Domain::time : Domain::frequency, settings_);
    // Straight into the document: the box's own setPlainText lays the long line out a second time
    // to place its cursor.
    c_.txtResponse->document()->setPlainText(QString::fromStdString(listing));
    shownValues_ = ShownValues{timeDomain ? ValueTable::Domain::time : ValueTable::Domain::frequency,
                               timeDomain ? state_.sampleArray : state_.dftArray, state_.noOfSample,
                               state_.samplingFrequency};
    const Draw::PlotOutcome plot =
        timeDomain ? Draw::drawResponse(*c_.picResponse, state_.sampleArray, state_.noOfSample,
                                        state_.samplingFrequency, settings_)
                   : Draw::drawResponse(*c_.picResponse, state_.dftArray, kFrequencyPlotCount,
                                        state_.samplingFrequency, settings_);
    if (plot != Draw::PlotOutcome::drawn) {
        notes << Messages::plotProblem(plot);
    } else {
        plotState_->plotDrawn(timeDomain ? PlotDescription::Mode::time : PlotDescription::Mode::frequency, state_,
                               timeDomain ? state_.noOfSample : kFrequencyPlotCount);
    }
    warn(notes);
}

void frmMain::sample(std::int16_t index)
{
    plotState_->forget();
    // The example and its run are tried on a spare table first, so that a refused run leaves the
    // window as it was.
    const auto example = Sample::builtIn(index);
    if (!example) {
        return;
    }
    const auto run = Analysis::runAnalysis(example->terms, example->noOfSample, example->samplingFrequency, settings_,
                                           &analysisCache_);
    if (!run) {
        warn({QString::fromStdString(run.error().message)});
        return;
    }

    clearEquation();
    clearResponse();
    (void)Terms::replaceTerms(state_, example->terms);
    c_.txtNoOfSample->setText(QString::fromStdString(example->noOfSample));
    c_.txtSamplingFrequency->setText(QString::fromStdString(example->samplingFrequency));
    showEquation();
    // The same run again, now on the window's own table and boxes, which hold what the draft held.
    std::optional<AnalysisFlow::Outcome> outcome = checkedAnalysis();
    if (!outcome) {
        return;
    }
    QStringList notes;
    performAnalysis(std::move(*outcome), notes);
    warn(notes);
}

void frmMain::clearEquation()
{
    state_.clearResults();
    state_.clearTerms();
    tableEquation_.clear();
    c_.txtEquation->setPlainText(QString());
    plotState_->forget();
}

void frmMain::clearResponse()
{
    c_.txtResponse->setPlainText(QString());
    c_.picResponse->clear();
    state_.clearResults();
    shownValues_.reset();
    keptSpectrum_.forget();
    plotState_->forget();
}

void frmMain::about()
{
    messageHook_(QMessageBox::NoIcon, Messages::kTitle, Messages::aboutText());
}

std::optional<double> frmMain::readNumber(const QLineEdit* box, const QString& field, QStringList& problems) const
{
    const QString text = box->text();
    const auto number = NumberText::parseDouble(utf8(text), settings_);
    if (!number) {
        problems << Messages::fieldProblem(field, text, number.error());
        return std::nullopt;
    }
    return number.value();
}

void frmMain::showEquation()
{
    tableEquation_ = QString::fromStdString(printOut::printEquation(Terms::termsOf(state_.inputArray, state_.inputTerm), settings_));
    c_.txtEquation->setPlainText(tableEquation_);
}

ResultFile::HeaderTexts frmMain::headerTexts() const
{
    // The equation is the table's own text, which the box shows unless it was edited and the edit
    // not taken: the file describes the terms whose values it holds.
    return {utf8(tableEquation_), utf8(c_.txtSamplingFrequency->text()), utf8(c_.txtNoOfSample->text())};
}

std::optional<AnalysisFlow::Outcome> frmMain::checkedAnalysis()
{
    auto outcome = AnalysisFlow::analyse(Terms::termsOf(state_.inputArray, state_.inputTerm), headerTexts(), settings_, &analysisCache_);
    if (!outcome) {
        warn({QString::fromStdString(outcome.error().message)});
        return std::nullopt;
    }
    return std::move(outcome.value());
}

void frmMain::performAnalysis(AnalysisFlow::Outcome outcome, QStringList& notes)
{
    state_.storeResults(outcome.run.noOfSample, outcome.run.samplingFrequency, outcome.run.sampleArray,
                        outcome.run.dftArray);
    keptSpectrum_.keep(outcome.run);
    const std::string bytes = Locale::toSystemEncoding(std::move(outcome.fileText));
    resultPlace_.write(bytes, notes);
}

void frmMain::warn(const QStringList& notes)
{
    if (!notes.isEmpty()) {
        messageHook_(QMessageBox::Warning, Messages::kTitle, notes.join(QStringLiteral("\n\n")));
    }
}
