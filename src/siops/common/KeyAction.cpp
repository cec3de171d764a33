/*
 * Binds one key of a widget to an action through an event filter that the widget owns, so the
 * binding is deleted along with the widget.
 */
#include "siops/common/KeyAction.h"

#include <QKeyEvent>
#include <QWidget>

#include "platform/gui/GuardedAction.h"

KeyAction *KeyAction::install(QWidget *widget, int key, std::function<void()> action)
{
    return new KeyAction(widget, key, std::move(action));
}

KeyAction::KeyAction(QWidget *widget, int key, std::function<void()> action)
    : QObject(widget)
    , m_key(key)
    , m_action(std::move(action))
{
    widget->installEventFilter(this);
}

bool KeyAction::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == m_key) {
        runGuarded(m_action);
        // The key press is consumed, so the widget never sees it; other keys and other events pass
        // on unchanged.
        return true;
    }
    return QObject::eventFilter(watched, event);
}
