/*
 * Keeps one widget's input state for the skin's painters through an event filter that the
 * constructor installs. eventFilter sends each event to crossing, mouseButton, mouseMove or
 * spaceKey. These set FMouseOver, FLButtonDown, FPressed and the last cursor point, and call
 * changed() to repaint when that matters; state() packs the flags with the enabled flag. The
 * filter returns false for every event, so the widget still handles them all. replacePalette and
 * restorePalette work as a pair around a look that is saved once.
 */
#include "components/THookWindowProc.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEnterEvent>
#include <QHeaderView>
#include <QHoverEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTabBar>
#include <QWidget>

// The hook is parented to owner, so it goes when the owner goes; watching starts at once.
THookWindowProc::THookWindowProc(QWidget *control, QObject *owner, bool part)
    : QObject(owner)
    , m_control(control)
    , m_part(part)
{
    control->installEventFilter(this);
}

ControlState THookWindowProc::state() const
{
    ControlState s;
    s.enabled = m_control && m_control->isEnabled();
    s.mouseOver = FMouseOver;
    s.lButtonDown = FLButtonDown;
    s.spaceDown = FPressed;
    s.cursor = m_cursor;
    return s;
}

void THookWindowProc::replacePalette(const QPalette &palette)
{
    if (!m_control)
        return;
    // Only the first replacement saves, so a second call still restores the look from before the
    // skin, not the first replacement.
    if (!m_paletteReplaced) {
        m_saved = SavedWidgetLook(m_control);
        m_paletteReplaced = true;
    }
    m_control->setPalette(palette);
}

void THookWindowProc::restorePalette()
{
    // Restoring without a replacement, or restoring twice, does nothing.
    if (!m_control || !m_paletteReplaced)
        return;
    m_saved.restorePalette(m_control);
    m_paletteReplaced = false;
}

bool THookWindowProc::followsCursor() const
{
    // These controls light up the parts under the cursor, so each cursor move repaints them.
    return qobject_cast<QAbstractSpinBox *>(m_control) || qobject_cast<QComboBox *>(m_control)
           || qobject_cast<QTabBar *>(m_control) || qobject_cast<QHeaderView *>(m_control);
}

void THookWindowProc::changed()
{
    if (m_control)
        m_control->update();
}

bool THookWindowProc::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_control)
        return false;
    // Qt sends EnabledChange after the flag changes, so for that event this is already the new
    // value.
    const bool enabled = m_control->isEnabled();
    switch (event->type()) {
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::Hide:
        crossing(event, enabled);
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
        mouseButton(static_cast<QMouseEvent *>(event));
        break;
    case QEvent::MouseMove:
        mouseMove(static_cast<QMouseEvent *>(event), enabled);
        break;
    case QEvent::HoverMove:
        m_cursor = static_cast<QHoverEvent *>(event)->position().toPoint();
        if (enabled && followsCursor())
            changed();
        break;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        spaceKey(static_cast<QKeyEvent *>(event));
        break;
    case QEvent::FocusOut:
        // The key's release goes to the widget that takes the focus.
        FPressed = false;
        break;
    case QEvent::EnabledChange:
        // Enabling does not set the mouse over again; the next Enter or mouse move does.
        if (!enabled)
            FMouseOver = false;
        changed();
        break;
    default:
        break;
    }
    return false;
}

void THookWindowProc::crossing(QEvent *event, bool enabled)
{
    if (event->type() == QEvent::Enter) {
        m_cursor = static_cast<QEnterEvent *>(event)->position().toPoint();
        if (enabled) {
            FMouseOver = true;
            changed();
        }
        return;
    }
    // The painters that ask where the mouse is must not find it here any more.
    m_cursor = kNowhere;
    // A Leave that reaches a disabled widget keeps the flag; a Hide always clears it.
    if (enabled || event->type() == QEvent::Hide) {
        FMouseOver = false;
        changed();
    }
}

void THookWindowProc::mouseButton(const QMouseEvent *event)
{
    m_cursor = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        // A press or double-click counts as down and a release as up; other buttons only update
        // the cursor point.
        FLButtonDown = event->type() != QEvent::MouseButtonRelease;
        changed();
    }
}

void THookWindowProc::mouseMove(const QMouseEvent *move, bool enabled)
{
    m_cursor = move->position().toPoint();
    // The release went elsewhere (to a list that dropped down, say): the button is up.
    const bool released = FLButtonDown && !(move->buttons() & Qt::LeftButton);
    if (released)
        FLButtonDown = false;
    // Held down, the mouse stays with the control when it is dragged off,
    // and Qt reports no leaving until the release: the move tells it.
    const bool over = enabled && m_control->rect().contains(m_cursor);
    const bool crossed = over != FMouseOver;
    FMouseOver = over;
    if (released || crossed || (enabled && followsCursor()))
        changed();
}

void THookWindowProc::spaceKey(const QKeyEvent *key)
{
    if (key->key() != Qt::Key_Space)
        return;
    // While the key is held, auto-repeated presses find FPressed already set and repaint nothing;
    // auto-repeat releases are skipped.
    if (key->type() == QEvent::KeyPress && !FPressed) {
        FPressed = true;
        changed();
    } else if (key->type() == QEvent::KeyRelease && !key->isAutoRepeat()) {
        FPressed = false;
        changed();
    }
}
