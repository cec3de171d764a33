#pragma once

#include <vector>

#include <QAbstractTableModel>
#include <QString>

#include "dataset/DataSetListener.h"

class ClientDataSet;

// A read-only table model over a client dataset, for the grids: one column per
// configured field, one row per record in the dataset's current order (filter
// and index applied). It follows the dataset, and the view's current row and
// the dataset's current record are kept together through currentRowChanged()
// and moveCursorTo(). The vertical header marks the current record.
//
//     DataSetGridModel model(cds, {{"CODIGO", "Código"}, {"DESCRICAO", "Descrição"}});
//     view->setModel(&model);
//     connect(&model, &DataSetGridModel::currentRowChanged, ...);      // dataset -> view
//     model.moveCursorTo(view->currentIndex().row());                  // view -> dataset
class DataSetGridModel : public QAbstractTableModel, public DataSetListener
{
    Q_OBJECT

public:
    struct Column
    {
        QString fieldName;
        QString title;
    };

    DataSetGridModel(ClientDataSet &dataSet, std::vector<Column> columns, QObject *parent = nullptr);
    ~DataSetGridModel() override;

    ClientDataSet &dataSet() const { return m_dataSet; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // A field of the record shown in a row, shown in a column or not; null when
    // the dataset has no such field.
    QVariant fieldValue(int row, const QString &fieldName) const;

    // The row of the dataset's current record; -1 when there is none.
    int currentRow() const;
    // Makes the record shown in row the dataset's current record.
    void moveCursorTo(int row);

signals:
    void currentRowChanged(int row);

private:
    void dataSetChanged() override;
    void recordChanged(int position) override;
    void cursorMoved(int position) override;
    void resolveFields();

    ClientDataSet &m_dataSet;
    std::vector<Column> m_columns;
    std::vector<int> m_fieldOf; // field index of each column, -1 when missing
    int m_shownCurrent = -1;
    bool m_moving = false;
};
