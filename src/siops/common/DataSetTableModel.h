#pragma once

#include <functional>
#include <vector>

#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QString>

#include "dataset/DataSetListener.h"

class ClientDataSet;

// A read-only table model over a client dataset: one column per configured
// field, one row per record in the dataset's current order (filter and index
// applied). It follows the dataset and answers the display, background,
// foreground and font roles, the last three from a cell styler when one is
// set. A column may give its own text for a value (an amount as currency)
// and its own alignment. The vertical header marks the current record. DataSetGrid is its view;
// it keeps the view's current row and the dataset's cursor together.
//
// It listens to the dataset until it is destroyed, so it must not outlive it.
class DataSetTableModel : public QAbstractTableModel, public DataSetListener
{
    Q_OBJECT

public:
    struct Column
    {
        QString fieldName;
        QString title;
        int width = -1; // pixels; -1 for the view's default
        // The text of a value that is not null; empty for the dataset's own text.
        std::function<QString(const QVariant &value)> format = {};
        // Empty for the view's default.
        Qt::Alignment alignment = {};
    };

    // The look of one cell; an invalid colour leaves that role to the view.
    struct CellStyle
    {
        QColor background;
        QColor text;
        bool bold = false;
    };

    // A cell being styled: its place, its field, whether its row is the
    // current (selected) one, and the values of its record.
    class Cell
    {
    public:
        Cell(const DataSetTableModel &model, int row, int column, bool selected);

        int row() const { return m_row; }       // 0-based, in the dataset's current order
        int recNo() const { return m_row + 1; } // the record number the forms colour by
        int column() const { return m_column; }
        const QString &fieldName() const;
        bool selected() const { return m_selected; }
        // A field of the cell's record, shown or not; null when there is no such field.
        QVariant value(const QString &fieldName) const;
        QString text(const QString &fieldName) const { return value(fieldName).toString(); }

    private:
        const DataSetTableModel &m_model;
        int m_row;
        int m_column;
        bool m_selected;
    };

    using CellStyler = std::function<CellStyle(const Cell &cell)>;

    DataSetTableModel(ClientDataSet &dataSet, std::vector<Column> columns, QObject *parent = nullptr);
    ~DataSetTableModel() override;

    ClientDataSet &dataSet() const { return m_dataSet; }
    const Column &column(int index) const { return m_columns.at(index); }
    void setCellStyler(CellStyler styler);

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

    // Between these, while its view paints, a cell's style is worked out once
    // rather than once for each role the view asks of the cell.
    void beginPaint();
    void endPaint();

signals:
    // The dataset's current record moved to row (-1: none) on its own.
    void currentRowChanged(int row);

private:
    void dataSetChanged() override;
    void recordChanged(int position) override;
    void cursorMoved(int position) override;
    void resolveFields();
    void rowChanged(int row);
    CellStyle styleOf(const QModelIndex &index) const;

    ClientDataSet &m_dataSet;
    std::vector<Column> m_columns;
    std::vector<int> m_fieldOf; // field index of each column, -1 when missing
    CellStyler m_styler;
    QFont m_plainFont;
    QFont m_boldFont;
    bool m_painting = false;
    mutable QModelIndex m_styledIndex; // the cell of m_style, while painting
    mutable CellStyle m_style;
    int m_shownCurrent = -1;
    bool m_moving = false;
};
