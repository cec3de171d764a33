#include "siops/common/DataSetGridDelegate.h"

#include <QApplication>
#include <QPainter>

DataSetGridDelegate::DataSetGridDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

void DataSetGridDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const bool styled = index.data(Qt::BackgroundRole).isValid();
    painter->save();
    if (styled) {
        opt.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
        painter->fillRect(opt.rect, opt.backgroundBrush);
    }
    const QStyle *style = opt.widget ? opt.widget->style() : QApplication::style();
    if (!styled) {
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
        painter->restore();
        return;
    }
    // The text straight onto the cell, where the style would put it, and cut at
    // the cell's edge as the grids of the forms cut it: a page of coloured cells
    // repaints without laying each text out twice.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, opt.widget) + 1;
    const QRect text =
        style->subElementRect(QStyle::SE_ItemViewItemText, &opt, opt.widget).adjusted(margin, 0, -margin, 0);
    painter->setFont(opt.font);
    painter->setPen(opt.palette.color(QPalette::Text));
    painter->setClipRect(opt.rect, Qt::IntersectClip);
    painter->drawText(text, static_cast<int>(opt.displayAlignment) | Qt::TextSingleLine, opt.text);
    painter->restore();
}
