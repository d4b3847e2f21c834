#pragma once

#include <QMessageBox>

// The window's modal message box, as wide as its longest line where the screen allows, so that a
// line is only wrapped when it could not be read whole.
namespace MessageBox {

void fitToLongestLine(QMessageBox& box);

void show(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text);

}  // namespace MessageBox
