#pragma once

#include <QColor>
#include <QtGlobal>

class QPalette;
class QWidget;

// A colour as the forms store it: $00BBGGRR (blue in the high byte), or a
// named system colour ($FF0000nn) that follows the desktop's palette.
using TColor = quint32;

// The named colours the forms use.
namespace Colors {
constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clNavy = 0x800000;
constexpr TColor clTeal = 0x808000;
constexpr TColor clMoneyGreen = 0xC0DCC0;

constexpr TColor clWindow = 0xFF000005;
constexpr TColor clWindowFrame = 0xFF000006;
constexpr TColor clWindowText = 0xFF000008;
constexpr TColor clHighlight = 0xFF00000D;
constexpr TColor clHighlightText = 0xFF00000E;
constexpr TColor clBtnFace = 0xFF00000F;
constexpr TColor clBtnShadow = 0xFF000010;
constexpr TColor clGrayText = 0xFF000011;
constexpr TColor clBtnText = 0xFF000012;
constexpr TColor clBtnHighlight = 0xFF000014;
constexpr TColor clInfoBk = 0xFF000018;
} // namespace Colors

// Turns a stored colour into the colour to paint with. System colours are
// taken from the given palette's roles (the application's by default); a
// system colour the palette has no role for resolves to black.
QColor ColorFromBGR(TColor color);
QColor ColorFromBGR(TColor color, const QPalette &palette);

// The stored $00BBGGRR form of a plain colour (the alpha is dropped).
TColor BGRFromColor(const QColor &color);

// Paints the widget's text (its palette's window text) in a stored colour.
void setForeground(QWidget *widget, TColor color);
