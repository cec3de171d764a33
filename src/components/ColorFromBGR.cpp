/*
 * Converts the forms' stored colours to QColor and back. Plain values are split into their red,
 * green and blue bytes. Values flagged as system colours are looked up by their low byte in a
 * palette, the application's unless one is given.
 */
#include "components/ColorFromBGR.h"

#include <QGuiApplication>
#include <QPalette>
#include <QWidget>

namespace {

// A top byte of all ones marks a system colour; any other value is read as plain RGB and its top
// byte is ignored.
constexpr TColor kSystemColorFlag = 0xFF000000;

// Maps the low byte of a named system colour to a palette role. Grey text comes from the Disabled
// group and all the others from Active; an index with no case gives black.
QColor systemColor(quint32 index, const QPalette &palette)
{
    switch (index) {
    case Colors::clWindow & 0xFF:
        return palette.color(QPalette::Active, QPalette::Base);
    case Colors::clWindowFrame & 0xFF:
        return palette.color(QPalette::Active, QPalette::Shadow);
    case Colors::clWindowText & 0xFF:
        return palette.color(QPalette::Active, QPalette::Text);
    case Colors::clHighlight & 0xFF:
        return palette.color(QPalette::Active, QPalette::Highlight);
    case Colors::clHighlightText & 0xFF:
        return palette.color(QPalette::Active, QPalette::HighlightedText);
    case Colors::clBtnFace & 0xFF:
        return palette.color(QPalette::Active, QPalette::Button);
    case Colors::clBtnShadow & 0xFF:
        return palette.color(QPalette::Active, QPalette::Dark);
    case Colors::clGrayText & 0xFF:
        return palette.color(QPalette::Disabled, QPalette::Text);
    case Colors::clBtnText & 0xFF:
        return palette.color(QPalette::Active, QPalette::ButtonText);
    case Colors::clBtnHighlight & 0xFF:
        return palette.color(QPalette::Active, QPalette::Light);
    case Colors::clInfoBk & 0xFF:
        return palette.color(QPalette::Active, QPalette::ToolTipBase);
    default:
        return QColor(Qt::black);
    }
}

} // namespace

QColor ColorFromBGR(TColor color)
{
    return ColorFromBGR(color, QGuiApplication::palette());
}

// For example, clTeal (0x808000) gives red 0, green 128 and blue 128, and clBtnFace gives the
// palette's Button colour.
QColor ColorFromBGR(TColor color, const QPalette &palette)
{
    // Palette colours may carry more precision than a stored colour has.
    if ((color & kSystemColorFlag) == kSystemColorFlag)
        return QColor::fromRgb(systemColor(color & 0xFF, palette).rgb());
    // Plain colours, and the palette-relative forms whose low bytes are the RGB.
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

TColor BGRFromColor(const QColor &color)
{
    return TColor(color.red()) | (TColor(color.green()) << 8) | (TColor(color.blue()) << 16);
}

void setForeground(QWidget *widget, TColor color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, ColorFromBGR(color, palette));
    widget->setPalette(palette);
}
