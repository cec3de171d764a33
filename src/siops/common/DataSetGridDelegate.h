#pragma once

#include <QStyledItemDelegate>

// Paints the cells of a DataSetGrid from the model's roles. A cell whose model
// gives it a background is painted in that background and text colour, the
// current row included: the cell style stands in for the selection look; its
// text is cut at the cell's edge.
class DataSetGridDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit DataSetGridDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
