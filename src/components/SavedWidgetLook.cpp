/*
 * Copies a widget's palette, font and their own-or-inherited flags, and writes them back later.
 */
#include "components/SavedWidgetLook.h"

#include <QWidget>

SavedWidgetLook::SavedWidgetLook(const QWidget *widget)
    : m_palette(widget->palette())
    , m_ownPalette(widget->testAttribute(Qt::WA_SetPalette))
    , m_font(widget->font())
    , m_ownFont(widget->testAttribute(Qt::WA_SetFont))
{}

void SavedWidgetLook::restorePalette(QWidget *widget) const
{
    // An inherited palette goes back as a default palette with the flag cleared.
    widget->setPalette(m_ownPalette ? m_palette : QPalette());
    widget->setAttribute(Qt::WA_SetPalette, m_ownPalette);
}

void SavedWidgetLook::restoreFont(QWidget *widget) const
{
    widget->setFont(m_ownFont ? m_font : QFont());
    widget->setAttribute(Qt::WA_SetFont, m_ownFont);
}
