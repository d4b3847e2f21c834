#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QWidget;

// Takes a drop of local files anywhere on a window, ahead of its text boxes, which would otherwise
// insert the files' names as text: one file is opened, several are refused as a whole. Other drops
// (text) reach the widgets as before.
class FileDrop : public QObject {
public:
    using Handler = std::function<void(const QString& path)>;
    using SeveralHandler = std::function<void()>;

    // Watches window and every widget in it at this moment. The handlers run after the drop has
    // finished, so that a message they show does not hold up the program the files came from.
    FileDrop(QWidget* window, Handler handler, SeveralHandler several);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Handler handler_;
    SeveralHandler several_;
};
