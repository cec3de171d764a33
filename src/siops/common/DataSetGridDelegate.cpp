#include "siops/common/DataSetGridDelegate.h"

#include <QApplication>
#include <QPainter>

namespace {
// Enough for the texts of several pages; past it the kept texts start again.
constexpr qsizetype kKeptTexts = 4000;
}

DataSetGridDelegate::DataSetGridDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{}

const QStaticText &DataSetGridDelegate::laidOut(const QString &text, const QFont &font) const
{
    LaidOut &kept = m_laidOut[font.bold() ? 1 : 0];
    if (kept.font != font || kept.texts.size() > kKeptTexts) {
        kept.font = font;
        kept.texts.clear();
    }
    auto it = kept.texts.find(text);
    if (it == kept.texts.end()) {
        QStaticText line(text);
        line.setTextFormat(Qt::PlainText);
        line.prepare(QTransform(), font);
        it = kept.texts.insert(text, line);
    }
    return *it;
}

void DataSetGridDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QStyle *style = opt.widget ? opt.widget->style() : QApplication::style();
    if (!index.data(Qt::BackgroundRole).isValid()) {
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
        return;
    }
    opt.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    painter->save();
    painter->fillRect(opt.rect, opt.backgroundBrush);
    // The text where the style would put it, cut at the cell's edge as the grids of the forms cut it.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, opt.widget) + 1;
    const QRect area =
        style->subElementRect(QStyle::SE_ItemViewItemText, &opt, opt.widget).adjusted(margin, 0, -margin, 0);
    const QStaticText &text = laidOut(opt.text, opt.font);
    const QSizeF size = text.size();
    qreal x = area.left();
    if (opt.displayAlignment & Qt::AlignRight)
        x = area.right() + 1 - size.width();
    else if (opt.displayAlignment & Qt::AlignHCenter)
        x = area.left() + (area.width() - size.width()) / 2;
    const qreal y = area.top() + (area.height() - size.height()) / 2;
    painter->setFont(opt.font);
    painter->setPen(opt.palette.color(QPalette::Text));
    painter->setClipRect(opt.rect, Qt::IntersectClip);
    painter->drawStaticText(QPointF(x, y), text);
    painter->restore();
}
