// A signal kept as a file: Ctrl+S saves the table and the N and fs boxes as a terms file; Ctrl+O or
// a dropped file opens a terms file or a result file. Opening runs no analysis.
#include <QFileInfo>
#include <QLineEdit>
#include <QShortcut>
#include <filesystem>

#include "files/file_writer.h"
#include "locale/file_path.h"
#include "window/files/file_drop.h"
#include "window/frm_main.h"
#include "window/messages.h"

namespace {

const QString kSignal = QStringLiteral("The signal");

}  // namespace

void frmMain::setUpSignalFiles()
{
    // Window-wide: the menu bar's access keys are Alt+letters, and the text boxes take no Ctrl+S or Ctrl+O.
    auto* save = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this, this, &frmMain::saveSignal);
    auto* open = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_O), this, this, &frmMain::openSignal);
    save->setObjectName(QStringLiteral("keySaveSignal"));
    open->setObjectName(QStringLiteral("keyOpenSignal"));
    new FileDrop(this, [this](const QString& path) { openSignalFile(path); },
                 [this] { warn({Messages::severalFilesDropped()}); });
}

void frmMain::saveSignal()
{
    // Checked before a file is asked for: only what the file can hold and open again.
    const auto text = session_.signalFileText();
    if (!text) {
        warn(text.error());
        return;
    }
    FileRequest request;
    request.kind = FileRequest::Kind::save;
    request.title = QStringLiteral("Save Signal As");
    request.directory = resultPlace_.directory();
    request.suggestedName = QStringLiteral("signal.terms");
    request.filters = {QStringLiteral("Terms files (*.terms)"), QStringLiteral("All files (*)")};
    const QString path = fileNameHook_(request);
    if (path.isEmpty()) {
        return;
    }
    const auto written = FileWriter::writeFile(Locale::filePath(path), text.value());
    if (!written) {
        warn({Messages::couldNotWrite(kSignal, written.error())});
    }
}

void frmMain::openSignal()
{
    FileRequest request;
    request.kind = FileRequest::Kind::open;
    request.title = QStringLiteral("Open Signal");
    request.directory = resultPlace_.directory();
    request.filters = {QStringLiteral("Terms files and result files (*.terms *.txt)"), QStringLiteral("All files (*)")};
    const QString path = fileNameHook_(request);
    if (!path.isEmpty()) {
        openSignalFile(path);
    }
}

void frmMain::openSignalFile(const QString& path)
{
    const auto opened = session_.open(Locale::filePath(path), QFileInfo(path).fileName().toStdString());
    if (!opened) {
        warn({Messages::couldNotRead(kSignal, path, QString::fromStdString(opened.error()))});
        return;
    }
    showEquation();
    if (opened->givesNoOfSample) {
        c_.txtNoOfSample->setText(QString::fromStdString(session_.noOfSampleText()));
    }
    if (opened->givesSamplingFrequency) {
        c_.txtSamplingFrequency->setText(QString::fromStdString(session_.samplingFrequencyText()));
    }
    // One box for what was noted: a result file as handed in, a file of the other decimal form.
    if (!opened->handedInNotes.empty() || opened->otherForm) {
        messageHook_(QMessageBox::Information, Messages::kTitle,
                     Messages::readAsHandedIn(path, opened->handedInNotes, opened->otherForm, opened->used));
    }
}
