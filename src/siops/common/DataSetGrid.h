#pragma once

#include <memory>
#include <vector>

#include <QTableView>

#include "siops/common/DataSetGridHeader.h"
#include "siops/common/DataSetTableModel.h"

class ClientDataSet;
class DataSetGridDelegate;

// A grid over a client dataset, as the screens place them: read-only cells,
// whole-row selection, titles on a gradient and a row indicator, and the
// grid's current row and the dataset's current record kept together both
// ways. It carries the skip tag from its creation, so the skin and the focus
// highlighter leave it alone (a screen whose grid must be skinned clears it).
//
//     // Declared after the dataset: the grid listens to it and is destroyed first.
//     ClientDataSet cdsDados;
//     std::unique_ptr<DataSetGrid> grid;
//
//     grid = std::make_unique<DataSetGrid>(cdsDados, std::vector<DataSetGrid::Column>{
//         {"CODIGO", "Código", 96}, {"DESCRICAO", "Descrição", 615}}, this);
//     grid->setCellStyler([](const DataSetGrid::Cell &cell) {
//         DataSetGrid::CellStyle style;
//         style.background = cell.recNo() % 2 ? oddColour : evenColour;
//         return style;
//     });
//     connect(grid.get(), &DataSetGrid::titleClicked, this, [&](int, const QString &field) { sortBy(field); });
//
// Keys the screen handles itself (F2, Enter) go through an event filter on the
// grid; actions on "the current row" act on the dataset's current record.
class DataSetGrid : public QTableView
{
    Q_OBJECT

public:
    using Column = DataSetTableModel::Column;
    using Cell = DataSetTableModel::Cell;
    using CellStyle = DataSetTableModel::CellStyle;
    using CellStyler = DataSetTableModel::CellStyler;
    using TitleLook = DataSetGridHeader::Look;

    DataSetGrid(ClientDataSet &dataSet, std::vector<Column> columns, QWidget *parent = nullptr);
    ~DataSetGrid() override;

    ClientDataSet &dataSet() const;
    // How each cell is coloured; without a styler the cells take the palette.
    void setCellStyler(CellStyler styler);
    void setTitleLook(const TitleLook &look);
    void setTitleFont(const QFont &font);
    DataSetGridHeader *titles() const { return m_titles; }

    // A field of the record shown in a row (0-based), shown in a column or not.
    QVariant fieldValue(int row, const QString &fieldName) const;
    // The row of the dataset's current record; -1 when there is none.
    int currentRow() const;

signals:
    // A click on a column's title.
    void titleClicked(int column, const QString &fieldName);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void followDataSet(int row);
    void fitColumns();

    // The model goes before the view's parts that read it; see ~DataSetGrid.
    std::unique_ptr<DataSetTableModel> m_model;
    DataSetGridDelegate *m_delegate;
    DataSetGridHeader *m_titles;
    DataSetGridHeader *m_indicator;
};
