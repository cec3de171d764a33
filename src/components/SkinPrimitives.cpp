/*
 * Pixel-exact drawing shared by the skin's painters: filled spans, one-pixel lines and frames,
 * rounded rectangles, gradients, arrows, check marks, and composed faces for arrow buttons, push
 * buttons, tabs and header sections. Everything is built from FillSkinArea and SetSkinPixel, which
 * fill exact pixel rectangles, so the painter's pen plays no part. Rectangles are read through
 * Edges with exclusive right and bottom edges, and lines leave out their end pixel. The composite
 * painters work in layers (face, frame, content, corner blends), so later steps overwrite earlier
 * ones. DrawTab and DrawHeaderSection clip and translate the painter and restore it afterwards.
 */
#include "components/SkinPrimitives.h"

#include <algorithm>
#include <cstdlib>

#include <QFontMetrics>
#include <QPainter>
#include <QPixmapCache>
#include <QPolygon>

namespace {

// The edges of a rectangle, right and bottom outside it.
struct Edges
{
    // Right and bottom are one past the last pixel: a QRect at (2, 3) of size 4×5 gives l 2, t 3,
    // r 6, b 8, where QRect::right() would give 5.
    explicit Edges(const QRect &r)
        : l(r.left())
        , t(r.top())
        , r(r.left() + r.width())
        , b(r.top() + r.height())
    {}
    int l, t, r, b;
};

// Inverse of Edges: right and bottom are exclusive, so equal edges give an empty rectangle.
QRect fromEdges(int left, int top, int right, int bottom)
{
    return QRect(left, top, right - left, bottom - top);
}

// Linear interpolation with integer division: channel(0, 255, 128, 255) is 128. Step 0 gives from,
// and step equal to steps gives to.
int channel(int from, int to, int step, int steps)
{
    return from + step * (to - from) / steps;
}

// Band 0 is the start colour and band 255 the end colour.
QColor band(const QColor &from, const QColor &to, int k)
{
    return QColor(channel(from.red(), to.red(), k, 255), channel(from.green(), to.green(), k, 255),
                  channel(from.blue(), to.blue(), k, 255));
}

// The bitmap of a diagonal gradient: 256 bands, each the four-corner polygon
// between two diagonals; a band that covers no pixel is left out.
QImage diagonalBitmap(int w, int h, const QColor &from, const QColor &to)
{
    // The bitmap starts filled with the start colour, so any pixel that no band covers shows it.
    QImage bitmap(w, h, QImage::Format_RGB32);
    bitmap.fill(from);
    QPainter painter(&bitmap);
    painter.setPen(Qt::NoPen);
    // Bands 0 to 127 cover the top-left triangle and bands 128 to 255 the bottom-right one, both
    // stepping through the same 128 fractions of width and height. With w = h = 256, each band is
    // a strip two pixels wide on each axis.
    for (int k = 0; k < 256; ++k) {
        const int j = k % 128;
        const int y0 = h * j / 128, y1 = h * (j + 1) / 128;
        const int x0 = w * j / 128, x1 = w * (j + 1) / 128;
        // On a bitmap under 128 pixels in both directions, many bands fall on the same row and
        // column; those are skipped instead of being drawn as degenerate polygons.
        if (y0 == y1 && x0 == x1)
            continue;
        QPolygon band4;
        if (k < 128)
            band4 << QPoint(0, y0) << QPoint(0, y1) << QPoint(x1, 0) << QPoint(x0, 0);
        else
            band4 << QPoint(x0, h) << QPoint(x1, h) << QPoint(w, y1) << QPoint(w, y0);
        painter.setBrush(band(from, to, k));
        painter.drawPolygon(band4);
    }
    return bitmap;
}

// The indicator cells of a grid all take the same two gradients: each is
// made once for its size and colours.
void diagonalGradient(QPainter &painter, const QRect &rect, const QColor &from, const QColor &to)
{
    // The key holds the size and both colours, so each distinct cell is rendered once. If the
    // cache has evicted it, find fails and the bitmap is rebuilt.
    const QString key = QStringLiteral("skin-diagonal-%1x%2-%3-%4")
                            .arg(rect.width())
                            .arg(rect.height())
                            .arg(from.rgb(), 0, 16)
                            .arg(to.rgb(), 0, 16);
    QPixmap bitmap;
    if (!QPixmapCache::find(key, &bitmap)) {
        bitmap = QPixmap::fromImage(diagonalBitmap(rect.width(), rect.height(), from, to));
        QPixmapCache::insert(key, bitmap);
    }
    painter.drawPixmap(rect.topLeft(), bitmap);
}

// The glyph, the caption and its ellipsis, drawn into their rectangles.
void drawGlyph(QPainter &painter, const QRect &target, const QPixmap &glyph)
{
    // A null glyph or a target squeezed to zero width draws nothing. The glyph is drawn at its own
    // size from the target's top-left and is not scaled.
    if (!glyph.isNull() && target.width() > 0)
        painter.drawPixmap(target.topLeft(), glyph);
}

void drawText(QPainter &painter, const QRect &target, const QString &text, int flags)
{
    if (text.isEmpty() || target.width() <= 0)
        return;
    // Text wider than the target is cut with an ellipsis. It is measured with mnemonics on, so an
    // ampersand marker takes no room.
    const QString shown = painter.fontMetrics().elidedText(text, Qt::ElideRight, target.width(), Qt::TextShowMnemonic);
    painter.drawText(target, flags | Qt::TextShowMnemonic | Qt::TextSingleLine, shown);
}

QSize glyphSize(const QPixmap &glyph)
{
    // Logical size, so a high-DPI pixmap is laid out as large as it appears on screen.
    return glyph.isNull() ? QSize(0, 0) : glyph.deviceIndependentSize().toSize();
}

} // namespace

QColor WindowColor()
{
    return ColorFromBGR(Colors::clWindow);
}

// Every second pixel of each edge, starting at the top-left corner: with width 5 the dots fall at
// l, l+2 and l+4 on the top and bottom rows.
void DrawFocusDots(QPainter &painter, const QRect &rect)
{
    const Edges e(rect);
    const QColor ink(Qt::black);
    for (int x = e.l; x < e.r; x += 2) {
        SetSkinPixel(painter, x, e.t, ink);
        SetSkinPixel(painter, x, e.b - 1, ink);
    }
    for (int y = e.t; y < e.b; y += 2) {
        SetSkinPixel(painter, e.l, y, ink);
        SetSkinPixel(painter, e.r - 1, y, ink);
    }
}

// Percent 0 gives color1 and 100 gives color2; 50 between black and white gives 127 in each
// channel. The mask keeps each channel within one byte.
QColor BlendColor(const QColor &color1, const QColor &color2, int percent)
{
    const auto mix = [percent](int c1, int c2) { return (c1 + (c2 - c1) * percent / 100) & 0xFF; };
    return QColor(mix(color1.red(), color2.red()), mix(color1.green(), color2.green()),
                  mix(color1.blue(), color2.blue()));
}

// Measured as one line with mnemonics on, so an ampersand marker is not counted.
int CalcTextWidth(const QFontMetrics &metrics, const QString &text)
{
    return metrics.size(Qt::TextSingleLine | Qt::TextShowMnemonic, text).width();
}

// A 1×1 fill that uses no pen, so each pixel lands exactly on (x, y).
void SetSkinPixel(QPainter &painter, int x, int y, const QColor &color)
{
    painter.fillRect(QRect(x, y, 1, 1), color);
}

// Edges are exclusive. Empty or inverted areas are ignored, so callers can pass computed edges
// without checking them.
void FillSkinArea(QPainter &painter, int left, int top, int right, int bottom, const QColor &color)
{
    if (right > left && bottom > top)
        painter.fillRect(fromEdges(left, top, right, bottom), color);
}

// The end point is never drawn: SkinLine(0, 5, 3, 5) fills x 0 to 2, and SkinLine(3, 5, 0, 5)
// fills x 1 to 3. Horizontal and vertical lines are single fills; other lines use Bresenham error
// stepping, which also stops before (x1, y1). A zero-length line draws nothing.
void SkinLine(QPainter &painter, int x0, int y0, int x1, int y1, const QColor &color)
{
    if (x0 == x1 && y0 == y1)
        return;
    if (y0 == y1) {
        FillSkinArea(painter, std::min(x0, x1 + 1), y0, std::max(x0 + 1, x1), y0 + 1, color);
        return;
    }
    if (x0 == x1) {
        FillSkinArea(painter, x0, std::min(y0, y1 + 1), x0 + 1, std::max(y0 + 1, y1), color);
        return;
    }
    const int dx = std::abs(x1 - x0);
    const int dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1;
    const int sy = y0 < y1 ? 1 : -1;
    int error = dx + dy;
    while (x0 != x1 || y0 != y1) {
        SetSkinPixel(painter, x0, y0, color);
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x0 += sx;
        }
        if (twice <= dx) {
            error += dx;
            y0 += sy;
        }
    }
}

// Top and left edges take the top colour, right and bottom the bottom colour, so the bottom colour
// owns the top-right and bottom-left corners. The rectangle shrinks by one pixel even when nothing
// is drawn, so a second call draws just inside the first.
void Frame3D(QPainter &painter, QRect &rect, const QColor &top, const QColor &bottom)
{
    const Edges e(rect);
    if (e.r > e.l && e.b > e.t) {
        FillSkinArea(painter, e.l, e.t, e.l + 1, e.b - 1, top);
        FillSkinArea(painter, e.l, e.t, e.r - 1, e.t + 1, top);
        FillSkinArea(painter, e.r - 1, e.t, e.r, e.b, bottom);
        FillSkinArea(painter, e.l, e.b - 1, e.r, e.b, bottom);
    }
    rect.adjust(1, 1, -1, -1);
}

// The brush fills only the inside of the one-pixel border; with a null brush the interior is left
// untouched.
void SkinRectangle(QPainter &painter, const QRect &rect, const QColor &pen, const QColor *brush)
{
    const Edges e(rect);
    if (brush)
        FillSkinArea(painter, e.l + 1, e.t + 1, e.r - 1, e.b - 1, *brush);
    FillSkinArea(painter, e.l, e.t, e.r, e.t + 1, pen);
    FillSkinArea(painter, e.l, e.b - 1, e.r, e.b, pen);
    FillSkinArea(painter, e.l, e.t, e.l + 1, e.b, pen);
    FillSkinArea(painter, e.r - 1, e.t, e.r, e.b, pen);
}

// Ellipse values under 4 draw a square-cornered rectangle. Otherwise cut = ellipse / 2: the edges
// stop cut pixels short of each corner, and the rows next to them are inset to follow the curve.
// For ellipse 4, row t+1 is filled from l+2 to r-2 and the body from t+2 to b-2.
void SkinRoundRect(QPainter &painter, const QRect &rect, int ellipse, const QColor &pen, const QColor *brush)
{
    if (ellipse < 4) {
        SkinRectangle(painter, rect, pen, brush);
        return;
    }
    const Edges e(rect);
    // The straight part of each edge starts this far from the corner.
    const int cut = ellipse / 2;
    if (brush) {
        // Rows next to the top and bottom edges are inset by the curve.
        for (int dy = 1; dy < cut; ++dy) {
            const int inset = cut - dy + 1;
            FillSkinArea(painter, e.l + inset, e.t + dy, e.r - inset, e.t + dy + 1, *brush);
            FillSkinArea(painter, e.l + inset, e.b - 1 - dy, e.r - inset, e.b - dy, *brush);
        }
        FillSkinArea(painter, e.l + 1, e.t + cut, e.r - 1, e.b - cut, *brush);
    }
    FillSkinArea(painter, e.l + cut, e.t, e.r - cut, e.t + 1, pen);
    FillSkinArea(painter, e.l + cut, e.b - 1, e.r - cut, e.b, pen);
    FillSkinArea(painter, e.l, e.t + cut, e.l + 1, e.b - cut, pen);
    FillSkinArea(painter, e.r - 1, e.t + cut, e.r, e.b - cut, pen);
    // The curve: (1, 1) for the 4-pixel ellipse; (1, 2) and (2, 1) for the 6-pixel one.
    for (int d = 1; d < cut; ++d) {
        const int dx = d;
        const int dy = cut - d;
        SetSkinPixel(painter, e.l + dx, e.t + dy, pen);
        SetSkinPixel(painter, e.r - 1 - dx, e.t + dy, pen);
        SetSkinPixel(painter, e.l + dx, e.b - 1 - dy, pen);
        SetSkinPixel(painter, e.r - 1 - dx, e.b - 1 - dy, pen);
    }
}

// At each corner, the pixels at offsets (0, 1), (1, 1) and (1, 0) take a half blend of colour and
// back colour. These are the curve pixel of a 4-pixel SkinRoundRect corner and the two pixels
// beside it, which that call leaves undrawn.
void SmoothRoundCorners(QPainter &painter, const QRect &rect, const QColor &color, const QColor &backColor)
{
    static const int cornerX[3] = {0, 1, 1};
    static const int cornerY[3] = {1, 1, 0};
    const QColor mid = BlendColor(color, backColor, 50);
    const Edges e(rect);
    for (int j = 0; j < 3; ++j) {
        const int dx = cornerX[j];
        const int dy = cornerY[j];
        SetSkinPixel(painter, e.l + dx, e.t + dy, mid);
        SetSkinPixel(painter, e.r - dx - 1, e.t + dy, mid);
        SetSkinPixel(painter, e.l + dx, e.b - dy - 1, mid);
        SetSkinPixel(painter, e.r - dx - 1, e.b - dy - 1, mid);
    }
}

// Only the four outermost corner pixels are blended, to match the square corners SkinRoundRect
// draws for ellipses under 4.
void SmoothCorners(QPainter &painter, const QRect &rect, const QColor &color, const QColor &backColor)
{
    const QColor mid = BlendColor(color, backColor, 50);
    const Edges e(rect);
    SetSkinPixel(painter, e.l, e.t, mid);
    SetSkinPixel(painter, e.r - 1, e.t, mid);
    SetSkinPixel(painter, e.l, e.b - 1, mid);
    SetSkinPixel(painter, e.r - 1, e.b - 1, mid);
}

void GradientFill(QPainter &painter, const QRect &rect, int direction, const QColor &fromColor, const QColor &toColor)
{
    const Edges e(rect);
    const int w = rect.width();
    const int h = rect.height();
    // An empty rectangle draws nothing.
    if (w <= 0 || h <= 0)
        return;
    switch (direction) {
    case gdTopToBottom:
        // Band k starts at Top + H * k / 255, so the last band starts at the
        // bottom edge; every band is kept inside the rectangle.
        for (int k = 0; k < 256; ++k)
            FillSkinArea(painter, e.l, e.t + h * k / 255, e.r, std::min(e.b, e.t + h * (k + 1) / 255),
                         band(fromColor, toColor, k));
        break;
    // At width 510, band k covers columns 2k and 2k+1. Under 255 pixels most bands are empty and
    // FillSkinArea skips them, so each column takes the colour of the one band that reaches it.
    case gdLeftToRight:
        for (int k = 0; k < 256; ++k)
            FillSkinArea(painter, e.l + w * k / 255, e.t, std::min(e.r, e.l + w * (k + 1) / 255), e.b,
                         band(fromColor, toColor, k));
        break;
    // Drawn from a cached bitmap placed at the rectangle's top-left.
    case gdDiagonal:
        diagonalGradient(painter, rect, fromColor, toColor);
        break;
    // Any other direction draws nothing.
    default:
        break;
    }
}

// Entries 0 and 2 are the outer top-left and bottom-right colours, entries 1 and 3 the inner ones;
// Frame3D's shrinking puts the second frame one pixel inside the first.
void DrawDoubleFrame(QPainter &painter, const QRect &rect, const FrameColors &colors)
{
    QRect r = rect;
    Frame3D(painter, r, colors[0], colors[2]);
    Frame3D(painter, r, colors[1], colors[3]);
}

// Three strokes one pixel apart make the mark three pixels thick. Each is a short stroke
// down-right from (l+2, t+3+i) and a long one up-right from the joint. The mark spans x from l+2
// to l+8 and y from t+2 to t+8, which is why drawCheckBox centres a 9-by-10 area.
void DrawCheckMark(QPainter &painter, const QRect &rect, const QColor &color)
{
    const int l = rect.left();
    const int t = rect.top();
    for (int i = 1; i <= 3; ++i) {
        SkinLine(painter, l + 2, t + 3 + i, l + 4, t + 5 + i, color);
        SkinLine(painter, l + 4, t + 5 + i, l + 9, t + i, color);
    }
}

void DrawGlyphAndText(QPainter &painter, const QRect &rect, const QPixmap &glyph, const QString &text, int spacing,
                      int layout, bool offset, bool centre)
{
    const QFontMetrics metrics = painter.fontMetrics();
    const QSize g = glyphSize(glyph);
    const int gw = g.width();
    const int gh = g.height();
    // The text width includes one extra pixel, and spacing counts only when both a glyph and text
    // are present.
    const int tw = text.isEmpty() ? 0 : CalcTextWidth(metrics, text) + 1;
    const int th = metrics.height();
    if (text.isEmpty() || gw == 0)
        spacing = 0;
    const int w = rect.width();
    const int h = rect.height();

    int gx = 0, gy = 0, tx = 0, ty = 0;
    // Offsets inside the rectangle. With glyph left and centring: width 100, glyph 16, text 41 and
    // spacing 4 put the glyph at 19 and the text at 39; without centring the glyph sits 5 pixels
    // in. Glyph right is always centred as a group. Glyph top and the default layout stack the two
    // vertically, the default with the text above the glyph; glyph top moves an odd text offset
    // one pixel right.
    switch (layout) {
    case glGlyphLeft:
        gx = centre ? (w - gw - tw - spacing) / 2 : 5;
        gy = (h - gh) / 2;
        tx = gx + gw + spacing;
        ty = (h - th) / 2;
        break;
    case glGlyphRight:
        tx = (w - gw - tw - spacing) / 2;
        gx = tx + tw + spacing;
        gy = (h - gh) / 2;
        ty = (h - th) / 2;
        break;
    case glGlyphTop:
        gx = (w - gw) / 2;
        gy = (h - gh - th - spacing) / 2;
        tx = (w - tw) / 2 + (w - tw) % 2;
        ty = gy + gh + spacing;
        break;
    default:
        gx = (w - gw) / 2;
        ty = (h - gh - th - spacing) / 2;
        gy = ty + th + spacing;
        tx = (w - tw) / 2;
        break;
    }
    // The offset moves glyph and text one pixel down and right; DrawButtonFace asks for it on down
    // buttons and on pressed hot ones.
    const int shift = offset ? 1 : 0;
    const QRect glyphRect(rect.left() + gx + shift, rect.top() + gy + shift, gw, gh);
    int textLeft = rect.left() + tx + shift;
    int textRight = textLeft + tw;
    const int textTop = rect.top() + ty + shift;
    textLeft = std::max(textLeft, 3);
    // The text's right end stays 3 pixels inside the rectangle, and drawText elides the caption to
    // whatever width is left.
    textRight = std::min(textRight, rect.left() + w - 3);

    drawGlyph(painter, glyphRect, glyph);
    drawText(painter, fromEdges(textLeft, textTop, textRight, textTop + th), text, Qt::AlignHCenter | Qt::AlignTop);
}

// Three nested chevrons, for k from size + 1 to size + 3, make an arrow three pixels thick around
// the rectangle's centre; a larger size pushes it outward. Directions other than down, up and
// right point left.
void DrawArrow(QPainter &painter, const QRect &rect, int direction, int size, const QColor &color)
{
    const Edges e(rect);
    const int cx = e.l + (e.r - e.l) / 2;
    const int cy = e.t + (e.b - e.t) / 2;
    for (int k = size + 1; k <= size + 3; ++k) {
        switch (direction) {
        case adDown:
            SkinLine(painter, cx - k, cy - 1, cx, cy + k - 1, color);
            SkinLine(painter, cx, cy + k - 1, cx + k + 1, cy - 2, color);
            break;
        case adUp:
            SkinLine(painter, cx - k, cy + 1, cx, cy - k + 1, color);
            SkinLine(painter, cx, cy - k + 1, cx + k + 1, cy + 2, color);
            break;
        case adRight:
            SkinLine(painter, cx - 1, cy - k, cx + k - 1, cy, color);
            SkinLine(painter, cx + k - 1, cy, cx - 2, cy + k + 1, color);
            break;
        default:
            SkinLine(painter, cx + 1, cy - k, cx - k + 1, cy, color);
            SkinLine(painter, cx - k + 1, cy, cx + 2, cy + k + 1, color);
            break;
        }
    }
}

// States take precedence in this order: disabled, pressed, hot. Hot changes the face and frame but
// keeps the normal border colour. An ellipse of 2 makes SkinRoundRect draw a plain rectangle,
// whose corner pixels SmoothCorners blends with the window colour. The double frame and the arrow
// go one pixel inside the border.
void DrawArrowButton(QPainter &painter, const SkinColors &colors, const ArrowButton &button)
{
    QColor brush = colors.clArrowBtnFace;
    QColor pen = colors.clArrowBtnBorder;
    const FrameColors *frame = &SkinFrames::FrameArrowBtn;
    if (!button.enabled) {
        brush = colors.clArrowBtnFaceDisable;
        pen = colors.clArrowBtnBorderDisable;
        frame = &SkinFrames::FrameArrowBtnDisable;
    } else if (button.pressed) {
        brush = colors.clArrowBtnFaceShadow;
        pen = colors.clArrowBtnBorderShadow;
        frame = &SkinFrames::FrameArrowBtnPressed;
    } else if (button.hot) {
        brush = colors.clArrowBtnFaceLight;
        frame = &SkinFrames::FrameArrowBtnHot;
    }
    SkinRoundRect(painter, button.rect, 2, pen, &brush);
    SmoothCorners(painter, button.rect, pen, WindowColor());
    const QRect inner = button.rect.adjusted(1, 1, -1, -1);
    DrawDoubleFrame(painter, inner, *frame);
    DrawArrow(painter, inner, button.direction, button.size, button.enabled ? colors.clArrow : colors.clArrowDisable);
}

// The face is painted only when the chosen brush differs from the button's own colour, so idle and
// disabled flat buttons show no face. The brush is chosen in this order: flat and disabled,
// pressed (half way between shadow and light), down, hot or raised, and otherwise plain.
void DrawButtonFace(QPainter &painter, const SkinColors &colors, const ButtonFace &face)
{
    QColor brush;
    if (face.flat && !face.enabled)
        brush = face.color;
    else if (face.pressed)
        brush = BlendColor(colors.clBtnFaceShadow, colors.clBtnFaceLight, 50);
    else if (face.down)
        brush = colors.clBtnFaceShadow;
    else if (face.hot || !face.flat)
        brush = colors.clBtnFaceLight;
    else
        brush = face.color;

    QColor pen;
    if (!face.flat)
        pen = colors.clBtnBorder;
    else if (!face.enabled)
        pen = face.color;
    else if (face.hot)
        pen = colors.clBtnBorder;
    else if (face.down)
        pen = colors.clBtnGrayText;
    else
        pen = face.color;

    if (brush != face.color)
        SkinRoundRect(painter, face.rect, 4, pen, &brush);

    const Edges e(face.rect);
    QRect content = face.rect;
    // A drop-down button keeps its right 15 pixels for the arrow: an 8-pixel arrow cell and, when
    // hot, a strip 2 pixels wide framed in the grey-text and window colours.
    if (face.dropDown) {
        if (face.hot) {
            QRect strip = fromEdges(e.r - 14, e.t + 3, e.r - 12, e.b - 2);
            Frame3D(painter, strip, colors.clBtnGrayText, WindowColor());
        }
        DrawArrow(painter, fromEdges(e.r - 12, e.t + 3, e.r - 4, e.b - 3), adDown, 0, colors.clArrow);
        content = fromEdges(e.l, e.t, e.r - 15, e.b);
    }
    // Save and restore keep the disabled text pen from reaching later drawing.
    painter.save();
    if (!face.enabled)
        painter.setPen(colors.clBtnGrayText);
    DrawGlyphAndText(painter, content, face.glyph, face.text, face.spacing, face.layout,
                     face.down || (face.pressed && face.hot), face.centre);
    painter.restore();

    // Raised idle buttons and hot flat ones get the normal double frame, and hot raised ones the
    // hot frame. Idle flat buttons and pressed or down ones get none.
    if (face.enabled && !face.pressed && !face.down) {
        const QRect inner = face.rect.adjusted(1, 1, -1, -1);
        if (face.flat == face.hot)
            DrawDoubleFrame(painter, inner, SkinFrames::FrameButton);
        else if (face.hot && !face.flat)
            DrawDoubleFrame(painter, inner, SkinFrames::FrameHot);
    }
    // Corners blend with the border colour on raised buttons and on enabled hot ones. Enabled flat
    // buttons that are down but not hot blend with the grey-text colour instead.
    if (!face.flat || (face.hot && face.enabled))
        SmoothRoundCorners(painter, face.rect, colors.clBtnBorder, face.color);
    else if (face.flat && face.down && face.enabled)
        SmoothRoundCorners(painter, face.rect, colors.clBtnGrayText, face.color);
}

void DrawTab(QPainter &painter, const SkinColors &colors, const TabFace &tab)
{
    QRect t = tab.rect;
    // Classic tabs lose their last column, and the active one widens by 2 pixels on each side,
    // clamped to the tab bar when one is given.
    if (tab.classicTabs)
        t.setWidth(t.width() - 1);
    if (tab.active && tab.classicTabs) {
        t.adjust(-2, 0, 2, 0);
        // The desktop's tab row starts two pixels in, so the first tab's
        // widening shows; Qt's starts at the bar's edge.
        if (tab.bar.isValid()) {
            t.setLeft(std::max(t.left(), tab.bar.left()));
            t.setRight(std::min(t.right(), tab.bar.right()));
        }
    }
    // Drawn as on a bitmap one pixel wider than the tab (and four taller for
    // raised tabs) whose top-left part is then copied onto the tab.
    const int bw = t.width() + 1;
    const int bh = t.height() + (tab.classicTabs ? 4 : 0);
    QRect dest = t;
    if (tab.active)
        dest.setHeight(dest.height() + 1);
    else if (tab.atBottom)
        dest.translate(0, 1);
    // Example, a classic tab 20 pixels high: the bitmap is 24 rows, but at most 21 show, so the
    // rounded border's bottom row, row 22, lies outside the clip. An active tab shows 21 rows and
    // an inactive one 20. On non-classic tabs the bitmap equals the tab's height and every row
    // shows.
    const int visibleHeight = tab.classicTabs ? bh - 3 : bh;
    dest.setHeight(std::min(dest.height(), visibleHeight));

    // The clip and translation put (0, 0) at dest's top-left; the restore at the end undoes both.
    painter.save();
    painter.setClipRect(dest, Qt::IntersectClip);
    painter.translate(dest.topLeft());
    FillSkinArea(painter, 0, 0, bw, bh, tab.parentColor);
    const QRect r(0, 0, bw - 1, bh - 1);
    const QColor face = tab.active ? colors.clPageControlFace : colors.clBtnFaceLight;
    SkinRoundRect(painter, r, 4, colors.clPageControlTabBorder, &face);
    DrawGlyphAndText(painter, r, tab.glyph, tab.caption, 4, tab.glyphAbove ? glGlyphTop : glGlyphLeft, false, true);
    const Edges re(r);
    // Inactive tabs get the tab frame inside the border; on classic tabs its bottom stops one row
    // higher.
    if (!tab.active)
        DrawDoubleFrame(painter, fromEdges(re.l + 1, re.t + 1, re.r - 1, re.b - (tab.classicTabs ? 2 : 1)),
                        SkinFrames::FrameTab);
    // Active or hot tabs get a 3-pixel strip across the top in the hot frame colours, and their
    // corners blend toward the page colour; other tabs blend toward the parent colour.
    if (tab.active || tab.hot) {
        const FrameColors &hot = SkinFrames::FrameHot;
        QRect strip = fromEdges(re.l + 1, re.t, re.r - 1, re.t + 3);
        painter.fillRect(strip, hot[3]);
        Frame3D(painter, strip, hot[2], hot[1]);
        SmoothRoundCorners(painter, r, hot[2], tab.pageColor);
    } else {
        SmoothRoundCorners(painter, r, colors.clPageControlTabBorder, tab.parentColor);
    }
    // The focus dots sit 3 pixels inside the border, and only the focused active tab gets them.
    if (tab.focused && tab.active)
        DrawFocusDots(painter, r.adjusted(3, 3, -3, -3));
    painter.restore();
}

void DrawHeaderSection(QPainter &painter, const SkinColors &colors, const HeaderSection &section)
{
    // Drawn as on a bitmap one pixel wider and taller than the section, whose
    // top-left part is copied onto it: the right separator falls on the
    // section's last column and the last bottom line on its last row.
    const int bw = section.rect.width() + 1;
    const int bh = section.rect.height() + 1;
    painter.save();
    painter.setClipRect(section.rect, Qt::IntersectClip);
    painter.translate(section.rect.topLeft());

    // A pressed section darkens half way toward the header border colour. The gradient runs from
    // 40% toward the window colour at the top to the face colour at the bottom.
    const QColor face =
        section.pressed ? BlendColor(section.faceColor, colors.clGridHeaderBorder, 50) : section.faceColor;
    GradientFill(painter, QRect(0, 0, bw, bh - 3), gdTopToBottom, BlendColor(face, WindowColor(), 40), face);

    const QFontMetrics metrics = painter.fontMetrics();
    const int textWidth = CalcTextWidth(metrics, section.text);
    const QSize g = glyphSize(section.glyph);
    // Text starts 3 pixels in, or 6 past a left glyph; centre and right alignment never place it
    // before that. Example with no glyph and a section 100 wide (bw 101) holding text 40 wide:
    // centred, x is 30; right-aligned, x is 57. A right glyph also pulls textRight in by its
    // width.
    int x = 3;
    int textRight = bw - 3;
    QPoint glyphAt;
    switch (section.glyphPos) {
    case hgLeft:
        glyphAt = QPoint(3, (bh - 3 - g.height()) / 2);
        x = section.alignment == haLeft     ? g.width() + 6
            : section.alignment == haCenter ? std::max(g.width() + 6, (bw - textWidth) / 2)
                                            : std::max(g.width() + 6, bw - 4 - textWidth);
        break;
    case hgRight:
        glyphAt = QPoint(bw - 3 - g.width(), (bh - 3 - g.height()) / 2);
        x = section.alignment == haLeft     ? 3
            : section.alignment == haCenter ? std::max(3, (bw - textWidth) / 2)
                                            : std::max(3, bw - g.width() - 4 - textWidth);
        textRight = bw - g.width() - 3;
        break;
    default:
        x = section.alignment == haLeft     ? 3
            : section.alignment == haCenter ? std::max(3, (bw - textWidth) / 2)
                                            : std::max(3, bw - 4 - textWidth);
        break;
    }
    if (section.glyphPos != hgNone)
        drawGlyph(painter, QRect(glyphAt, g), section.glyph);
    drawText(painter, fromEdges(x, 0, textRight, bh - 3), section.text, Qt::AlignLeft | Qt::AlignVCenter);

    // Rows bh-4 to bh-2 blend 33%, 66% and 99% from the face colour toward the line colour;
    // selected sections use the selected line colour.
    const QColor line = section.selected ? colors.clGridHeaderSelected : colors.clGridHeaderBorder;
    for (int i = 1; i <= 3; ++i)
        FillSkinArea(painter, 0, bh + i - 5, bw, bh + i - 4, BlendColor(section.faceColor, line, 33 * i));
    // The left line is a faint blend 90% of the way toward the window colour, and the right one is
    // the full border colour on the section's last column, bw - 2. Both start at row 2 and stop
    // before row bh - 5.
    if (section.leftLine)
        SkinLine(painter, 0, 2, 0, bh - 5, BlendColor(colors.clGridHeaderBorder, WindowColor(), 90));
    if (section.rightLine)
        SkinLine(painter, bw - 2, 2, bw - 2, bh - 5, colors.clGridHeaderBorder);
    painter.restore();
}

// Only directions 0 and 1 draw. A one-pixel tip at (cx - 1, y) is followed by three rows 3, 5 and
// 7 pixels wide, centred on cx - 1. For direction 1 the rows widen downward from the tip; for
// direction 0 the tip sits 4 rows lower and the rows widen upward.
void DrawSortArrow(QPainter &painter, const QRect &rect, int direction, const QColor &color)
{
    if (direction != 0 && direction != 1)
        return;
    const Edges e(rect);
    const int cx = e.l + (e.r - e.l) / 2;
    int y = e.t + (e.b - e.t - 4) / 2;
    if (direction == 0)
        y += 4;
    SetSkinPixel(painter, cx - 1, y, color);
    const int step = direction == 0 ? -1 : 1;
    for (int i = 1; i <= 3; ++i)
        SkinLine(painter, cx - i - 1, y + step * i, cx + i, y + step * i, color);
}
