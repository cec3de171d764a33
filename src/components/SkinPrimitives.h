#pragma once

#include <QColor>
#include <QPixmap>
#include <QRect>
#include <QString>

#include "components/SkinColors.h"

class QFontMetrics;
class QPainter;

// The skin's drawing routines. They keep no state and draw with the pixel
// rules of the desktop the skin was designed on: a rectangle's right and
// bottom edges lie outside it (QRect's width and height are kept), a line
// leaves out its end point, nothing is antialiased. Text is drawn in the
// painter's pen colour and font; colours come as arguments or from the given
// colour table, read at the moment of drawing.

// Color1 moved percent per cent toward Color2, each channel truncated and taken modulo 256.
QColor BlendColor(const QColor &color1, const QColor &color2, int percent);

// Width of text in the font, "&" marking the mnemonic letter as on buttons.
int CalcTextWidth(const QFontMetrics &metrics, const QString &text);

// One pixel, a filled area and a line without its end point.
void SetSkinPixel(QPainter &painter, int x, int y, const QColor &color);
void FillSkinArea(QPainter &painter, int left, int top, int right, int bottom, const QColor &color);
void SkinLine(QPainter &painter, int x0, int y0, int x1, int y1, const QColor &color);

// A one-pixel frame, top and left edges in top, bottom and right edges (with
// the top-right and bottom-left corners) in bottom; then rect shrinks by one.
void Frame3D(QPainter &painter, QRect &rect, const QColor &top, const QColor &bottom);

// A one-pixel outline in pen, its inside filled with brush when given.
void SkinRectangle(QPainter &painter, const QRect &rect, const QColor &pen, const QColor *brush = nullptr);
// The same with rounded corners of a 2, 4 or 6 pixel corner ellipse.
void SkinRoundRect(QPainter &painter, const QRect &rect, int ellipse, const QColor &pen, const QColor *brush = nullptr);

// Three blended pixels in each corner of a rectangle drawn with 4-pixel rounding.
void SmoothRoundCorners(QPainter &painter, const QRect &rect, const QColor &color, const QColor &backColor);
// The four corner pixels blended.
void SmoothCorners(QPainter &painter, const QRect &rect, const QColor &color, const QColor &backColor);

enum GradientDirection { gdTopToBottom = 1, gdDiagonal = 2, gdLeftToRight = 3 };
// 256 bands from fromColor to toColor, each clipped to rect; another direction draws nothing.
void GradientFill(QPainter &painter, const QRect &rect, int direction, const QColor &fromColor, const QColor &toColor);

// Two nested one-pixel frames (see FrameColors).
void DrawDoubleFrame(QPainter &painter, const QRect &rect, const FrameColors &colors);

// A check mark three pixels thick from the top-left corner of rect.
void DrawCheckMark(QPainter &painter, const QRect &rect, const QColor &color);

enum GlyphLayout { glGlyphLeft = 0, glGlyphRight = 1, glGlyphTop = 2, glGlyphBottom = 3 };
// A glyph and a caption laid out in rect; offset moves both one pixel down and right.
void DrawGlyphAndText(QPainter &painter, const QRect &rect, const QPixmap &glyph, const QString &text, int spacing,
                      int layout, bool offset, bool centre);

enum ArrowDirection { adDown = 0, adUp = 1, adRight = 2, adLeft = 3 };
// A chevron three pixels thick, its strokes size + 1 to size + 3 pixels from the centre.
void DrawArrow(QPainter &painter, const QRect &rect, int direction, int size, const QColor &color);

struct ArrowButton
{
    QRect rect;
    bool enabled = true;
    bool hot = false;
    bool pressed = false;
    int direction = adDown;
    int size = 0;
};
// The arrow buttons of combo boxes and up-down controls.
void DrawArrowButton(QPainter &painter, const SkinColors &colors, const ArrowButton &button);

struct ButtonFace
{
    QRect rect;
    QString text;
    QPixmap glyph;
    int layout = glGlyphLeft;
    QColor color; // the colour behind the button
    int spacing = 4;
    bool dropDown = false;
    bool flat = false;
    bool enabled = true;
    bool down = false;
    bool pressed = false;
    bool hot = false;
    bool centre = true;
};
// The face of a tool or speed button with its glyph and caption.
void DrawButtonFace(QPainter &painter, const SkinColors &colors, const ButtonFace &face);

struct TabFace
{
    QRect rect;              // the tab as its bar reports it
    QRect bar;               // the bar; the widened active tab stays inside it (none: no limit)
    bool classicTabs = true; // raised tabs; false for button and flat tabs
    bool active = false;
    bool hot = false;
    bool focused = false;
    bool glyphAbove = false; // tabs along the left or right side
    bool atBottom = false;
    QString caption;
    QPixmap glyph;
    QColor pageColor;   // the page control's own colour
    QColor parentColor; // the colour behind the tabs
};
// One tab of a page control; the active tab is drawn two pixels wider on each side.
void DrawTab(QPainter &painter, const SkinColors &colors, const TabFace &tab);

enum HeaderGlyphPos { hgNone = 0, hgLeft = 1, hgRight = 2 };
enum HeaderAlignment { haLeft = 0, haRight = 1, haCenter = 2 };
struct HeaderSection
{
    QRect rect;
    QPixmap glyph;
    int glyphPos = hgNone;
    QString text;
    int alignment = haLeft;
    bool leftLine = false;
    bool rightLine = true;
    bool pressed = false;
    bool selected = false;
    QColor faceColor;
};
// One header section: a gradient face, its glyph and caption, three bottom
// lines fading to the border (or the selection) colour, and its separators.
void DrawHeaderSection(QPainter &painter, const SkinColors &colors, const HeaderSection &section);

// A triangle 7 pixels wide and 4 rows high: direction 0 apex down, 1 apex up.
void DrawSortArrow(QPainter &painter, const QRect &rect, int direction, const QColor &color);

// The dotted frame that marks the focus: every other pixel of the rectangle's edge.
void DrawFocusDots(QPainter &painter, const QRect &rect);

// The desktop's window colour.
QColor WindowColor();
