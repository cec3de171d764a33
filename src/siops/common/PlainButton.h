#pragma once

#include <QString>

class QKeyEvent;
class QPushButton;
class QWidget;

// A push button that never acts as the default button: in the search dialogs
// Enter belongs to the search fields and the grid, which handle it themselves.
QPushButton *plainButton(const QString &text, QWidget *parent);

// Return, or Enter on the keypad.
bool isEnterKey(const QKeyEvent *event);
