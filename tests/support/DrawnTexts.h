#pragma once

#include <vector>

#include <QFont>
#include <QPointF>
#include <QString>

class QWidget;

// The texts a widget draws when it paints, each with where it starts and how
// far it reaches, in the widget's coordinates and before any clipping: what a
// painter would have put there had nothing cut it.
//
//     for (const DrawnText &t : DrawnTexts::of(grid->viewport()))
//         EXPECT_LE(t.right(), cell.right() + 1) << t.text.toStdString();
struct DrawnText
{
    QString text;
    QPointF origin; // the start of the baseline
    qreal width = 0;
    QFont font;

    qreal left() const { return origin.x(); }
    qreal right() const { return origin.x() + width; }
};

namespace DrawnTexts {
std::vector<DrawnText> of(QWidget *widget);
}
