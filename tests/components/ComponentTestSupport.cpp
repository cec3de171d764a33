/*
 * Helpers that grab what a widget paints, turn rows of a picture into text patterns, and predict
 * the first band of a gradient.
 */
#include "ComponentTestSupport.h"

#include <QWidget>

QImage shotOf(QWidget &widget)
{
    // RGB32 makes every pixel opaque, so pixelColor compares equal to a plain QColor.
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QString rowPattern(const QImage &image, int y, int x0, int x1, const QColor &marked)
{
    QString pattern;
    for (int x = x0; x < x1; ++x)
        pattern += image.pixelColor(x, y) == marked ? QLatin1Char('#') : QLatin1Char('.');
    return pattern;
}

QStringList rowsOf(const QImage &image, int y0, int y1, const QColor &marked)
{
    QStringList lines;
    for (int y = y0; y < y1; ++y)
        lines << rowPattern(image, y, 0, image.width(), marked);
    return lines;
}

QColor firstBandOf(const QColor &from, const QColor &to, int length)
{
    // Length must be positive; with 24, k = 10 and teal's green 128 toward white gives 128 + 10 *
    // 127 / 255 = 132.
    const int k = 254 / length;
    const auto step = [k](int a, int b) { return a + k * (b - a) / 255; };
    return QColor(step(from.red(), to.red()), step(from.green(), to.green()), step(from.blue(), to.blue()));
}
