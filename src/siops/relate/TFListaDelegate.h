#pragma once

#include <QColor>
#include <QStyledItemDelegate>

// Paints the cells of the code picker's grid: rows striped by record number,
// title rows (marker empty or "N") in their own colour, and the selected row
// highlighted, in bold when it is a title. The marker column is LINHA, or
// CHAVE in an older list.
class TFListaDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    struct CellStyle
    {
        QColor background;
        QColor text;
        bool bold = false;
    };

    explicit TFListaDelegate(QObject *parent = nullptr);

    void setMarkerField(const QString &fieldName) { m_markerField = fieldName; }

    // recNo is 1-based, in the order the grid shows.
    static CellStyle cellStyle(int recNo, const QString &marker, bool selected);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    QString m_markerField = QStringLiteral("LINHA");
};
