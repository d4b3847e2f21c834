#pragma once

#include <functional>

class QLineEdit;
class QMenu;
class QPlainTextEdit;

// Gives box's context menu (a right click, or the Menu key while the box has focus) entries of the
// window's own below Qt's standard ones, and last "Help", which opens the handbook on the page of
// the signal. addEntries runs each time the menu opens, so that the entries take the state of that
// moment; it may be empty. One call a box.
void extendContextMenu(QPlainTextEdit* box, std::function<void(QMenu& menu)> addEntries);
void extendContextMenu(QLineEdit* box, std::function<void(QMenu& menu)> addEntries);
