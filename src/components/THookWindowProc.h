#pragma once

#include <QColor>
#include <QObject>
#include <QPalette>
#include <QPointer>

#include "components/SavedWidgetLook.h"
#include "components/SkinControlPainters.h"

class QKeyEvent;
class QMouseEvent;
class QWidget;

// The skin's watch on one widget it draws. It keeps the mouse and keyboard
// state the painters need (the mouse over the widget, the left button gone
// down on it, the space bar held on it) and asks the widget to repaint when
// that state changes. It only watches: every event still reaches the widget.
//
// Where the desktop the skin was designed on replaced each control's window
// procedure and filtered nineteen messages, Qt gives the same through an
// event filter per widget and a style that every paint goes through.
class THookWindowProc : public QObject
{
    Q_OBJECT

public:
    // part: a piece of a skinned control (a list's header, a tab widget's
    // tabs, a status bar's panels) rather than a control of its own.
    THookWindowProc(QWidget *control, QObject *owner, bool part = false);

    QWidget *FControl() const { return m_control; }
    bool isPart() const { return m_part; }

    bool FLButtonDown = false;
    bool FMouseOver = false;
    bool FPressed = false;

    // The state with the widget's enabled flag and the last known mouse position.
    ControlState state() const;
    QPoint cursor() const { return m_cursor; }

    // Colours a progress bar takes when it is hooked; later colour changes leave them.
    QColor barColor;
    QColor barBackground;

    // A palette the skin set on the widget, to give back when the skin lets go.
    void replacePalette(const QPalette &palette);
    void restorePalette();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void crossing(QEvent *event, bool enabled);
    void mouseButton(const QMouseEvent *event);
    void mouseMove(const QMouseEvent *move, bool enabled);
    void spaceKey(const QKeyEvent *key);
    bool followsCursor() const;
    void changed();

    // Where the mouse is taken to be while it is not over the control.
    static constexpr QPoint kNowhere{-1, -1};

    QPointer<QWidget> m_control;
    bool m_part;
    QPoint m_cursor = kNowhere;
    bool m_paletteReplaced = false;
    SavedWidgetLook m_saved;
};
