/*
 * Connects the main window's help shortcut and context menus to the handbook, on its current page
 * or on the page that fits the control.
 */
#include "window/help_entries.h"

#include <QAction>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>

#include "window/frm_main_controls.h"
#include "window/handbook/handbook_window.h"
#include "window/plot/plot_menu.h"
#include "window/plot/plot_state.h"
#include "window/plot/plot_surface.h"
#include "window/text_box_menu.h"

void addHelpEntry(QMenu& menu, QWidget* from, const char* page)
{
    // The page name is copied into the entry, and from is its context object, so the entry stops
    // acting once from is destroyed.
    QAction* help = menu.addAction(QStringLiteral("&Help"), from,
                                   [from, file = QString::fromLatin1(page)] { Handbook::open(from, file); });
    help->setObjectName(QStringLiteral("actHelp"));
}

void setUpHelp(QMainWindow* window, const MainControls& controls, PlotState& plot)
{
    auto* handbook = new QAction(QStringLiteral("Handbook"), window);
    handbook->setObjectName(QStringLiteral("actHandbook"));
    handbook->setShortcut(QKeySequence::HelpContents);
    handbook->setShortcutContext(Qt::WindowShortcut);
    // The action is in no menu, so the window must hold it for the shortcut to work.
    window->addAction(handbook);
    QObject::connect(handbook, &QAction::triggered, window, [window] { Handbook::open(window); });

    for (QLineEdit* box : {controls.txtNoOfSample, controls.txtMagnitude, controls.txtSamplingFrequency,
                           controls.txtPeriod}) {
        // The empty callback adds nothing specific to these boxes; extendContextMenu itself
        // supplies Help.
        extendContextMenu(box, {});
    }
    // The plot's menu must already exist, with its other entries in place, for Help to come last.
    QMenu* plotMenu = plot.menu()->menu();
    plotMenu->addSeparator();
    addHelpEntry(*plotMenu, controls.picResponse, HelpPages::kReadingThePlot);
}
