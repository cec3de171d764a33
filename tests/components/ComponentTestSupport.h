#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QStringList>

class QWidget;

// What a widget paints, as the screen would show it.
QImage shotOf(QWidget &widget);

// One row of a picture between x0 (inclusive) and x1 (exclusive) as text:
// '#' for the given colour, '.' for anything else, so a failed check shows
// where the boxes or the bar go wrong.
QString rowPattern(const QImage &image, int y, int x0, int x1, const QColor &marked);

// Every row of a picture between y0 (inclusive) and y1 (exclusive), as rowPattern gives them.
QStringList rowsOf(const QImage &image, int y0, int y1, const QColor &marked);

// The colour a 256-band gradient over length rows (or columns) shows on its
// first one: the last of the bands that begin there.
QColor firstBandOf(const QColor &from, const QColor &to, int length);

// The paper painters are tried on: a colour no painter uses.
inline const QColor kPaper(255, 0, 255);

// A picture of the given size on the paper, drawn by draw(QPainter &).
template <typename Draw>
QImage drawnOnPaper(int width, int height, Draw draw)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(kPaper);
    QPainter painter(&image);
    draw(painter);
    painter.end();
    return image;
}
