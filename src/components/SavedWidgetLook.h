#pragma once

#include <QFont>
#include <QPalette>

class QWidget;

// A widget's palette and font as they were, with whether they were its own
// or inherited, so a change can be undone exactly: an inherited palette goes
// back to following the parent's.
//
//     SavedWidgetLook saved(widget);
//     widget->setPalette(highlighted);
//     saved.restorePalette(widget);
class SavedWidgetLook
{
public:
    SavedWidgetLook() = default;
    explicit SavedWidgetLook(const QWidget *widget);

    void restorePalette(QWidget *widget) const;
    void restoreFont(QWidget *widget) const;

private:
    QPalette m_palette;
    bool m_ownPalette = false;
    QFont m_font;
    bool m_ownFont = false;
};
