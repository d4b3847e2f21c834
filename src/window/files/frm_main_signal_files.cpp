// A signal kept as a file: Ctrl+S saves the table and the N and fs boxes as a terms file; Ctrl+O or
// a dropped file opens a terms file or a result file. Opening runs no analysis.
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QShortcut>
#include <filesystem>
#include <string>
#include <string_view>

#include "files/file_writer.h"
#include "locale/file_path.h"
#include "results/result_file.h"
#include "results/result_file_reader.h"
#include "signal/terms_file.h"
#include "window/files/file_drop.h"
#include "window/messages.h"
#include "window/frm_main.h"

namespace {

const QString kSignal = QStringLiteral("The signal");

// Far beyond a result file of 1001 samples and 1001 terms; keeps a stray large file from filling memory.
constexpr qint64 kLargestSignalFile = 16 * 1024 * 1024;

constexpr std::string_view kResultFileStart = ResultFile::kEquationLabel;

Expected<std::string, QString> readWholeFile(const QString& path)
{
    using Read = Expected<std::string, QString>;
    if (QFileInfo(path).isDir()) {
        return Read::failure(QStringLiteral("it is a directory"));
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return Read::failure(file.errorString());
    }
    // Read up to the limit, not by the size, which a device or a pipe does not report.
    const QByteArray bytes = file.read(kLargestSignalFile + 1);
    if (file.error() != QFileDevice::NoError) {
        return Read::failure(file.errorString());
    }
    if (bytes.size() > kLargestSignalFile) {
        return Read::failure(QStringLiteral("it is larger than 16 MiB, far too large for a signal"));
    }
    return bytes.toStdString();
}

// A result file gives its equation (read back into terms) and its fs and N texts.
Expected<TermsFile::SignalFile, QString> readSignal(std::string_view bytes,
                                                    const NumberText::NumberSettings& settings)
{
    using Read = Expected<TermsFile::SignalFile, QString>;
    if (bytes.substr(0, kResultFileStart.size()) == kResultFileStart) {
        const auto result = ResultFileReader::readResultSignal(bytes, settings);
        if (!result) {
            return Read::failure(QString::fromStdString(ResultFileReader::describe(result.error())));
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
    return box->text().toStdString();
}

}  // namespace

void frmMain::setUpSignalFiles()
{
    // Window-wide: the menu bar's access keys are Alt+letters, and the text boxes take no Ctrl+S or Ctrl+O.
    auto* save = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this, this, &frmMain::saveSignal);
    auto* open = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_O), this, this, &frmMain::openSignal);
    save->setObjectName(QStringLiteral("keySaveSignal"));
    open->setObjectName(QStringLiteral("keyOpenSignal"));
    new FileDrop(this, [this](const QString& path) { openSignalFile(path); });
}

void frmMain::saveSignal()
{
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
    const TermsFile::SignalFile file{Terms::termsOf(state_.inputArray, state_.inputTerm),
                                     boxText(c_.txtNoOfSample), boxText(c_.txtSamplingFrequency)};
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
    const auto bytes = readWholeFile(path);
    if (!bytes) {
        warn({Messages::couldNotRead(kSignal, path, bytes.error())});
        return;
    }
    const auto file = readSignal(bytes.value(), settings_);
    if (!file) {
        warn({Messages::couldNotRead(kSignal, path, file.error())});
        return;
    }
    if (!replaceTable(file->terms)) {
        return;
    }
    if (file->noOfSample) {
        c_.txtNoOfSample->setText(QString::fromStdString(*file->noOfSample));
    }
    if (file->samplingFrequency) {
        c_.txtSamplingFrequency->setText(QString::fromStdString(*file->samplingFrequency));
    }
}
