/*
 * Paints the panel as a gradient. CreateGradientPalette fills a 256-entry colour table running
 * from BeginColor to EndColor whenever either colour changes. paintEvent then picks one of four
 * painters by Direction, and each fills one-pixel lines whose colours lineColor takes from that
 * table by the line's position.
 */
#include "components/TEvGradient.h"

#include <algorithm>
#include <cmath>

#include <QPainter>

namespace {

// Rounds to the nearest integer, halves to the even neighbour.
int roundEven(double value)
{
    return int(std::nearbyint(value));
}

} // namespace

TEvGradient::TEvGradient(QWidget *parent)
    : QWidget(parent)
{
    // Each paint covers the whole panel with lines, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(100, 100);
    // The table must exist before the first paint, which reads it through lineColor.
    CreateGradientPalette();
}

void TEvGradient::setBeginColor(TColor value)
{
    if (value == m_beginColor)
        return;
    m_beginColor = value;
    CreateGradientPalette();
    update();
}

void TEvGradient::setEndColor(TColor value)
{
    if (value == m_endColor)
        return;
    m_endColor = value;
    CreateGradientPalette();
    update();
}

void TEvGradient::setDirection(TEvFillDirection value)
{
    if (value == m_direction)
        return;
    m_direction = value;
    // The colour table does not depend on direction, so a repaint alone is enough.
    update();
}

void TEvGradient::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    switch (m_direction) {
    case TEvFillDirection::fdTopToBottom:
        PaintTopToBottom(painter);
        break;
    case TEvFillDirection::fdBottomToTop:
        PaintBottomToTop(painter);
        break;
    case TEvFillDirection::fdLeftToRight:
        PaintLeftToRight(painter);
        break;
    case TEvFillDirection::fdRightToLeft:
        PaintRightToLeft(painter);
        break;
    }
}

void TEvGradient::SplitColor(TColor color, int &red, int &green, int &blue) const
{
    const QColor rgb = ColorFromBGR(color, palette());
    red = rgb.red();
    green = rgb.green();
    blue = rgb.blue();
}

void TEvGradient::CreateGradientPalette()
{
    int rb, gb, bb, re, ge, be;
    SplitColor(m_beginColor, rb, gb, bb);
    SplitColor(m_endColor, re, ge, be);
    // The step is divided in single precision and then kept in double.
    const double dr = double(float(re - rb) / 255.0f);
    const double dg = double(float(ge - gb) / 255.0f);
    const double db = double(float(be - bb) / 255.0f);
    const auto channel = [](int begin, double step, int i) { return std::clamp(roundEven(begin + i * step), 0, 255); };
    for (int i = 0; i < kPaletteEntries; ++i)
        m_palette[std::size_t(i)] = QColor(channel(rb, dr, i), channel(gb, dg, i), channel(bb, db, i));
}

QColor TEvGradient::lineColor(int k, int length) const
{
    return m_palette[std::size_t(roundEven(253.0 / length * k + 1))];
}

// A panel without extent in the gradient's direction has no line to paint.
void TEvGradient::PaintTopToBottom(QPainter &painter) const
{
    const int length = height();
    // k runs up to length inclusive, so length + 1 lines are filled; a zero length skips the loop,
    // which keeps lineColor from dividing by zero.
    for (int k = 0; length > 0 && k <= length; ++k)
        painter.fillRect(QRect(0, k, width(), 1), lineColor(k, length));
}

void TEvGradient::PaintBottomToTop(QPainter &painter) const
{
    const int length = height();
    // Placing line k at length − k mirrors the top-to-bottom painter while using the same colour
    // indices.
    for (int k = 0; length > 0 && k <= length; ++k)
        painter.fillRect(QRect(0, length - k, width(), 1), lineColor(k, length));
}

void TEvGradient::PaintLeftToRight(QPainter &painter) const
{
    const int length = width();
    for (int k = 0; length > 0 && k <= length; ++k)
        painter.fillRect(QRect(k, 0, 1, height()), lineColor(k, length));
}

void TEvGradient::PaintRightToLeft(QPainter &painter) const
{
    const int length = width();
    // Same mirroring along the width: low indices near the right edge, high ones toward the left.
    for (int k = 0; length > 0 && k <= length; ++k)
        painter.fillRect(QRect(length - k, 0, 1, height()), lineColor(k, length));
}
