#pragma once

#include <functional>

class QMenu;
class QPlainTextEdit;

// Gives box's context menu (a right click, or the Menu key while the box has focus) entries of the
// window's own below Qt's standard ones. addEntries runs each time the menu opens, so that the
// entries take the state of that moment.
void extendContextMenu(QPlainTextEdit* box, std::function<void(QMenu& menu)> addEntries);
