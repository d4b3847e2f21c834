#include "window/text_box_menu.h"

#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>

#include "window/help_entries.h"

namespace {

// standardMenu makes the box's own menu at a point of the box's widget shown, which reports the
// request in that widget's coordinates (a scroll area: in its viewport's).
template <class Box, class StandardMenu>
void extend(Box* box, QWidget* shown, StandardMenu standardMenu, std::function<void(QMenu& menu)> addEntries)
{
    box->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(box, &QWidget::customContextMenuRequested, box,
                     [box, shown, standardMenu, addEntries = std::move(addEntries)](const QPoint& at) {
                         QMenu* menu = standardMenu(at);
                         menu->setAttribute(Qt::WA_DeleteOnClose);
                         menu->addSeparator();
                         if (addEntries) {
                             addEntries(*menu);
                             menu->addSeparator();
                         }
                         addHelpEntry(*menu, box, HelpPages::kSignal);
                         menu->popup(shown->mapToGlobal(at));
                     });
}

}  // namespace

void extendContextMenu(QPlainTextEdit* box, std::function<void(QMenu& menu)> addEntries)
{
    extend(box, box->viewport(), [box](const QPoint& at) { return box->createStandardContextMenu(at); },
           std::move(addEntries));
}

void extendContextMenu(QLineEdit* box, std::function<void(QMenu& menu)> addEntries)
{
    extend(box, box, [box](const QPoint&) { return box->createStandardContextMenu(); }, std::move(addEntries));
}
