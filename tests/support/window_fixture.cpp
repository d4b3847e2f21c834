/*
 * Drives a shown frmMain with Qt's mouse, key and context-menu events and reads back what its
 * controls, plot and result file hold. The constructor opens a first window on the temporary
 * directory; a later openWindow swaps the window, while caught messages, file requests and unused
 * file answers carry over. Controls are found by object name through control, which records a
 * failure and returns null when there is none. The result path follows the directory of the window
 * opened last.
 */
#include "support/window_fixture.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>
#include <algorithm>

#include "numbers/number_text.h"

WindowTest::WindowTest()
{
    openWindow(dir_.path());
}

void WindowTest::openWindow(const QString& directory, const NumberText::NumberSettings& settings)
{
    resultDirectory_ = directory;
    // The new window is built before the assignment destroys the old one, so both exist for a
    // moment.
    window_ = std::make_unique<frmMain>(settings, directory);
    window_->setMessageHook([this](QMessageBox::Icon icon, const QString& title, const QString& text) {
        messages_.push_back({icon, title, text});
    });
    window_->setFileNameHook([this](const FileRequest& request) {
        fileRequests_.push_back(request);
        // Answers are used up in the order they were queued; with none left, the dialog counts as
        // cancelled.
        return fileAnswers_.isEmpty() ? QString() : fileAnswers_.takeFirst();
    });
    window_->show();
    window_->activateWindow();
    // Shortcuts and focus depend on the active window, so no input is sent before this wait ends.
    EXPECT_TRUE(QTest::qWaitForWindowActive(window_.get()));
}

QString WindowTest::text(const QString& name) const
{
    QWidget* widget = control<QWidget>(name);
    if (auto* line = qobject_cast<QLineEdit*>(widget)) return line->text();
    if (auto* box = qobject_cast<QPlainTextEdit*>(widget)) return box->toPlainText();
    if (auto* label = qobject_cast<QLabel*>(widget)) return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) return button->text();
    ADD_FAILURE() << name.toStdString() << " has no text";
    return {};
}

void WindowTest::type(const QString& name, const QString& text)
{
    QWidget* box = control<QWidget>(name);
    box->setFocus();
    // Select all and delete first, so that typing replaces the old text; an empty text leaves the
    // box empty.
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

void WindowTest::click(const QString& name)
{
    QTest::mouseClick(control<QAbstractButton>(name), Qt::LeftButton);
}

void WindowTest::choose(const QString& name)
{
    QMenuBar* bar = window_->menuBar();
    QAction* entry = control<QAction>(name);
    // An entry that sits on the bar itself is clicked there; any other is looked for in the Sample
    // menu, which has to be open first.
    if (bar->actions().contains(entry)) {
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(entry).center());
        return;
    }
    auto* menu = control<QMenu>(QStringLiteral("munSample"));
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
}

QMenu* WindowTest::openContextMenu(const QString& name)
{
    QWidget* widget = control<QWidget>(name);
    if (auto* area = qobject_cast<QAbstractScrollArea*>(widget)) {
        // A scroll area gets its mouse input through the viewport, so a real right click would
        // land there too.
        widget = area->viewport();
    }
    const QPoint at = widget->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
    // sendEvent returns when the handler has run, so the menu is found below only if it was opened
    // without blocking.
    QApplication::sendEvent(widget, &event);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr) {
        ADD_FAILURE() << "no context menu on " << name.toStdString();
        return nullptr;
    }
    EXPECT_TRUE(QTest::qWaitForWindowExposed(menu));
    return menu;
}

QAction* WindowTest::menuEntry(const QMenu* menu, const QString& text)
{
    for (QAction* action : menu->actions()) {
        // Apart from the & marks the match is exact: "&Copy" is found as "Copy".
        if (QString(action->text()).remove(u'&') == text) {
            return action;
        }
    }
    return nullptr;
}

void WindowTest::chooseFromContextMenu(const QString& name, const QString& entry)
{
    QMenu* menu = openContextMenu(name);
    ASSERT_NE(menu, nullptr);
    QAction* action = menuEntry(menu, entry);
    if (action == nullptr || !action->isEnabled()) {
        // Closed before failing, as an open popup would catch the input of later steps.
        menu->close();
        FAIL() << "no enabled entry " << entry.toStdString() << " in the context menu of " << name.toStdString();
    }
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
}

const std::vector<PlotLine>& WindowTest::plotLines() const
{
    return control<PlotSurface>(QStringLiteral("picResponse"))->lines();
}

QString WindowTest::resultPath() const
{
    return resultDirectory_ + QStringLiteral("/ txtDFT.txt");
}

// A file that cannot be opened gives nullopt, an empty one an empty array. It is not opened as
// text, so the CR LF pairs survive.
std::optional<QByteArray> WindowTest::resultFile() const
{
    QFile file(resultPath());
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    return file.readAll();
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

bool sameLines(const std::vector<PlotLine>& a, const std::vector<PlotLine>& b)
{
    // Given both ends, std::equal compares the lengths too, so a mere prefix is not equal;
    // coordinates get no tolerance.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const PlotLine& x, const PlotLine& y) {
        return x.x1 == y.x1 && x.y1 == y.y1 && x.x2 == y.x2 && x.y2 == y.y2 && x.penWidth == y.penWidth;
    });
}

int pixelsOf(const QImage& image, const QColor& colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // rgb() leaves alpha out, so transparency makes no difference.
            count += image.pixelColor(x, y).rgb() == colour.rgb();
        }
    }
    return count;
}
