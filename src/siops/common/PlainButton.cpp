/*
 * Helpers for the search dialogs: buttons that Enter never presses, and a test that matches either
 * Enter key.
 */
#include "siops/common/PlainButton.h"

#include <QKeyEvent>
#include <QPushButton>

QPushButton *plainButton(const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

bool isEnterKey(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}
