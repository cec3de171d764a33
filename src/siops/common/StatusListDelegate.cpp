#include "siops/common/StatusListDelegate.h"

#include <QApplication>
#include <QFontMetrics>
#include <QStyle>

namespace {

constexpr int kHeadShare = 10; // the start keeps a tenth of the width

// The longest start of text that fits in width pixels, with the ellipsis after it.
QString head(const QString &text, const QFontMetrics &metrics, int width)
{
    const QString ellipsis(QChar(0x2026));
    qsizetype kept = 0;
    while (kept < text.size() && metrics.horizontalAdvance(text.left(kept + 1)) <= width)
        ++kept;
    return text.left(kept) + ellipsis;
}

} // namespace

QString StatusListDelegate::elide(const QString &text, const QFontMetrics &metrics, int width)
{
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    const QString start = head(text, metrics, width / kHeadShare);
    const QString rest = text.mid(start.size() - 1);
    // Measured whole, so that the joined text fits however its letters pair.
    qsizetype kept = 0;
    while (kept < rest.size() && metrics.horizontalAdvance(start + rest.right(kept + 1)) <= width)
        ++kept;
    return start + rest.right(kept);
}

void StatusListDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (!option->features.testFlag(QStyleOptionViewItem::HasDisplay) || option->rect.width() <= 0)
        return;
    const QWidget *widget = option->widget;
    const QStyle *style = widget ? widget->style() : QApplication::style();
    // The style keeps this margin on each side of an item's text.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const int width = style->subElementRect(QStyle::SE_ItemViewItemText, option, widget).width() - 2 * margin;
    if (width > 0)
        option->text = elide(option->text, option->fontMetrics, width);
}
