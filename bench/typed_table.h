/*
 * Fills the main window through its own boxes and buttons, found by object name, so that a
 * benchmark starts from a table entered along the window's input path.
 */
#pragma once

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLineEdit>

#include "bench.h"
#include "window/frm_main.h"

namespace Bench {

// Types the full table into the window term by term, as a user would, then N = 1001 and fsText.
inline void typeFullTable(frmMain& window, const QString& fsText)
{
    const auto box = [&](const char* name) { return window.findChild<QLineEdit*>(QLatin1String(name)); };
    const auto button = [&](const QString& name) { return window.findChild<QAbstractButton*>(name); };
    // Indexed by term.option, so the order matters and the option must be 0 to 2: option 2 clicks
    // optFunction2.
    const QString options[] = {QStringLiteral("optFunction0"), QStringLiteral("optFunction1"),
                               QStringLiteral("optFunction2")};
    for (const TypedTerm& term : fullTableTexts()) {
        box("txtMagnitude")->setText(QString::fromStdString(term.magnitude));
        box("txtPeriod")->setText(QString::fromStdString(term.period));
        button(options[term.option])->click();
        // Comes last for each term, once both boxes and the option hold its values.
        button(QStringLiteral("cmdAdd"))->click();
    }
    box("txtNoOfSample")->setText(QString::number(kSamples));
    box("txtSamplingFrequency")->setText(fsText);
    // Handles events still queued from the typing before the caller goes on to measure.
    QCoreApplication::processEvents();
}

}  // namespace Bench
