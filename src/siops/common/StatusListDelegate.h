#pragma once

#include <QFont>
#include <QHash>
#include <QStyledItemDelegate>

class QFontMetricsF;

// Draws the rows of a generation status list. A file name wider than its
// column loses a part near its start, where every expense file reads the same
// ("Previsão e Execução das Despesas Orçamentárias_..."), and keeps its end,
// where the fund source and the sub-function tell the files apart.
//
// The name is cut here, to the rectangle the style draws an item's text in,
// and the style is told not to cut it again. A list repaints its rows at every
// step of a run, so each name is cut once for each font and width and kept.
class StatusListDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The text as it fits in width pixels: whole when it fits; otherwise its
    // first tenth of the width, an ellipsis, and as much of its end as fits.
    static QString elide(const QString &text, const QFontMetricsF &metrics, qreal width);

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    struct Fitting
    {
        QString text;
        QFont font;
        int width;

        bool operator==(const Fitting &) const = default;
        friend size_t qHash(const Fitting &key, size_t seed = 0)
        {
            return qHashMulti(seed, key.text, key.font, key.width);
        }
    };

    QString fitted(const QString &text, const QFont &font, int width) const;

    mutable QHash<Fitting, QString> m_fitted;
};
