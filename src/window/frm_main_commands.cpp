// The commands of the window's buttons and menu entries. A command that a broken limit refuses
// says why and changes nothing; one whose file or plot fails still shows what it could.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextDocument>

#include "locale/system_encoding.h"
#include "plot/draw.h"
#include "window/frm_main.h"
#include "window/messages.h"
#include "window/plot/plot_state.h"
#include "window/plot/plot_surface.h"

void frmMain::add()
{
    const double code = c_.optFunction[0]->isChecked() ? kCos : c_.optFunction[1]->isChecked() ? kSin : kDc;
    const Session::Messages problems =
        session_.add(c_.txtMagnitude->text().toStdString(), code, c_.txtPeriod->text().toStdString());
    if (!problems.empty()) {
        warn(problems);
        return;
    }
    showEquation();
}

void frmMain::timeDomain()
{
    showAnalysis(Domain::time);
}

void frmMain::frequencyDomain()
{
    showAnalysis(Domain::frequency);
}

void frmMain::showAnalysis(Domain domain)
{
    // A refused command leaves the plot, and with it its readout, as it was.
    const auto shown = session_.analyse(domain);
    if (!shown) {
        warn({QString::fromStdString(shown.error().message)});
        return;
    }
    clearShown();
    QStringList notes;
    keepRun(shown->outcome, notes);
    // Straight into the document: the box's own setPlainText lays the long line out a second time
    // to place its cursor.
    c_.txtResponse->document()->setPlainText(QString::fromStdString(shown->listing));
    const MainState& state = session_.state();
    const bool timeDomain = domain == Domain::time;
    const Sequence& values = timeDomain ? state.sampleArray : state.dftArray;
    shownValues_ = ShownValues{domain, values, state.noOfSample, state.samplingFrequency};
    const Draw::PlotOutcome plot =
        Draw::drawResponse(*c_.picResponse, values, shown->plotCount, state.samplingFrequency, settings_);
    if (plot != Draw::PlotOutcome::drawn) {
        notes << Messages::plotProblem(plot);
    } else {
        plotState_->plotDrawn(timeDomain ? PlotDescription::Mode::time : PlotDescription::Mode::frequency, state,
                               shown->plotCount);
    }
    warn(notes);
}

void frmMain::sample(int index)
{
    const auto outcome = session_.sample(index);
    if (!outcome) {
        warn({QString::fromStdString(outcome.error())});
        return;
    }
    showSignalTexts();
    clearShown();
    QStringList notes;
    keepRun(outcome.value(), notes);
    warn(notes);
}

// The plot stays, readable as it was drawn, until ClearResponse, a Sample entry or the next analysis.
void frmMain::clearEquation()
{
    session_.clearEquation();
    showEquation();
}

void frmMain::clearResponse()
{
    clearShown();
    session_.clearResults();
}

void frmMain::clearShown()
{
    c_.txtResponse->setPlainText(QString());
    c_.picResponse->clear();
    shownValues_.reset();
    keptSpectrum_.forget();
    plotState_->forget();
}

void frmMain::about()
{
    messageHook_(QMessageBox::NoIcon, Messages::kTitle, Messages::aboutText());
}

void frmMain::showEquation()
{
    c_.txtEquation->setPlainText(QString::fromStdString(session_.equationText()));
}

void frmMain::showSignalTexts()
{
    showEquation();
    c_.txtNoOfSample->setText(QString::fromStdString(session_.noOfSampleText()));
    c_.txtSamplingFrequency->setText(QString::fromStdString(session_.samplingFrequencyText()));
}

void frmMain::keepRun(const AnalysisFlow::Outcome& outcome, QStringList& notes)
{
    keptSpectrum_.keep(outcome.run);
    resultPlace_.write(Locale::toSystemEncoding(outcome.fileText), notes);
}

void frmMain::warn(const QStringList& notes)
{
    if (!notes.isEmpty()) {
        messageHook_(QMessageBox::Warning, Messages::kTitle, notes.join(QStringLiteral("\n\n")));
    }
}

void frmMain::warn(const Session::Messages& messages)
{
    QStringList notes;
    for (const std::string& message : messages) notes << QString::fromStdString(message);
    warn(notes);
}
