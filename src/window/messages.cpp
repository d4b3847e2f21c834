#include "window/messages.h"

#include <QDir>

#include "core/quoted_input.h"

namespace Messages {
namespace {

QString shownPath(const std::filesystem::path& path)
{
    return QDir::toNativeSeparators(QString::fromStdU16String(path.u16string()));
}

QString unwritableFolder(const QString& programFolder)
{
    return QStringLiteral("the program's folder %1 cannot be written").arg(QDir::toNativeSeparators(programFolder));
}

}  // namespace

QString aboutText()
{
    return QStringLiteral("The program demonstrate the digial superposition of several harmonic signal.")
           + QStringLiteral("And plot the corresponding Fourier transform spectrums.")
           + QStringLiteral("Users can add the harmonic function to the input stream. When program start,")
           + QStringLiteral("it will perform sampling of the analogy input signal according the sampling")
           + QStringLiteral("frequency and the number of sample of the input. After x[n] is obtained, the")
           + QStringLiteral("further process is calculate the DFT X[k] of the input x[n]. Graphic in time")
           + QStringLiteral("domain and frequnecy domain spectrums will also be ploted. ");
}

QString fieldProblem(const QString& field, const QString& text, NumberText::ParseError error)
{
    const QString why = error == NumberText::ParseError::outOfRange ? QStringLiteral("is too large or too small")
                                                                    : QStringLiteral("is not a number");
    return QStringLiteral("%1: %2 %3.").arg(field, QString::fromStdString(quotedInput(text.toStdString())), why);
}

QString tableFull()
{
    return QStringLiteral("The signal already has 1001 terms, as many as it can hold; no term was added.");
}

QString writeFailure(const ResultFile::WriteFailure& failure)
{
    return couldNotWrite(QStringLiteral("The results"), failure);
}

QString couldNotWrite(const QString& what, const FileWriter::WriteFailure& failure)
{
    return QStringLiteral("%1 could not be written to %2: %3.")
        .arg(what, shownPath(failure.path), QString::fromStdString(failure.reason));
}

QString couldNotRead(const QString& what, const QString& path, const QString& reason)
{
    QString text = QStringLiteral("%1 could not be read from %2: %3").arg(what, QDir::toNativeSeparators(path), reason);
    if (!text.endsWith(u'.')) {
        text += u'.';
    }
    return text;
}

QString plotProblem(Draw::PlotOutcome outcome)
{
    switch (outcome) {
    case Draw::PlotOutcome::drawn:
        return {};
    case Draw::PlotOutcome::zeroSamplingFrequency:
        return QStringLiteral("There is no plot: at a sampling frequency of 0 Hz the bars have no spacing.");
    case Draw::PlotOutcome::stepOutOfRange:
        return QStringLiteral("There is no plot: at this sampling frequency the bars would lie outside the plot; "
                              "choose a larger fs.");
    case Draw::PlotOutcome::countOutOfRange:
        return QStringLiteral("There is no plot: the number of values lies outside 0 to 1001.");
    }
    return {};
}

QString noTermsToSave()
{
    return QStringLiteral("The signal has no terms to save; add a term first.");
}

QString severalFilesDropped()
{
    return QStringLiteral("One file is opened at a time; none of the dropped files was opened.");
}

QString readInOtherForm(const QString& path, const NumberText::NumberSettings& used)
{
    return QStringLiteral("The signal in %1 was %2: its numbers are not written in this desktop's regional "
                          "settings.")
        .arg(QDir::toNativeSeparators(path), QString::fromStdString(NumberText::otherFormNote(used)));
}

QString resultFileTip(const std::filesystem::path& file, const QString& programFolder)
{
    const QString tip = QStringLiteral("The results are written to %1").arg(shownPath(file));
    return programFolder.isEmpty() ? tip : tip + QStringLiteral(", because ") + unwritableFolder(programFolder) + '.';
}

QString fallbackNotice(const std::filesystem::path& file, const QString& programFolder)
{
    QString why = unwritableFolder(programFolder);
    why[0] = why[0].toUpper();
    return QStringLiteral("%1, so the results were written to %2 instead.").arg(why, shownPath(file));
}

QString fallbackWriteFailure(const ResultFile::WriteFailure& failure, const QString& programFolder)
{
    QString why = unwritableFolder(programFolder);
    why[0] = why[0].toUpper();
    return QStringLiteral("%1, and the results could not be written to %2 either: %3.")
        .arg(why, shownPath(failure.path), QString::fromStdString(failure.reason));
}

}  // namespace Messages
