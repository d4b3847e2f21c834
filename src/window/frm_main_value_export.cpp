// The listing's values as a table: copied for a spreadsheet, or saved as CSV.
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <filesystem>

#include "files/file_writer.h"
#include "locale/file_path.h"
#include "results/spectrum_columns.h"
#include "window/messages.h"
#include "window/frm_main.h"
#include "window/plot/plot_state.h"
#include "window/plot/spectrum_viewer.h"
#include "window/text_box_menu.h"

void frmMain::setUpValueExport()
{
    extendContextMenu(c_.txtResponse, [this](QMenu& menu) {
        QAction* copy = menu.addAction(QStringLiteral("Copy &Values"), this, &frmMain::copyValues);
        QAction* save = menu.addAction(QStringLiteral("&Save Values As\u2026"), this, &frmMain::saveValues);
        copy->setObjectName(QStringLiteral("actCopyValues"));
        save->setObjectName(QStringLiteral("actSaveValues"));
        // Both commands test shownValues_ again, so calling them without a listing does nothing
        // even when the menu is bypassed.
        copy->setEnabled(shownValues_.has_value());
        save->setEnabled(shownValues_.has_value());
    });
}

// Puts one clipboard object together in two forms, tab-separated text and CSV, so that the program
// pasted into can pick the one it understands. Only the tab form is given settings_.
void frmMain::copyValues()
{
    if (!shownValues_) {
        return;
    }
    // A reference is enough, since no dialog opens while it is in use; saveValues has to copy.
    const ShownValues& shown = *shownValues_;
    auto* data = new QMimeData;
    const std::vector<ValueTable::Column> more = moreColumns(shown.domain);
    data->setText(QString::fromStdString(ValueTable::tabText(shown.domain, shown.values, shown.noOfSample,
                                                             shown.samplingFrequency, settings_, more)));
    data->setData(QStringLiteral("text/csv"),
                  QByteArray::fromStdString(ValueTable::csvText(shown.domain, shown.values, shown.noOfSample,
                                                                shown.samplingFrequency, more)));
    // The clipboard takes ownership of data, so it must not be deleted or used after this.
    QApplication::clipboard()->setMimeData(data);
}

void frmMain::saveValues()
{
    if (!shownValues_) {
        return;
    }
    // Taken now: the dialog lets other events run.
    const ShownValues shown = *shownValues_;
    // Worked out before the dialog as well, so that the extra columns belong to the same moment as
    // the copied values.
    const std::vector<ValueTable::Column> more = moreColumns(shown.domain);
    FileRequest request;
    request.kind = FileRequest::Kind::save;
    request.title = QStringLiteral("Save Values As");
    request.directory = resultPlace_.directory();
    request.suggestedName =
        shown.domain == ValueTable::Domain::time ? QStringLiteral("signal.csv") : QStringLiteral("spectrum.csv");
    request.filters = {QStringLiteral("CSV (*.csv)")};
    const QString path = fileNameHook_(request);
    // A dialog left without a file name ends the command silently, before anything is written.
    if (path.isEmpty()) {
        return;
    }
    const std::string bytes =
        ValueTable::csvText(shown.domain, shown.values, shown.noOfSample, shown.samplingFrequency, more);
    const auto written = FileWriter::writeFile(Locale::filePath(path), bytes);
    if (!written) {
        warn({Messages::couldNotWrite(QStringLiteral("The values"), written.error())});
    }
}

// Gives the columns that go beside the listed values in both the copy and the file. There are some
// only for a frequency listing while the plain spectrum is kept; a time listing, or a missing
// spectrum, gets an empty list and is exported without them.
std::vector<ValueTable::Column> frmMain::moreColumns(ValueTable::Domain domain)
{
    const Spectrum::Parts* plain = keptSpectrum_.plain();
    if (domain != ValueTable::Domain::frequency || plain == nullptr) {
        return {};
    }
    // The window function and the windowed spectrum come from the plot's viewer, so the exported
    // columns follow what is chosen there.
    SpectrumViewer& views = *plotState_->spectrumViewer();
    return SpectrumColumns::columns(*plain, views.windowFunction(), views.windowedSpectrum());
}
