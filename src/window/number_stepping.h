#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

#include "numbers/number_text.h"

class QLineEdit;
class QPlainTextEdit;
struct MainControls;

// Live stepping of the numbers in the window's boxes. In No of Sample, Sampling Frequency,
// Magnitude and Period, Up and Down (and the wheel over the box that has the focus) step the
// number by one unit of its last written digit, Page Up and Page Down by ten (NumberStep); N stays
// a whole number from 0 to 1001. The step is typed into the box, on the box's own undo. In the
// equation box Ctrl+Up and Ctrl+Down (Ctrl+Page Up and Ctrl+Page Down: ten) step the magnitude or
// period at the cursor (EquationStep) and take the equation as Use This Equation does.
//
// A step of N, fs or the equation asks the window to run the listed command again. The run comes
// when the event loop is back and reads the boxes as they are then: steps that came in while an
// analysis ran are passed over, and the last one is always analysed. A message the runs give is
// shown once while they keep giving it, and again after a run without it.
//
// Where there is nothing to step (a text that is not a number, no number at the equation's
// cursor), the key or the wheel does what it did before.
class NumberStepping : public QObject {
public:
    struct Window {
        // Runs the command whose result the listing shows once more, if it shows one; returns the
        // messages of the run, not shown.
        std::function<QStringList()> rerun;
        // Runs edit, then Use This Equation, then settle(taken), as one undo step of the signal named
        // as that entry; returns the messages of a refused take, not shown.
        std::function<QStringList(const std::function<void()>& edit, const std::function<void(bool taken)>& settle)>
            takeEquation;
        // Shows a message as the window's other messages are shown.
        std::function<void(const QString& text)> show;
    };

    NumberStepping(const MainControls& controls, NumberText::NumberSettings settings, Window window, QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isNumberBox(const QObject* watched) const;
    // Steps box (units may be 0); false where its text is not a number.
    bool stepBox(QLineEdit* box, int units);
    // Steps the number at the equation's cursor; false where there is none.
    bool stepEquation(int units);
    bool wheel(QLineEdit* box, int angle);
    void askForRerun();
    void rerun();
    void showOnce(const QStringList& messages);

    NumberText::NumberSettings settings_;
    Window window_;
    QLineEdit* noOfSample_;
    QLineEdit* samplingFrequency_;
    QLineEdit* magnitude_;
    QLineEdit* period_;
    QPlainTextEdit* equation_;
    bool rerunPending_ = false;
    QString lastMessage_;      // the last run's messages, shown once
    QLineEdit* wheelBox_ = nullptr;
    int wheelAngle_ = 0;       // eighths of a degree turned on wheelBox_ and not stepped yet
};
