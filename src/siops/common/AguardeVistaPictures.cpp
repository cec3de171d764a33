/*
 * Paints the two wait-window pictures into new pixmaps with QPainter: a background band sized to
 * order and a square clock icon. Both are drawn from scratch on every call, with antialiasing, and
 * nothing is cached.
 */
#include "siops/common/AguardeVistaPictures.h"

#include <cmath>

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

QPixmap AguardeVistaPictures::background(const QSize &size)
{
    QPixmap pixmap(size);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);

    // The stops at 0.5 and 0.51 give a sharp colour step across the middle of the band rather than
    // a smooth blend.
    QLinearGradient band(0, 0, 0, size.height());
    band.setColorAt(0.0, QColor(0xB8, 0xE6, 0xB0));
    band.setColorAt(0.5, QColor(0x6C, 0xC0, 0x62));
    band.setColorAt(0.51, QColor(0x4E, 0xA8, 0x45));
    band.setColorAt(1.0, QColor(0x8C, 0xD4, 0x82));
    // The gradient covers the whole pixmap, so the pixmap needs no fill first.
    painter.fillRect(pixmap.rect(), band);

    // The gloss: a pale sheen over the upper half, fading downwards.
    QLinearGradient gloss(0, 0, 0, size.height() / 2.0);
    gloss.setColorAt(0.0, QColor(255, 255, 255, 150));
    gloss.setColorAt(1.0, QColor(255, 255, 255, 20));
    painter.fillRect(QRectF(0, 0, size.width(), size.height() / 2.0), gloss);

    painter.setPen(QColor(0x3A, 0x80, 0x34));
    // Shrinking by one pixel keeps the right and bottom border lines inside the pixmap.
    painter.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
    return pixmap;
}

QPixmap AguardeVistaPictures::clock(int side)
{
    QPixmap pixmap(side, side);
    // Everything outside the drawn shapes stays transparent.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(side / 2.0, side / 2.0);
    // After this, the drawing is done on a 96-unit square centred on the origin: with a side of
    // 48, one unit is half a pixel.
    painter.scale(side / 96.0, side / 96.0);

    // The blue arrow running round the face, three quarters of a turn.
    QPen arrowPen(QColor(0x1E, 0x5A, 0xC8), 7, Qt::SolidLine, Qt::RoundCap);
    painter.setPen(arrowPen);
    painter.setBrush(Qt::NoBrush);
    const QRectF arrowRing(-40, -40, 80, 80);
    // QPainter arc angles are in sixteenths of a degree, counted anticlockwise. The arc starts at
    // 100° and sweeps 290° to end at 390°, which is 30°.
    painter.drawArc(arrowRing, 100 * 16, 290 * 16);
    const double tipAngle = (100.0 + 290.0) * M_PI / 180.0;
    // The tip is the arc's end at 30°: x = 40·cos30° ≈ 34.6 and y = −40·sin30° = −20. The sine is
    // negated because y grows downwards.
    const QPointF tip(40 * std::cos(tipAngle), -40 * std::sin(tipAngle));
    QPainterPath head;
    head.moveTo(tip + QPointF(-9, -4));
    head.lineTo(tip + QPointF(9, -4));
    head.lineTo(tip + QPointF(0, 9));
    head.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x1E, 0x5A, 0xC8));
    painter.drawPath(head);

    // The face, its hour marks and hands.
    QRadialGradient face(QPointF(-8, -8), 34);
    face.setColorAt(0.0, Qt::white);
    face.setColorAt(1.0, QColor(0xDD, 0xE4, 0xEE));
    painter.setBrush(face);
    painter.setPen(QPen(QColor(0x50, 0x5A, 0x6A), 3));
    painter.drawEllipse(QPointF(0, 0), 30, 30);
    painter.setPen(QPen(QColor(0x30, 0x30, 0x30), 2));
    // Twelve marks, each 30° round from the last. Every third one is longer, running from −25 to
    // −20 instead of −22. After the twelve turns the painter is back at its starting angle for the
    // hands.
    for (int hour = 0; hour < 12; ++hour) {
        painter.drawLine(QPointF(0, -25), QPointF(0, hour % 3 == 0 ? -20 : -22));
        painter.rotate(30);
    }
    painter.setPen(QPen(Qt::black, 3, Qt::SolidLine, Qt::RoundCap));
    // Both hands start at the centre: one runs 17 units straight up, the other to (12, 5).
    painter.drawLine(QPointF(0, 0), QPointF(0, -17));
    painter.drawLine(QPointF(0, 0), QPointF(12, 5));
    return pixmap;
}
