/*
 * Exposes a ClientDataSet to Qt views as a flat table of named columns, with every value shown as
 * text. The model stays registered as the dataset's listener for its whole life. It resets
 * entirely when the dataset reports a general change and repaints a single row on a record change.
 * Rows come from RecordCount and are empty while the dataset is closed.
 */
#include "siops/shell/DataSetTableModel.h"

#include "dataset/ClientDataSet.h"
#include "dataset/Field.h"

DataSetTableModel::DataSetTableModel(ClientDataSet &dataSet, QList<Column> columns, QObject *parent)
    : QAbstractTableModel(parent)
    , m_dataSet(dataSet)
    , m_columns(std::move(columns))
{
    m_dataSet.addListener(this);
}

DataSetTableModel::~DataSetTableModel()
{
    m_dataSet.removeListener(this);
}

int DataSetTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() || !m_dataSet.Active() ? 0 : m_dataSet.RecordCount();
}

int DataSetTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

// Looks the column's field up by name on every call and returns its position, or -1 when the
// dataset has no such field, which leaves the cell empty.
int DataSetTableModel::fieldIndex(int column) const
{
    Field *field = m_dataSet.FindField(m_columns.at(column).field);
    if (!field)
        return -1;
    for (int i = 0; i < m_dataSet.FieldCount(); ++i)
        if (&m_dataSet.Fields(i) == field)
            return i;
    return -1;
}

QVariant DataSetTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const int field = fieldIndex(index.column());
    if (field < 0)
        return {};
    const QVariant value = m_dataSet.valueAt(index.row(), field);
    return value.isNull() ? QVariant(QString()) : QVariant(value.toString());
}

QVariant DataSetTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < m_columns.size())
        return m_columns.at(section).title;
    return QAbstractTableModel::headerData(section, orientation, role);
}

void DataSetTableModel::moveTo(int row)
{
    // RecNo counts from 1, so grid row 0 is record 1; a closed dataset is left alone.
    if (m_dataSet.Active())
        m_dataSet.setRecNo(row + 1);
}

void DataSetTableModel::dataSetChanged()
{
    beginResetModel();
    endResetModel();
}

void DataSetTableModel::recordChanged(int position)
{
    emit dataChanged(index(position, 0), index(position, columnCount() - 1));
}
