#pragma once

#include <QFont>
#include <QHash>
#include <QStaticText>
#include <QStyledItemDelegate>

// Paints the cells of a DataSetGrid from the model's roles. A cell whose model
// gives it a background is painted in that background and text colour, the
// current row included: the cell style stands in for the selection look; its
// text is cut at the cell's edge. The texts of such cells are laid out once
// and kept, so a page repaints without laying them out again.
class DataSetGridDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit DataSetGridDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    const QStaticText &laidOut(const QString &text, const QFont &font) const;

    // The texts laid out in a regular and in a bold font.
    struct LaidOut
    {
        QFont font;
        QHash<QString, QStaticText> texts;
    };
    mutable LaidOut m_laidOut[2];
};
