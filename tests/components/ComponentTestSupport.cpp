#include "ComponentTestSupport.h"

#include <QWidget>

QImage shotOf(QWidget &widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QString rowPattern(const QImage &image, int y, int x0, int x1, const QColor &marked)
{
    QString pattern;
    for (int x = x0; x < x1; ++x)
        pattern += image.pixelColor(x, y) == marked ? QLatin1Char('#') : QLatin1Char('.');
    return pattern;
}
