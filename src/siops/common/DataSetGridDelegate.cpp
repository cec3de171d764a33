#include "siops/common/DataSetGridDelegate.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>

namespace {
// Enough for the texts of several pages; past it the kept texts start again.
constexpr qsizetype kKeptTexts = 4000;
// The forms' grids put a cell's text this far in from its left edge (from its
// right edge in a right-aligned column) and let it run to the other edge.
constexpr int kTextInset = 2;
}

DataSetGridDelegate::DataSetGridDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{}

const QStaticText &DataSetGridDelegate::laidOut(const QString &text, const QFont &font, int width) const
{
    LaidOut &kept = m_laidOut[font.bold() ? 1 : 0];
    if (kept.font != font || kept.texts.size() > kKeptTexts) {
        kept.font = font;
        kept.texts.clear();
    }
    const std::pair key(text, width);
    auto it = kept.texts.find(key);
    if (it == kept.texts.end()) {
        QStaticText line(QFontMetrics(font).elidedText(text, Qt::ElideRight, width));
        line.setTextFormat(Qt::PlainText);
        line.prepare(QTransform(), font);
        it = kept.texts.insert(key, line);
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
    const bool rightAligned = opt.displayAlignment & Qt::AlignRight;
    const QRect area = opt.rect.adjusted(rightAligned ? 0 : kTextInset, 0, rightAligned ? -kTextInset : 0, 0);
    const QStaticText &text = laidOut(opt.text, opt.font, area.width());
    const QSizeF size = text.size();
    const qreal x = rightAligned ? area.right() + 1 - size.width() : area.left();
    const qreal y = area.top() + (area.height() - size.height()) / 2;
    painter->setFont(opt.font);
    painter->setPen(opt.palette.color(QPalette::Text));
    painter->setClipRect(opt.rect, Qt::IntersectClip);
    painter->drawStaticText(QPointF(x, y), text);
    painter->restore();
}
