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
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
    painter->restore();
}
