#include "components/RadioButtonStrip.h"

#include <cmath>

#include "components/ColorFromBGR.h"

namespace {

const QColor kTransparent(255, 0, 255);

// One image: a circle of radius 6 around (6, 6), filled light, with an orange
// ring under the mouse and a green dot when checked.
void drawCell(QImage &strip, int x0, bool checked, bool hot)
{
    const QColor ring = ColorFromBGR(0x815421);
    const QColor hotOuter = ColorFromBGR(0x0097E5);
    const QColor hotInner = ColorFromBGR(0x3BB7F9);
    const QColor dot = ColorFromBGR(0x21A121);
    const QColor dotEdge = ColorFromBGR(0x72C173);
    for (int y = 0; y < 14; ++y) {
        for (int x = 0; x < 14; ++x) {
            const double d = std::hypot(x - 6.0, y - 6.0);
            QColor c = kTransparent;
            if (d <= 6.5) {
                // Light at the top left, a little darker toward the bottom right.
                const int shade = int(std::lround(255 - (x + y) * 1.5));
                c = QColor(shade - 10, shade - 6, shade);
                if (d > 5.5)
                    c = ring;
                else if (hot && d > 4.5)
                    c = hotOuter;
                else if (hot && d > 3.5)
                    c = hotInner;
                else if (checked && d <= 1.6)
                    c = dot;
                else if (checked && d <= 2.6)
                    c = dotEdge;
            }
            strip.setPixelColor(x0 + x, 1 + y, c);
        }
    }
}

QImage buildStrip()
{
    QImage strip(61, 16, QImage::Format_RGB32);
    strip.fill(kTransparent);
    drawCell(strip, 1, false, false);
    drawCell(strip, 16, true, false);
    drawCell(strip, 31, false, true);
    drawCell(strip, 46, true, true);
    return strip;
}

} // namespace

const QImage &RadioButtonStrip()
{
    static const QImage strip = buildStrip();
    return strip;
}
