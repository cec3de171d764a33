/*
 * Paints menu items in fixed colours: a gradient image column, a framed highlight, a check box,
 * the image (greyed when disabled), then either a separator or the caption and shortcut.
 * DrawMenuItem draws these in that order, so each layer covers the ones before it; drawCheckBox
 * and drawTexts are its helpers. MeasureMenuItem widens items by the same column width that
 * DrawMenuItem reserves. GrayColor and GrayBitmap grey a disabled item's image pixel by pixel.
 */
#include "components/SkinMenuPainter.h"

#include <algorithm>

#include <QPainter>

#include "components/ColorFromBGR.h"
#include "components/SkinPrimitives.h"

namespace {

// Width of the image column. MeasureMenuItem adds it to the item width, and DrawMenuItem draws the
// column this wide, except on bar items without an image.
constexpr int kImageColumn = 24;

const QColor kColumnEnd = ColorFromBGR(0xE4AD87);
const QColor kHotBar = ColorFromBGR(0x97D4FF);
const QColor kFrame = ColorFromBGR(0x800000);
const QColor kHighlight = ColorFromBGR(0xC2EEFF);
const QColor kCheckHighlighted = ColorFromBGR(0x3E80FE);
const QColor kCheck = ColorFromBGR(0x6FC0FF);
const QColor kSeparator = ColorFromBGR(0xCB8C6A);

// Frames the column inset by 3 pixels, then centres a 9-by-10 area for the mark: in a 24-by-22
// column the box is 18 by 16, so dx = 4 and dy = 3. DrawCheckMark draws from that area's top-left.
void drawCheckBox(QPainter &painter, const QRect &column, bool highlighted)
{
    QRect box = column.adjusted(3, 3, -3, -3);
    const QColor fill = highlighted ? kCheckHighlighted : kCheck;
    SkinRectangle(painter, box, kFrame, &fill);
    const int dx = (box.width() - 9) / 2;
    const int dy = (box.height() - 10) / 2;
    box.adjust(dx, dy, -dx, -dy);
    DrawCheckMark(painter, box, Qt::black);
}

// Saves and restores the painter so the bold font and text pen don't carry over to later items.
// Caption and shortcut share one rectangle with 6 pixels of padding, aligned left and right; bar
// items never show a shortcut.
void drawTexts(QPainter &painter, const MenuItem &item, const QRect &textArea)
{
    painter.save();
    QFont font = painter.font();
    font.setBold(item.isDefault);
    painter.setFont(font);
    painter.setPen(item.enabled ? item.textColor : item.grayTextColor);
    const QRect t = textArea.adjusted(6, 0, -6, 0);
    painter.drawText(t, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextShowMnemonic, item.caption);
    if (!item.barItem && !item.shortcut.isEmpty())
        painter.drawText(t, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, item.shortcut);
    painter.restore();
}

} // namespace

QSize MeasureMenuItem(const QSize &platformSize, bool barItem)
{
    if (barItem)
        return platformSize;
    return platformSize + QSize(kImageColumn + 50, 5);
}

void DrawMenuItem(QPainter &painter, const MenuItem &item)
{
    const QRect r = item.rect;
    // A bar item without an image gets a zero-width column, so its text area takes the whole
    // rectangle.
    const int w = item.barItem && !item.hasImage ? 0 : kImageColumn;
    const QRect column(r.left(), r.top(), w, r.height());
    const QRect textArea(r.left() + w, r.top(), r.width() - w, r.height());

    // The whole item is filled first; the column is then repainted, flat on a bar and as a
    // gradient in a drop-down menu.
    painter.fillRect(r, item.windowColor);
    if (item.barItem)
        painter.fillRect(column, item.windowColor);
    else
        GradientFill(painter, column, gdLeftToRight, item.windowColor, kColumnEnd);

    // The frame takes the item's outer pixel ring, so the highlight fill starts one pixel in. A
    // hot bar item and a selected one differ only in the gradient's end colour; both start 25% of
    // the way from the window colour.
    if (item.highlighted) {
        SkinRectangle(painter, r, kFrame);
        const QRect inside = r.adjusted(1, 1, -1, -1);
        if (item.barItem && item.hotLight)
            GradientFill(painter, inside, gdTopToBottom, BlendColor(item.windowColor, kHotBar, 25), kHotBar);
        else if (item.barItem)
            GradientFill(painter, inside, gdTopToBottom, BlendColor(item.windowColor, kColumnEnd, 25), kColumnEnd);
        else
            painter.fillRect(inside, kHighlight);
    }
    if (!item.barItem && item.checked)
        drawCheckBox(painter, column, item.highlighted);
    // Disabled images are converted to 32-bit ARGB and greyed with a lightening of 20, keeping
    // alpha. The image is centred in the column because the text is empty and centring is on.
    if (item.hasImage && !item.image.isNull()) {
        QPixmap image = item.image;
        if (!item.enabled) {
            QImage gray = image.toImage().convertToFormat(QImage::Format_ARGB32);
            GrayBitmap(gray, 20);
            image = QPixmap::fromImage(gray);
        }
        DrawGlyphAndText(painter, column, image, QString(), 0, glGlyphLeft, false, true);
    }
    if (item.separator) {
        // Vertical middle of the text area, e.g. top 40 and height 9 give 44. A separator draws no
        // caption, so the method returns here.
        const int y = (textArea.top() + textArea.top() + textArea.height()) / 2;
        SkinLine(painter, textArea.left() + 6, y, textArea.left() + textArea.width(), y, kSeparator);
        return;
    }
    drawTexts(painter, item, textArea);
}

// Example: (30, 60, 90) with lighten 20 gives mean 60 and grey 80; (250, 250, 250) gives 270,
// which is capped to 246.
QColor GrayColor(const QColor &color, int lighten)
{
    const int v = std::min(246, (color.red() + color.green() + color.blue()) / 3 + lighten);
    return QColor(v, v, v);
}

// A pixel equal to the previous one reuses its result, so a run of one colour is converted once;
// first forces the first pixel through whatever the starting value. Each pixel keeps its own
// alpha.
void GrayBitmap(QImage &bitmap, int lighten)
{
    QRgb previous = 0;
    QRgb previousResult = 0;
    bool first = true;
    for (int y = 0; y < bitmap.height(); ++y) {
        for (int x = 0; x < bitmap.width(); ++x) {
            const QRgb pixel = bitmap.pixel(x, y);
            if (first || pixel != previous) {
                const QColor gray = GrayColor(QColor::fromRgb(pixel), lighten);
                previousResult = qRgba(gray.red(), gray.green(), gray.blue(), qAlpha(pixel));
                previous = pixel;
                first = false;
            }
            bitmap.setPixel(x, y, previousResult);
        }
    }
}
