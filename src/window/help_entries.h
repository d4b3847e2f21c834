#pragma once

class QMainWindow;
class QMenu;
class QWidget;
class PlotState;
struct MainControls;

// The handbook's pages that the window's "Help" entries open.
namespace HelpPages {
inline constexpr char kSignal[] = "the-signal.md";
inline constexpr char kReadingThePlot[] = "reading-the-plot.md";
}  // namespace HelpPages

// "Help" at the end of menu: the handbook of from's window on page.
void addHelpEntry(QMenu& menu, QWidget* from, const char* page);

// The ways into the handbook: F1 wherever the focus is in window, and "Help" in the context menus
// of the four number boxes and of the plot (the equation box and the listing have theirs through
// extendContextMenu).
void setUpHelp(QMainWindow* window, const MainControls& controls, PlotState& plot);
