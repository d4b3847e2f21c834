/*
 * Supplies fixed message texts as QString values; nothing here opens a message box or keeps state,
 * so the caller decides whether and when to show them.
 */
#include "window/messages.h"

namespace Messages {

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

// Turns a plot's outcome into the reason why there is no plot. A drawn plot gives the empty
// string, so there is then nothing to show.
QString plotProblem(Draw::PlotOutcome outcome)
{
    // Without a default case, a compiler that checks enum switches can point out an outcome added
    // later without a text.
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
    // Reached only by a value that matches no case above.
    return {};
}

QString severalFilesDropped()
{
    return QStringLiteral("One file is opened at a time; none of the dropped files was opened.");
}

}  // namespace Messages
