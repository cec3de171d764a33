/*
 * Paints each visible tab itself as a filled, framed box in the colour stored as that tab's data,
 * with its caption in black, bold on the current tab.
 */
#include "siops/relate/ColouredTabBar.h"

#include <QPainter>

#include "components/SkinExemption.h"

ColouredTabBar::ColouredTabBar(QWidget *parent)
    : QTabBar(parent)
{
    exemptFromSkin(this);
    setDrawBase(false);
    // Without expanding, each tab keeps the width that tabSizeHint gives it.
    setExpanding(false);
}

void ColouredTabBar::setTabColour(int index, TColor colour)
{
    setTabData(index, ColorFromBGR(colour));
    update();
}

QColor ColouredTabBar::tabColour(int index) const
{
    const QVariant colour = tabData(index);
    // A tab that was never given a colour is painted in the palette's button colour.
    return colour.isValid() ? colour.value<QColor>() : palette().color(QPalette::Button);
}

// Wide enough for the caption in bold, which it is when current.
QSize ColouredTabBar::tabSizeHint(int index) const
{
    QFont bold = font();
    bold.setBold(true);
    const QSize text = QFontMetrics(bold).size(Qt::TextShowMnemonic, tabText(index));
    // A bold caption 60 pixels wide and 14 high yields an 84 by 24 tab.
    return {text.width() + 24, text.height() + 10};
}

void ColouredTabBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QColor frame = palette().color(QPalette::Dark);
    for (int i = 0; i < count(); ++i) {
        if (!isTabVisible(i))
            continue;
        const bool current = i == currentIndex();
        // Other tabs start 2 pixels lower, so the current one stands taller. No bottom line is
        // drawn, leaving each tab open onto what lies below it.
        QRect rect = tabRect(i).adjusted(0, current ? 0 : 2, -1, 0);
        painter.fillRect(rect, tabColour(i));
        painter.setPen(frame);
        painter.drawLine(rect.topLeft(), rect.topRight());
        painter.drawLine(rect.topLeft(), rect.bottomLeft());
        painter.drawLine(rect.topRight(), rect.bottomRight());
        QFont font = this->font();
        font.setBold(current);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(rect, Qt::AlignCenter | Qt::TextShowMnemonic, tabText(i));
    }
}
