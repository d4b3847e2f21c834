#include "window/message_box.h"

#include <QFontMetrics>
#include <QLabel>
#include <QScreen>
#include <algorithm>

namespace MessageBox {

void fitToLongestLine(QMessageBox& box)
{
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (label == nullptr) {
        return;
    }
    const QFontMetrics metrics(label->font());
    int widest = 0;
    for (const QString& line : box.text().split(u'\n')) {
        widest = std::max(widest, metrics.horizontalAdvance(line));
    }
    // QMessageBox keeps itself within the screen less a margin (at most 1000 pixels); beyond that
    // a line wraps.
    const QScreen* screen = box.screen();
    const int screenWidth = screen != nullptr ? screen->availableGeometry().width() : widest;
    const int limit = screenWidth <= 1024 ? screenWidth : std::min(screenWidth - 480, 1000);
    const int chrome = 120;  // the icon and the margins beside the text
    label->setMinimumWidth(std::max(0, std::min(widest + 2, limit - chrome)));
}

void show(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text)
{
    QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    fitToLongestLine(box);
    box.exec();
}

}  // namespace MessageBox
