#include "window/text_box_menu.h"

#include <QMenu>
#include <QPlainTextEdit>

void extendContextMenu(QPlainTextEdit* box, std::function<void(QMenu& menu)> addEntries)
{
    box->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(box, &QWidget::customContextMenuRequested, box,
                     [box, addEntries = std::move(addEntries)](const QPoint& at) {
                         // A scroll area reports the point in its viewport's coordinates.
                         QMenu* menu = box->createStandardContextMenu(at);
                         menu->setAttribute(Qt::WA_DeleteOnClose);
                         menu->addSeparator();
                         addEntries(*menu);
                         menu->popup(box->viewport()->mapToGlobal(at));
                     });
}
