/*
 * Draws page items on a painter: each millimetre rect is multiplied by the device's dots per
 * millimetre times the zoom scale, and each item kind is drawn with its own pen, brush or font.
 */
#include "report/PagePainter.h"

#include <QPaintDevice>
#include <QPainter>

#include "report/ReportPage.h"

namespace {
QRectF toDevice(const QRectF &mm, double dotsPerMm)
{
    return {mm.left() * dotsPerMm, mm.top() * dotsPerMm, mm.width() * dotsPerMm, mm.height() * dotsPerMm};
}
}

double PagePainter::dotsPerMillimetre(const QPaintDevice &device)
{
    return device.logicalDpiX() / 25.4;
}

void PagePainter::paint(QPainter &painter, const ReportPage &page, double scale)
{
    // At 96 dpi and scale 1.5 this is 96 / 25.4 × 1.5 ≈ 5.67 dots per mm.
    const double dotsPerMm = dotsPerMillimetre(*painter.device()) * scale;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const PageItem &item : page.items)
        paintItem(painter, item, dotsPerMm);
    painter.restore();
}

void PagePainter::paintItem(QPainter &painter, const PageItem &item, double dotsPerMm)
{
    const QRectF rect = toDevice(item.rect, dotsPerMm);
    switch (item.kind) {
    case PageItemKind::Text: {
        if (item.text.isEmpty())
            return;
        QFont font = item.font.toQFont();
        // Points are physical: at a zoom other than 100 % the font follows the scale.
        font.setPointSizeF(item.font.pointSize * dotsPerMm / dotsPerMillimetre(*painter.device()));
        painter.setFont(font);
        painter.setPen(item.color);
        // Only the horizontal alignment is kept: text is always centred vertically in its rect, on
        // one line, and may draw past it.
        const Qt::Alignment horizontal = item.alignment & Qt::AlignHorizontal_Mask;
        painter.drawText(rect, int(horizontal | Qt::AlignVCenter | Qt::TextDontClip | Qt::TextSingleLine), item.text);
        break;
    }
    case PageItemKind::Line: {
        // At least one device dot wide, so thin lines stay visible at low resolution or small
        // zoom.
        QPen pen(item.color, std::max(item.lineWidth * dotsPerMm, 1.0));
        pen.setStyle(item.lineStyle == LineStyle::Dotted ? Qt::DotLine : Qt::SolidLine);
        pen.setCapStyle(Qt::FlatCap);
        painter.setPen(pen);
        // A line item is a rect: one wider than tall draws a horizontal line through its middle,
        // otherwise a vertical one.
        if (rect.width() >= rect.height())
            painter.drawLine(QLineF(rect.left(), rect.center().y(), rect.right(), rect.center().y()));
        else
            painter.drawLine(QLineF(rect.center().x(), rect.top(), rect.center().x(), rect.bottom()));
        break;
    }
    case PageItemKind::Box:
        painter.setPen(item.border ? QPen(item.color, std::max(item.lineWidth * dotsPerMm, 1.0)) : QPen(Qt::NoPen));
        painter.setBrush(item.fill.isValid() ? QBrush(item.fill) : QBrush(Qt::NoBrush));
        painter.drawRect(rect);
        // The brush is cleared so the painter leaves a box with no fill set.
        painter.setBrush(Qt::NoBrush);
        break;
    case PageItemKind::Image:
        painter.drawImage(rect, item.image);
        break;
    }
}
