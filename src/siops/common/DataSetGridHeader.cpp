/*
 * Paints the grid's header sections itself. A horizontal header draws each column title over a
 * top-to-bottom gradient of the look's colours. A vertical header draws the indicator column in
 * the fixed colour, with an arrow on each row whose header text is not empty. Mouse moves and
 * leaving the header keep track of the section under the pointer. Each change of that section, or
 * of the look, repaints the viewport, so the hover fill follows the mouse.
 */
#include "siops/common/DataSetGridHeader.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>

DataSetGridHeader::DataSetGridHeader(Qt::Orientation orientation, QWidget *parent)
    : QHeaderView(orientation, parent)
{
    // Tracking is turned on for both the header and its viewport, so moves arrive with no button
    // held; those moves are what update the hover section.
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    // The built-in highlight of the current column's title is turned off, leaving the hover fill
    // as the only emphasis.
    setHighlightSections(false);
}

void DataSetGridHeader::setLook(const Look &look)
{
    m_look = look;
    viewport()->update();
}

void DataSetGridHeader::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    // An invalid rect draws nothing. The save and restore keep one section's pen, brush and font
    // from reaching the next.
    if (!rect.isValid())
        return;
    painter->save();
    if (orientation() == Qt::Horizontal)
        paintTitle(painter, rect, logicalIndex);
    else
        paintIndicator(painter, rect, logicalIndex);
    painter->restore();
}

void DataSetGridHeader::paintTitle(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    const QColor top = ColorFromBGR(m_look.top, palette());
    const QColor bottom = ColorFromBGR(m_look.bottom, palette());
    // The hovered title is filled flat in the top colour only when sections are clickable, so a
    // header that reports no clicks shows no hover.
    if (logicalIndex == m_hot && sectionsClickable()) {
        painter->fillRect(rect, top);
    } else {
        // From the centre of the top line to that of the bottom one: both show their colour exactly.
        QLinearGradient gradient(0, rect.top() + 0.5, 0, rect.bottom() + 0.5);
        gradient.setColorAt(0.0, top);
        gradient.setColorAt(1.0, bottom);
        painter->fillRect(rect, gradient);
    }
    // A darker line on the right edge divides each title from the next.
    painter->setPen(bottom.darker(130));
    painter->drawLine(rect.topRight(), rect.bottomRight());

    // Without a model the title is empty, but the fill and divider are still painted.
    const QString title = model() ? model()->headerData(logicalIndex, Qt::Horizontal).toString() : QString();
    painter->setFont(font());
    painter->setPen(ColorFromBGR(m_look.text, palette()));
    painter->drawText(rect.adjusted(3, 0, -3, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, title);
}

void DataSetGridHeader::paintIndicator(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    const QColor fixed = ColorFromBGR(m_look.fixed, palette());
    painter->fillRect(rect, fixed);
    painter->setPen(fixed.darker(150));
    painter->drawLine(rect.topRight(), rect.bottomRight());
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());

    // Any non-empty vertical header text from the model marks the current record; other rows get
    // only the fill and the two edge lines.
    const bool current = model() && !model()->headerData(logicalIndex, Qt::Vertical).toString().isEmpty();
    if (!current)
        return;
    const QPoint centre = rect.center();
    // A right-pointing triangle, 4 pixels wide and 8 tall, set around the section's centre.
    const QPolygon arrow({centre + QPoint(-2, -4), centre + QPoint(2, 0), centre + QPoint(-2, 4)});
    painter->setPen(Qt::NoPen);
    // The arrow colour is picked for contrast: white on a fixed colour whose lightness is below
    // 128, black otherwise.
    painter->setBrush(fixed.lightness() < 128 ? QColor(Qt::white) : QColor(Qt::black));
    painter->drawPolygon(arrow);
}

void DataSetGridHeader::mouseMoveEvent(QMouseEvent *event)
{
    QHeaderView::mouseMoveEvent(event);
    // Past the last section the index is -1, which clears the hover.
    setHotSection(logicalIndexAt(event->position().toPoint()));
}

void DataSetGridHeader::leaveEvent(QEvent *event)
{
    QHeaderView::leaveEvent(event);
    setHotSection(-1);
}

void DataSetGridHeader::setHotSection(int section)
{
    // The same section again returns early, so moving within one title causes no repaint.
    if (section == m_hot)
        return;
    m_hot = section;
    viewport()->update();
}
