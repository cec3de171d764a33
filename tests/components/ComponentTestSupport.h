#pragma once

#include <QColor>
#include <QImage>
#include <QString>

class QWidget;

// What a widget paints, as the screen would show it.
QImage shotOf(QWidget &widget);

// One row of a picture between x0 (inclusive) and x1 (exclusive) as text:
// '#' for the given colour, '.' for anything else, so a failed check shows
// where the boxes or the bar go wrong.
QString rowPattern(const QImage &image, int y, int x0, int x1, const QColor &marked);
