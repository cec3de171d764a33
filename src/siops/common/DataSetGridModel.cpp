/*
 * Shows a client dataset as a read-only table. Each row is a record at its position in the
 * dataset, and each column is a configured field resolved to a field index. Cell text comes from
 * the dataset value, turned into text by the field's type. As a listener, the model resets on a
 * whole-dataset change, refreshes one row on a record change and moves the header mark on a cursor
 * move. moveCursorTo works the other way: it sets the dataset's record number and drops the
 * notification of its own move.
 */
#include "siops/common/DataSetGridModel.h"

#include "dataset/ClientDataSet.h"
#include "dataset/FieldValue.h"

DataSetGridModel::DataSetGridModel(ClientDataSet &dataSet, std::vector<Column> columns, QObject *parent)
    : QAbstractTableModel(parent)
    , m_dataSet(dataSet)
    , m_columns(std::move(columns))
{
    resolveFields();
    // The current row is read before the model registers as a listener, so the header mark is
    // right from the first paint.
    m_shownCurrent = currentRow();
    m_dataSet.addListener(this);
}

DataSetGridModel::~DataSetGridModel()
{
    m_dataSet.removeListener(this);
}

void DataSetGridModel::resolveFields()
{
    m_fieldOf.clear();
    for (const Column &column : m_columns) {
        // An inactive dataset maps every column to -1, which shows empty cells. The mapping is
        // rebuilt on each reset, so a reopened dataset with other fields is picked up.
        const Field *field = m_dataSet.Active() ? m_dataSet.FindField(column.fieldName) : nullptr;
        m_fieldOf.push_back(field ? field->Index() : -1);
    }
}

int DataSetGridModel::rowCount(const QModelIndex &parent) const
{
    // An inactive dataset shows no rows, whatever its record count.
    return parent.isValid() || !m_dataSet.Active() ? 0 : m_dataSet.RecordCount();
}

int DataSetGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QVariant DataSetGridModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount())
        return {};
    const int field = m_fieldOf.at(index.column());
    if (field < 0)
        return {};
    const QVariant value = m_dataSet.valueAt(index.row(), field);
    return FieldValue::toText(value, m_dataSet.Fields(field).DataType());
}

QVariant DataSetGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return section >= 0 && section < columnCount() ? m_columns[section].title : QVariant();
    // Only the shown current row gets a non-empty mark; the header painter draws its arrow for any
    // non-empty text.
    return section == m_shownCurrent ? QStringLiteral("\u25B6") : QString();
}

Qt::ItemFlags DataSetGridModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

QVariant DataSetGridModel::fieldValue(int row, const QString &fieldName) const
{
    if (row < 0 || row >= rowCount())
        return {};
    const Field *field = m_dataSet.FindField(fieldName);
    return field ? m_dataSet.valueAt(row, field->Index()) : QVariant();
}

int DataSetGridModel::currentRow() const
{
    // Rows are 0-based and record numbers 1-based: RecNo 1 is row 0, and an empty dataset gives
    // -1.
    return m_dataSet.Active() && !m_dataSet.IsEmpty() ? m_dataSet.RecNo() - 1 : -1;
}

void DataSetGridModel::moveCursorTo(int row)
{
    // Out-of-range rows and the row already current are ignored, so clicking the current row again
    // leaves the dataset alone.
    if (row < 0 || row >= rowCount() || row == currentRow())
        return;
    // While the flag is set, any cursorMoved the dataset sends during setRecNo is dropped. On an
    // exception the flag is cleared before rethrowing, so later moves are still heard.
    m_moving = true;
    try {
        m_dataSet.setRecNo(row + 1);
    } catch (...) {
        m_moving = false;
        throw;
    }
    m_moving = false;
    // The model then reports its own move once, with the row the dataset actually reached.
    cursorMoved(currentRow());
}

void DataSetGridModel::dataSetChanged()
{
    beginResetModel();
    resolveFields();
    m_shownCurrent = currentRow();
    endResetModel();
    // A reset may change the current row, so the view is told it afterwards.
    emit currentRowChanged(m_shownCurrent);
}

void DataSetGridModel::recordChanged(int position)
{
    if (position >= 0 && position < rowCount())
        emit dataChanged(index(position, 0), index(position, columnCount() - 1));
}

void DataSetGridModel::cursorMoved(int position)
{
    if (m_moving)
        return;
    const int previous = m_shownCurrent;
    m_shownCurrent = position;
    // The old and new rows each have their header refreshed, but only when they lie within the
    // present row count.
    if (previous >= 0 && previous < rowCount())
        emit headerDataChanged(Qt::Vertical, previous, previous);
    if (position >= 0 && position < rowCount())
        emit headerDataChanged(Qt::Vertical, position, position);
    emit currentRowChanged(position);
}
