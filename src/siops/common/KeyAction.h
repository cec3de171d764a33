#pragma once

#include <functional>

#include <QObject>

class QWidget;

// Runs an action when a key goes down in a widget, before the widget itself
// sees the key (whatever modifiers are held), as the screens' F2 handlers do.
// The action runs guarded: what it throws goes to the application's handler.
// The filter belongs to the widget and goes with it.
//
//     KeyAction::install(grid, Qt::Key_F2, [this] { PesquisaFonteSTN(); });
class KeyAction : public QObject
{
    Q_OBJECT

public:
    static KeyAction *install(QWidget *widget, int key, std::function<void()> action);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    KeyAction(QWidget *widget, int key, std::function<void()> action);

    int m_key;
    std::function<void()> m_action;
};
