/*
 * Shows a client dataset as a read-only table, with one row per record and one column per
 * configured field. On top of the text, it answers alignment, background, text colour and font
 * from the columns and from an optional cell styler. The styler is given a Cell, which can read
 * any field of its row through fieldValue. It is told whether the row is the one the header marks
 * as current, so the current row can be drawn as selected. As a dataset listener, the model
 * resets, refreshes rows and moves the current mark. moveCursorTo sets the dataset's record and
 * drops the echo of that move. Between beginPaint and endPaint, styleOf keeps the last cell's
 * style, so the view's several role queries for one cell run the styler once.
 */
#include "siops/common/DataSetTableModel.h"

#include <QFont>
#include <QScopedValueRollback>

#include "dataset/ClientDataSet.h"
#include "dataset/FieldValue.h"

DataSetTableModel::Cell::Cell(const DataSetTableModel &model, int row, int column, bool selected)
    : m_model(model)
    , m_row(row)
    , m_column(column)
    , m_selected(selected)
{}

const QString &DataSetTableModel::Cell::fieldName() const
{
    // column() uses at(), so an out-of-range column index throws.
    return m_model.column(m_column).fieldName;
}

QVariant DataSetTableModel::Cell::value(const QString &fieldName) const
{
    // The read goes through the model, so the cell gets its own row's value even for a field that
    // no column shows.
    return m_model.fieldValue(m_row, fieldName);
}

DataSetTableModel::DataSetTableModel(ClientDataSet &dataSet, std::vector<Column> columns, QObject *parent)
    : QAbstractTableModel(parent)
    , m_dataSet(dataSet)
    , m_columns(std::move(columns))
{
    resolveFields();
    m_shownCurrent = currentRow();
    // m_plainFont stays a default font. Only the bold flag tells the two fonts of the font role
    // apart.
    m_boldFont.setBold(true);
    m_dataSet.addListener(this);
}

DataSetTableModel::~DataSetTableModel()
{
    m_dataSet.removeListener(this);
}

void DataSetTableModel::setCellStyler(CellStyler styler)
{
    m_styler = std::move(styler);
    // A new styler may change the background, text colour and font of every cell, so all cells are
    // asked to repaint. With no rows nothing is signalled.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void DataSetTableModel::resolveFields()
{
    m_fieldOf.clear();
    for (const Column &column : m_columns) {
        const Field *field = m_dataSet.Active() ? m_dataSet.FindField(column.fieldName) : nullptr;
        m_fieldOf.push_back(field ? field->Index() : -1);
    }
}

int DataSetTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() || !m_dataSet.Active() ? 0 : m_dataSet.RecordCount();
}

int DataSetTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

DataSetTableModel::CellStyle DataSetTableModel::styleOf(const QModelIndex &index) const
{
    if (!m_styler)
        return {};
    // While painting, a repeat query for the same index gets the kept style. For example, cell
    // (3,1) asked for BackgroundRole runs the styler and keeps the result; its ForegroundRole and
    // FontRole then reuse it; cell (3,2) runs the styler again.
    if (m_painting && index == m_styledIndex)
        return m_style;
    // The selected flag comes from m_shownCurrent, the row the header marks, not from the view's
    // selection.
    CellStyle style = m_styler(Cell(*this, index.row(), index.column(), index.row() == m_shownCurrent));
    if (m_painting) {
        m_styledIndex = index;
        m_style = style;
    }
    return style;
}

void DataSetTableModel::beginPaint()
{
    m_painting = true;
    // Each paint pass starts with no kept cell, so a style from an earlier pass, made before the
    // data may have changed, is never reused.
    m_styledIndex = QModelIndex();
}

void DataSetTableModel::endPaint()
{
    m_painting = false;
    m_styledIndex = QModelIndex();
}

QVariant DataSetTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    switch (role) {
    case Qt::DisplayRole: {
        const int field = m_fieldOf.at(index.column());
        if (field < 0)
            return {};
        const QVariant value = m_dataSet.valueAt(index.row(), field);
        const Column &column = m_columns[index.column()];
        // A column's format is used only for a non-null value; a null value falls back to the
        // dataset's text for the field type.
        if (column.format && value.isValid())
            return column.format(value);
        return FieldValue::toText(value, m_dataSet.Fields(field).DataType());
    }
    case Qt::TextAlignmentRole: {
        const Qt::Alignment alignment = m_columns[index.column()].alignment;
        // Vertical centring is added to any configured alignment. With no alignment, the role is
        // left to the view.
        return alignment ? QVariant((alignment | Qt::AlignVCenter).toInt()) : QVariant();
    }
    case Qt::BackgroundRole: {
        const QColor colour = styleOf(index).background;
        return colour.isValid() ? QVariant(colour) : QVariant();
    }
    case Qt::ForegroundRole: {
        const QColor colour = styleOf(index).text;
        return colour.isValid() ? QVariant(colour) : QVariant();
    }
    case Qt::FontRole: {
        // Without a styler the font role is left to the view. With one, every cell gets either the
        // bold or the plain font.
        if (!m_styler)
            return {};
        // Only the weight: the rest of the font is the view's.
        return styleOf(index).bold ? m_boldFont : m_plainFont;
    }
    default:
        return {};
    }
}

QVariant DataSetTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return section >= 0 && section < columnCount() ? m_columns[section].title : QVariant();
    return section == m_shownCurrent ? QStringLiteral("\u25B6") : QString();
}

Qt::ItemFlags DataSetTableModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

QVariant DataSetTableModel::fieldValue(int row, const QString &fieldName) const
{
    if (row < 0 || row >= rowCount())
        return {};
    const Field *field = m_dataSet.FindField(fieldName);
    return field ? m_dataSet.valueAt(row, field->Index()) : QVariant();
}

int DataSetTableModel::currentRow() const
{
    return m_dataSet.Active() && !m_dataSet.IsEmpty() ? m_dataSet.RecNo() - 1 : -1;
}

void DataSetTableModel::moveCursorTo(int row)
{
    // Out-of-range rows and the row already current are ignored, so the dataset is not moved for
    // them.
    if (row < 0 || row >= rowCount() || row == currentRow())
        return;
    {
        // The rollback restores m_moving at the end of the block, on return or on an exception.
        // Notifications the dataset sends during setRecNo are dropped, but later ones are not.
        const QScopedValueRollback moving(m_moving, true);
        m_dataSet.setRecNo(row + 1);
    }
    // The move is then reported once, with the row the dataset actually reached, as any other
    // cursor move would be.
    cursorMoved(currentRow());
}

void DataSetTableModel::dataSetChanged()
{
    beginResetModel();
    resolveFields();
    m_shownCurrent = currentRow();
    endResetModel();
    // A reset may change the current row, so the view is told it afterwards.
    emit currentRowChanged(m_shownCurrent);
}

void DataSetTableModel::recordChanged(int position)
{
    // A record change repaints every column of its row.
    rowChanged(position);
}

void DataSetTableModel::rowChanged(int row)
{
    // Rows outside the present count, such as -1 for no current record, are ignored.
    if (row >= 0 && row < rowCount())
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void DataSetTableModel::cursorMoved(int position)
{
    if (m_moving)
        return;
    const int previous = m_shownCurrent;
    m_shownCurrent = position;
    if (previous >= 0 && previous < rowCount())
        emit headerDataChanged(Qt::Vertical, previous, previous);
    if (position >= 0 && position < rowCount())
        emit headerDataChanged(Qt::Vertical, position, position);
    // The styler paints the current row as selected.
    if (m_styler && previous != position) {
        rowChanged(previous);
        rowChanged(position);
    }
    emit currentRowChanged(position);
}
