#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QColor>
#include <QImage>
#include <QMenu>
#include <QMessageBox>
#include <QTemporaryDir>
#include <memory>
#include <ostream>
#include <optional>
#include <vector>

#include "numbers/number_text.h"
#include "support/state_fixture.h"
#include "window/frm_main.h"
#include "window/plot/plot_surface.h"

// Readable failure output for Qt's strings.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

struct ShownMessage {
    QMessageBox::Icon icon;
    QString title;
    QString text;
};

// A window shown offscreen that writes its result file into a directory of the test's own, with
// English (United States) number settings and its message boxes caught instead of shown.
class WindowTest : public ::testing::Test {
protected:
    WindowTest();

    // Replaces the window by one that writes its result file into directory.
    void openWindow(const QString& directory,
                    const NumberText::NumberSettings& settings = NumberText::englishUnitedStates());

    template <class T>
    T* control(const QString& name) const
    {
        T* found = window_->findChild<T*>(name);
        if (found == nullptr) {
            ADD_FAILURE() << "no control " << name.toStdString();
        }
        return found;
    }

    QString text(const QString& name) const;   // of a text box or label
    void type(const QString& name, const QString& text);  // replaces a text box's text by typing
    void click(const QString& name);           // a button or option button
    void choose(const QString& name);          // a menu-bar item or an entry of the Sample menu

    // Opens a control's context menu as a right click on it does; the menu stays open until an
    // entry is chosen or it is closed.
    QMenu* openContextMenu(const QString& name);
    // The menu's entry of that text, access-key marks aside, or nullptr.
    static QAction* menuEntry(const QMenu* menu, const QString& text);
    // A right click on the control, then a click on the entry, which has to be there and enabled.
    void chooseFromContextMenu(const QString& name, const QString& entry);

    // The next file dialog answers name (an empty name cancels it); what it was asked is kept.
    void answerFileDialog(const QString& name) { fileAnswers_.push_back(name); }

    const MainState& state() const { return window_->state(); }
    const std::vector<PlotLine>& plotLines() const;
    std::optional<QByteArray> resultFile() const;
    QString resultPath() const;

    QTemporaryDir dir_;
    QString resultDirectory_;
    std::unique_ptr<frmMain> window_;
    std::vector<ShownMessage> messages_;
    std::vector<FileRequest> fileRequests_;
    QStringList fileAnswers_;
};

// The same lines in the same order, end points and pen widths alike.
bool sameLines(const std::vector<PlotLine>& a, const std::vector<PlotLine>& b);
// How many pixels of the image have exactly this colour.
int pixelsOf(const QImage& image, const QColor& colour);


// The whole file (a failure when it cannot be opened).
QByteArray fileBytes(const QString& path);

