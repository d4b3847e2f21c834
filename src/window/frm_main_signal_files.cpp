// A signal kept as a file: Ctrl+S saves the table and the N and fs boxes as a terms file; Ctrl+O or
// a dropped file opens a terms file or a result file. Opening runs no analysis.
#include <QFileInfo>
#include <QLineEdit>
#include <QShortcut>
#include <filesystem>
#include <string>
#include <string_view>

#include "files/file_reader.h"
#include "files/file_writer.h"
#include "locale/file_path.h"
#include "results/result_file.h"
#include "results/result_file_reader.h"
#include "numbers/either_form.h"
#include "signal/box_texts.h"
#include "signal/terms_file.h"
#include "signal/text_lines.h"
#include "window/files/file_drop.h"
#include "window/messages.h"
#include "window/frm_main.h"

namespace {

const QString kSignal = QStringLiteral("The signal");

constexpr std::string_view kResultFileStart = ResultFile::kEquationLabel;

// A result file gives its equation (read back into terms) and its fs and N texts, which are checked
// as a terms file's are.
Expected<TermsFile::SignalFile, QString> readSignal(std::string_view bytes,
                                                    const NumberText::NumberSettings& settings)
{
    using Read = Expected<TermsFile::SignalFile, QString>;
    if (bytes.substr(0, kResultFileStart.size()) == kResultFileStart) {
        const auto result = ResultFileReader::readResultSignal(bytes, settings);
        if (!result) {
            return Read::failure(QString::fromStdString(ResultFileReader::describe(result.error())));
        }
        const auto n = BoxTexts::readNoOfSample(result->file.noOfSample, settings);
        const auto fs = BoxTexts::readSamplingFrequency(result->file.samplingFrequency, settings);
        if (!fs || !n) {
            return Read::failure(QString::fromStdString(
                ResultFileReader::describe({fs ? 3 : 2, fs ? n.error() : fs.error()})));
        }
        return TermsFile::SignalFile{result->terms, result->file.noOfSample, result->file.samplingFrequency};
    }
    const auto file = TermsFile::readTermsFile(bytes, settings);
    if (!file) {
        return Read::failure(QString::fromStdString(TermsFile::describe(file.error())));
    }
    return file.value();
}

std::optional<std::string> boxText(const QLineEdit* box)
{
    if (box->text().isEmpty()) {
        return std::nullopt;
    }
    return std::string(TextLines::trimmed(box->text().toStdString()));
}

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
    // Only what the file can hold and open again: terms, and boxes an analysis would take.
    const TermsFile::SignalFile file{Terms::termsOf(state_.inputArray, state_.inputTerm),
                                     boxText(c_.txtNoOfSample), boxText(c_.txtSamplingFrequency)};
    QStringList problems;
    if (file.terms.empty()) {
        problems << Messages::noTermsToSave();
    }
    if (file.noOfSample) {
        if (const auto n = BoxTexts::readNoOfSample(*file.noOfSample, settings_); !n) {
            problems << QString::fromStdString(n.error() + ".");
        }
    }
    if (file.samplingFrequency) {
        if (const auto fs = BoxTexts::readSamplingFrequency(*file.samplingFrequency, settings_); !fs) {
            problems << QString::fromStdString(fs.error() + ".");
        }
    }
    if (!problems.isEmpty()) {
        warn(problems);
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
    const auto written =
        FileWriter::writeFile(Locale::filePath(path), TermsFile::termsFileText(file, settings_));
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
    changeSignal(QStringLiteral("Open ") + QFileInfo(path).fileName(), [this, &path] { readSignalFile(path); });
}

void frmMain::readSignalFile(const QString& path)
{
    // Regular files only, read without blocking: a FIFO or a device would otherwise hold up the window.
    const auto bytes = FileReader::readFile(Locale::filePath(path));
    if (!bytes) {
        warn({Messages::couldNotRead(kSignal, path, QString::fromStdString(bytes.error().reason))});
        return;
    }
    // A file from a desktop with the other decimal mark reads in that form, and the user is told.
    const auto read = NumberText::readInEitherForm(
        settings_, [&](const NumberText::NumberSettings& settings) { return readSignal(bytes.value(), settings); });
    if (!read.result) {
        warn({Messages::couldNotRead(kSignal, path, read.result.error())});
        return;
    }
    const TermsFile::SignalFile file = TermsFile::withBoxTextsIn(read.result.value(), read.used, settings_);
    if (!replaceTable(file.terms)) {
        return;
    }
    if (file.noOfSample) {
        c_.txtNoOfSample->setText(QString::fromStdString(*file.noOfSample));
    }
    if (file.samplingFrequency) {
        c_.txtSamplingFrequency->setText(QString::fromStdString(*file.samplingFrequency));
    }
    if (read.otherForm) {
        messageHook_(QMessageBox::Information, Messages::kTitle, Messages::readInOtherForm(path, read.used));
    }
}
