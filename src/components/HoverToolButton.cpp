/*
 * Draws a tool button as a label over an optional flat fill. paintEvent fills the rect while
 * isLit() holds and a hover colour is set, then asks the style for the label alone; enter and
 * leave events repaint so that the fill follows the mouse.
 */
#include "components/HoverToolButton.h"

#include <QStyleOptionToolButton>
#include <QStylePainter>

HoverToolButton::HoverToolButton(QWidget *parent)
    : QToolButton(parent)
{
    setAutoRaise(true);
    setAttribute(Qt::WA_Hover);
}

void HoverToolButton::setHoverColor(const QColor &color)
{
    m_hoverColor = color;
    update();
}

void HoverToolButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    if (isLit() && m_hoverColor.isValid())
        painter.fillRect(rect(), m_hoverColor);
    // Only the label: the style draws no panel, no frame and no pressed shift.
    option.state &= ~(QStyle::State_MouseOver | QStyle::State_Sunken | QStyle::State_On | QStyle::State_Raised
                      | QStyle::State_AutoRaise | QStyle::State_HasFocus);
    // Insets the label by the style's frame width so it sits where it would inside a framed
    // button.
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, this);
    option.rect = rect().adjusted(frame, frame, -frame, -frame);
    painter.drawControl(QStyle::CE_ToolButtonLabel, option);
}

void HoverToolButton::enterEvent(QEnterEvent *event)
{
    QToolButton::enterEvent(event);
    update();
}

void HoverToolButton::leaveEvent(QEvent *event)
{
    QToolButton::leaveEvent(event);
    update();
}
