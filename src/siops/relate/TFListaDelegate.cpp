/*
 * Paints each grid cell. It reads the row's marker from the DataSetGridModel behind the index,
 * picks the colours with cellStyle(), and then lets the style draw the item with its selection
 * state removed. That way the style's own highlight does not cover the chosen background.
 */
#include "siops/relate/TFListaDelegate.h"

#include <QApplication>
#include <QPainter>

#include "components/ColorFromBGR.h"
#include "siops/common/DataSetGridModel.h"
#include "siops/common/SiopsRowKind.h"

namespace {

// Row colours as TColor values, converted with ColorFromBGR before use.
constexpr TColor kOddRow = 0xC5DADA;
constexpr TColor kEvenRow = 0xF7F9F9;
constexpr TColor kTitleRow = 0xB5B56A;
constexpr TColor kSelectedRow = 0x6CB6FF;

}

TFListaDelegate::TFListaDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

TFListaDelegate::CellStyle TFListaDelegate::cellStyle(int recNo, const QString &marker, bool selected)
{
    CellStyle style;
    style.text = Qt::black;
    // Record 1 is odd and gets kOddRow, record 2 gets kEvenRow. The title colour and then the
    // selected colour override the stripe, in that order.
    style.background = ColorFromBGR(recNo % 2 != 0 ? kOddRow : kEvenRow);
    const bool title = SiopsRowKind::paintedAsTitle(marker);
    if (title)
        style.background = ColorFromBGR(kTitleRow);
    if (selected) {
        style.background = ColorFromBGR(kSelectedRow);
        style.bold = title;
    }
    return style;
}

void TFListaDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const auto *model = qobject_cast<const DataSetGridModel *>(index.model());
    // With any other model type the marker is empty.
    const QString marker = model ? model->fieldValue(index.row(), m_markerField).toString() : QString();
    // A cell that only has focus is highlighted as if selected.
    const bool selected = option.state & (QStyle::State_Selected | QStyle::State_HasFocus);
    // row() counts from 0 and recNo from 1, so row 0 is record 1.
    const CellStyle style = cellStyle(index.row() + 1, marker, selected);

    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    // Clearing these flags stops the style from drawing its own selection and focus over the
    // background chosen here.
    opt.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    opt.backgroundBrush = style.background;
    opt.palette.setColor(QPalette::Text, style.text);
    opt.font.setBold(style.bold);

    painter->save();
    // The whole cell rectangle is filled with the chosen colour before the style draws the item on
    // top.
    painter->fillRect(opt.rect, style.background);
    const QStyle *widgetStyle = opt.widget ? opt.widget->style() : QApplication::style();
    widgetStyle->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
    painter->restore();
}
