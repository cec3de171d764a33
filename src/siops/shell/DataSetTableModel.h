#pragma once

#include <QAbstractTableModel>
#include <QStringList>

#include "dataset/DataSetListener.h"

class ClientDataSet;

// A grid's view of a client dataset: the named columns of its rows in the
// dataset's current order (filter and index applied). Selecting a row in the
// grid moves the dataset's cursor there; the model follows the dataset's
// changes unless its controls are disabled.
class DataSetTableModel : public QAbstractTableModel, public DataSetListener
{
    Q_OBJECT

public:
    struct Column
    {
        QString field;
        QString title;
    };

    DataSetTableModel(ClientDataSet &dataSet, QList<Column> columns, QObject *parent = nullptr);
    ~DataSetTableModel() override;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Moves the dataset's cursor to the row (0-based, in the current order).
    void moveTo(int row);
    ClientDataSet &dataSet() const { return m_dataSet; }

    void dataSetChanged() override;
    void recordChanged(int position) override;

private:
    int fieldIndex(int column) const;

    ClientDataSet &m_dataSet;
    QList<Column> m_columns;
};
