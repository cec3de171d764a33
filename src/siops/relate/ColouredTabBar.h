#pragma once

#include <QTabBar>

#include "components/ColorFromBGR.h"

// A tab bar whose tabs each have a colour of their own, the current one
// written in bold. It paints itself and carries the skip tag, so the skin
// leaves it alone.
class ColouredTabBar : public QTabBar
{
    Q_OBJECT

public:
    explicit ColouredTabBar(QWidget *parent = nullptr);

    void setTabColour(int index, TColor colour);
    QColor tabColour(int index) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    QSize tabSizeHint(int index) const override;
};
