#pragma once

#include <QFont>
#include <QHash>
#include <QStaticText>
#include <QStyledItemDelegate>

#include <utility>

// Paints the cells of a DataSetGrid from the model's roles. A cell whose model
// gives it a background is painted in that background and text colour, the
// current row included: the cell style stands in for the selection look. A
// text wider than its cell ends in an ellipsis, so a code is never shown with
// a digit cut off. The texts of such cells are laid out once for each width
// and kept, so a page repaints without laying them out again.
class DataSetGridDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit DataSetGridDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    // The text as shown in width pixels, laid out.
    const QStaticText &laidOut(const QString &text, const QFont &font, int width) const;

    // The texts laid out in a regular and in a bold font, by text and width.
    struct LaidOut
    {
        QFont font;
        QHash<std::pair<QString, int>, QStaticText> texts;
    };
    mutable LaidOut m_laidOut[2];
};
