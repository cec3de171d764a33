#pragma once

#include <QStyledItemDelegate>

class QFontMetrics;

// Draws the rows of a generation status list. A file name wider than its
// column loses a part near its start, where every expense file reads the same
// ("Previsão e Execução das Despesas Orçamentárias_..."), and keeps its end,
// where the fund source and the sub-function tell the files apart.
class StatusListDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The text as it fits in width pixels: whole when it fits; otherwise its
    // first tenth of the width, an ellipsis, and as much of its end as fits.
    static QString elide(const QString &text, const QFontMetrics &metrics, int width);

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};
