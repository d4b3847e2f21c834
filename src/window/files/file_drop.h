#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QWidget;

// Takes one file dropped anywhere on a window, ahead of its text boxes, which would otherwise
// insert the file's name as text. Other drops (text, several files) reach the widgets as before.
class FileDrop : public QObject {
public:
    using Handler = std::function<void(const QString& path)>;

    // Watches window and every widget in it at this moment. The handler runs after the drop has
    // finished, so that a message it shows does not hold up the program the file came from.
    FileDrop(QWidget* window, Handler handler);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Handler handler_;
};
