#include "siops/common/StatusListDelegate.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QStyle>

namespace {

constexpr int kHeadShare = 10;          // the start keeps a tenth of the width
constexpr qsizetype kFittedKept = 4096; // names kept; a run has under a hundred, a resized column adds more

// The largest count from 0 to most for which fits holds, fits(0) taken as true:
// a binary search, a few measurements however long the text.
template <typename Fits>
qsizetype mostThatFit(qsizetype most, const Fits &fits)
{
    qsizetype low = 0;
    while (low < most) {
        const qsizetype middle = low + (most - low + 1) / 2;
        if (fits(middle))
            low = middle;
        else
            most = middle - 1;
    }
    return low;
}

} // namespace

QString StatusListDelegate::elide(const QString &text, const QFontMetricsF &metrics, qreal width)
{
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    const qreal headWidth = width / kHeadShare;
    const qsizetype head = mostThatFit(
        text.size(), [&](qsizetype count) { return metrics.horizontalAdvance(text.left(count)) <= headWidth; });
    const QString start = text.left(head) + QChar(0x2026);
    const QString rest = text.mid(head);
    // Measured whole, so that the joined text fits however its letters pair.
    const qsizetype end = mostThatFit(
        rest.size(), [&](qsizetype count) { return metrics.horizontalAdvance(start + rest.right(count)) <= width; });
    return start + rest.right(end);
}

QString StatusListDelegate::fitted(const QString &text, const QFont &font, int width) const
{
    const Fitting key{text, font, width};
    if (const auto found = m_fitted.constFind(key); found != m_fitted.cend())
        return *found;
    if (m_fitted.size() >= kFittedKept)
        m_fitted.clear();
    // The style lays an item's text out at this font's fractional widths, and so it is measured here.
    return *m_fitted.insert(key, elide(text, QFontMetricsF(font), width));
}

void StatusListDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // A second cut, at the right, would take the sub-function away.
    option->textElideMode = Qt::ElideNone;
    if (!option->features.testFlag(QStyleOptionViewItem::HasDisplay) || option->rect.width() <= 0)
        return;
    const QWidget *widget = option->widget;
    const QStyle *style = widget ? widget->style() : QApplication::style();
    // The style keeps this margin on each side of an item's text.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const int width = style->subElementRect(QStyle::SE_ItemViewItemText, option, widget).width() - 2 * margin;
    if (width > 0)
        option->text = fitted(option->text, option->font, width);
}
