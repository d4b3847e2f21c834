#include "window/number_stepping.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QWheelEvent>
#include <algorithm>
#include <optional>

#include "core/vocabulary.h"
#include "numbers/number_step.h"
#include "signal/equation_step.h"
#include "window/frm_main_controls.h"

namespace {

constexpr int kPage = 10;          // units of Page Up and Page Down
constexpr int kWheelNotch = 120;   // eighths of a degree: one step of a usual wheel

// Units of a key without other modifiers than those given (the keypad's arrows count as well).
std::optional<int> stepUnits(const QKeyEvent& key, Qt::KeyboardModifiers modifiers)
{
    if ((key.modifiers() & ~Qt::KeypadModifier) != modifiers) return std::nullopt;
    switch (key.key()) {
    case Qt::Key_Up: return 1;
    case Qt::Key_Down: return -1;
    case Qt::Key_PageUp: return kPage;
    case Qt::Key_PageDown: return -kPage;
    default: return std::nullopt;
    }
}

// Where a cursor keeps its place in a number that is written again: at its start it stays there,
// elsewhere at the same distance from the end.
int keptCursor(int cursor, int oldLength, int newLength)
{
    return cursor == 0 ? 0 : std::max(0, newLength - (oldLength - cursor));
}

// Replaces the text as a user's selection and typing would: one step of the box's own undo.
void typeInto(QLineEdit* box, const QString& text)
{
    const int cursor = keptCursor(box->cursorPosition(), static_cast<int>(box->text().size()),
                                  static_cast<int>(text.size()));
    box->selectAll();
    box->insert(text);
    box->setCursorPosition(cursor);
}

// The length of the start that a and b share, and of the end, not overlapping.
std::pair<qsizetype, qsizetype> sharedEnds(const QString& a, const QString& b)
{
    const qsizetype most = std::min(a.size(), b.size());
    qsizetype start = 0;
    while (start < most && a[start] == b[start]) ++start;
    qsizetype end = 0;
    while (end < most - start && a[a.size() - 1 - end] == b[b.size() - 1 - end]) ++end;
    return {start, end};
}

// Edits the box's text into to as one step of its own undo, replacing at least one character, so
// that the document never joins the step to the typing before it.
void editInto(QPlainTextEdit* box, const QString& from, const QString& to)
{
    auto [start, end] = sharedEnds(from, to);
    if (start + end == from.size()) {
        if (start > 0) --start; else --end;
    }
    QTextCursor cursor(box->document());
    cursor.setPosition(static_cast<int>(start));
    cursor.setPosition(static_cast<int>(from.size() - end), QTextCursor::KeepAnchor);
    cursor.insertText(to.mid(start, to.size() - start - end));
}

void placeCursor(QPlainTextEdit* box, int position)
{
    QTextCursor cursor = box->textCursor();
    cursor.setPosition(position);
    box->setTextCursor(cursor);
}

}  // namespace

NumberStepping::NumberStepping(const MainControls& controls, NumberText::NumberSettings settings, Window window,
                               QObject* parent)
    : QObject(parent), settings_(std::move(settings)), window_(std::move(window)), noOfSample_(controls.txtNoOfSample),
      samplingFrequency_(controls.txtSamplingFrequency), magnitude_(controls.txtMagnitude), period_(controls.txtPeriod),
      equation_(controls.txtEquation)
{
    for (QObject* box : {static_cast<QObject*>(noOfSample_), static_cast<QObject*>(samplingFrequency_),
                         static_cast<QObject*>(magnitude_), static_cast<QObject*>(period_),
                         static_cast<QObject*>(equation_)}) {
        box->installEventFilter(this);
    }
}

bool NumberStepping::isNumberBox(const QObject* watched) const
{
    return watched == noOfSample_ || watched == samplingFrequency_ || watched == magnitude_ || watched == period_;
}

bool NumberStepping::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto& key = *static_cast<QKeyEvent*>(event);
        if (watched == equation_) {
            if (const auto units = stepUnits(key, Qt::ControlModifier)) return stepEquation(*units);
        } else if (isNumberBox(watched)) {
            if (const auto units = stepUnits(key, Qt::NoModifier)) return stepBox(static_cast<QLineEdit*>(watched), *units);
        }
    } else if (event->type() == QEvent::Wheel && isNumberBox(watched)) {
        const auto& turn = *static_cast<QWheelEvent*>(event);
        if (turn.modifiers() == Qt::NoModifier && turn.angleDelta().y() != 0) {
            return wheel(static_cast<QLineEdit*>(watched), turn.inverted() ? -turn.angleDelta().y() : turn.angleDelta().y());
        }
    }
    return QObject::eventFilter(watched, event);
}

bool NumberStepping::wheel(QLineEdit* box, int angle)
{
    // Over a box without the focus the wheel scrolls the window, as it always did.
    if (!box->hasFocus()) return false;
    if (box != wheelBox_) {
        wheelBox_ = box;
        wheelAngle_ = 0;
    }
    wheelAngle_ += angle;
    const int units = wheelAngle_ / kWheelNotch;  // a fine wheel's parts of a notch add up
    wheelAngle_ -= units * kWheelNotch;
    return stepBox(box, units);
}

bool NumberStepping::stepBox(QLineEdit* box, int units)
{
    const std::string text = box->text().toStdString();
    const auto stepped = box == noOfSample_ ? NumberStep::steppedWhole(text, units, settings_, 0, kCapacity)
                                            : NumberStep::stepped(text, units, settings_);
    if (!stepped) return false;
    const QString next = QString::fromStdString(*stepped);
    if (next != box->text()) {
        typeInto(box, next);
        if (box == noOfSample_ || box == samplingFrequency_) askForRerun();
    }
    return true;
}

bool NumberStepping::stepEquation(int units)
{
    const QString text = equation_->toPlainText();
    const int cursor = equation_->textCursor().position();
    const QByteArray bytes = text.toUtf8();
    const auto stepped = EquationStep::stepAt(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                                              static_cast<std::size_t>(text.left(cursor).toUtf8().size()), units, settings_);
    if (!stepped) return false;
    const QString next = QString::fromStdString(stepped->equation);
    const auto nextCursor = static_cast<int>(QString::fromUtf8(stepped->equation.data(),
                                                               static_cast<qsizetype>(stepped->cursor)).size());
    // Taken, the box keeps the step's digits as written rather than the table's print of them, so
    // that the next step is of the same digit; refused, the box's own undo takes the edit back.
    const auto settle = [&](bool taken) {
        if (!taken) {
            equation_->undo();
        } else if (equation_->toPlainText() != next) {
            equation_->setPlainText(next);
        }
    };
    const QStringList refused = window_.takeEquation([&] { editInto(equation_, text, next); }, settle);
    placeCursor(equation_, refused.isEmpty() ? nextCursor : cursor);
    if (refused.isEmpty()) {
        askForRerun();
    } else {
        showOnce(refused);
    }
    return true;
}

void NumberStepping::askForRerun()
{
    if (rerunPending_) return;
    rerunPending_ = true;
    QMetaObject::invokeMethod(this, &NumberStepping::rerun, Qt::QueuedConnection);
}

void NumberStepping::rerun()
{
    rerunPending_ = false;
    showOnce(window_.rerun());
}

void NumberStepping::showOnce(const QStringList& messages)
{
    const QString text = messages.join(QStringLiteral("\n\n"));
    const bool again = text == lastMessage_;
    lastMessage_ = text;  // before the message box, whose loop may bring the next step
    if (!text.isEmpty() && !again) window_.show(text);
}
