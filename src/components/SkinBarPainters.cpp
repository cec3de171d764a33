/*
 * Paints the larger skinned controls by layering SkinPrimitives calls in a fixed order: fills
 * first, then frames, then details such as separators, grips and arrows. Each painter takes the
 * colour table and its rectangle as arguments, and only PaintStatusBar moves the painter's origin,
 * saving and restoring the painter around its work.
 */
#include "components/SkinBarPainters.h"

#include <QPainter>

#include "components/SkinPrimitives.h"

void PaintStatusBar(QPainter &painter, const SkinColors &colors, const QRect &rect, const StatusBar &bar)
{
    const int w = rect.width();
    const int h = rect.height();
    const int b = bar.borderWidth;
    const QColor c = bar.color;
    painter.save();
    painter.translate(rect.topLeft());
    painter.fillRect(QRect(0, 0, w, h), c);
    // The sides of these frames fall outside the bar: only the top and bottom rows show.
    QRect edge(-3, 0, w + 6, h + 1);
    // Three rings with blend weights 0, 38 and 76 step from the border colour toward the bar's
    // colour.
    for (int i = 0; i < 3; ++i) {
        const QColor ring = BlendColor(colors.clStatusBarBorder, c, 38 * i);
        Frame3D(painter, edge, ring, ring);
    }
    if (b > 0) {
        FillSkinArea(painter, b, 3, w, b + 3, c);
        FillSkinArea(painter, b, h - b - 2, w, h - 2, c);
    }
    FillSkinArea(painter, b, 3, b + 1, h - 2, c);

    const QColor mid = BlendColor(colors.clStatusBarBorder, c, 50);
    if (!bar.simplePanel) {
        int x = b;
        // Each panel but the last ends in a separator: with b = 0 and widths {100, 80, 50},
        // separators stand at x = 100 and x = 180, 2 pixels wide and h - 7 rows tall from y = 4.
        for (int i = 0; i + 1 < bar.panelWidths.size(); ++i) {
            x += bar.panelWidths.at(i);
            FillSkinArea(painter, x - 1, 3, x + 3, h - 2, c);
            QRect separator(x, b + 4, 2, h - b - 3 - (b + 4));
            Frame3D(painter, separator, mid, WindowColor());
        }
    }
    if (bar.sizeGrip) {
        FillSkinArea(painter, w - 16, 3, w, h - 2, c);
        // Rows of three, two and one dots step up from the corner: with w = 200 and h = 20 the
        // bottom row sits at y = 17 with x = 197, 193, 189, and the single top dot at (197, 9).
        for (int n = 3; n >= 1; --n) {
            const int y = h - 3 - 4 * (3 - n);
            for (int k = 1; k <= n; ++k) {
                const int x = w - 3 - 4 * (k - 1);
                painter.fillRect(QRect(x, y, 2, 2), WindowColor());
                // The second square overlaps the light one's top-left pixel, so each dot shows
                // light only along its lower and right edges.
                painter.fillRect(QRect(x - 1, y - 1, 2, 2), mid);
            }
        }
    }
    painter.restore();
}

void PaintProgressFrame(QPainter &painter, const SkinColors &colors, const QRect &rect, const QColor &parentColor)
{
    SkinRectangle(painter, rect, parentColor);
    SkinRoundRect(painter, rect, 4, colors.clProgressBorder);
    DrawDoubleFrame(painter, rect.adjusted(1, 1, -1, -1), SkinFrames::FrameSunken);
    SmoothRoundCorners(painter, rect, colors.clProgressBorder, parentColor);
}

void PaintPageBody(QPainter &painter, const SkinColors &colors, const QRect &body)
{
    SkinRectangle(painter, body, colors.clPageControlBorder, &colors.clPageControlFace);
}

void PaintIndicatorCell(QPainter &painter, const SkinColors &colors, const QRect &cell, bool current)
{
    const QColor mid = BlendColor(colors.clGridHeaderFace, WindowColor(), 50);
    if (current)
        GradientFill(painter, cell, gdDiagonal, WindowColor(), mid);
    else
        GradientFill(painter, cell, gdDiagonal, mid, colors.clGridHeaderFace);
    QRect inside = cell;
    Frame3D(painter, inside, colors.clGridHeaderFace, colors.clGridHeaderBorder);
    if (current)
        DrawArrow(painter, inside.translated(-1, 0), adRight, 1, colors.clArrow);
}

void PaintListViewHeaderFrame(QPainter &painter, const SkinColors &colors, const QRect &header)
{
    // These are left + width and top + height, one past QRect's right() and bottom(); for a header
    // (0, 0, 100, 20) the lines run along x = 1, y = 1 and x = 102.
    const int right = header.left() + header.width();
    const int bottom = header.top() + header.height();
    SkinLine(painter, 1, bottom + 1, 1, 1, colors.clGridHeaderFace);
    SkinLine(painter, 1, 1, right + 2, 1, colors.clGridHeaderFace);
    SkinLine(painter, right + 2, 1, right + 2, bottom + 2, colors.clGridHeaderFace);
}
