#pragma once

#include <QHeaderView>

#include "components/Appearance.h"

// The titles and the row indicator of a DataSetGrid, painted by the grid
// itself (the skin leaves the grid alone): titles in their text colour on a
// vertical gradient, the title under the mouse in the light colour; the
// indicator column in the fixed colour, with an arrow at the current record.
class DataSetGridHeader : public QHeaderView
{
    Q_OBJECT

public:
    struct Look
    {
        TColor top = Appearance::gridTitleTop;
        TColor bottom = Appearance::gridTitleBottom;
        TColor text = Appearance::gridTitleText;
        TColor fixed = Appearance::gridFixed;
    };

    explicit DataSetGridHeader(Qt::Orientation orientation, QWidget *parent = nullptr);

    const Look &look() const { return m_look; }
    void setLook(const Look &look);
    // The title under the mouse; -1 for none.
    int hotSection() const { return m_hot; }

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void paintTitle(QPainter *painter, const QRect &rect, int logicalIndex) const;
    void paintIndicator(QPainter *painter, const QRect &rect, int logicalIndex) const;
    void setHotSection(int section);

    Look m_look;
    int m_hot = -1;
};
