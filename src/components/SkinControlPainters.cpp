/*
 * Paints the skin's smaller controls into a client rectangle, each from a plain struct of its
 * state and the shared colour table. Each painter layers fills, outlines and gradient faces, then
 * picks a double-frame set such as FrameHot or FrameSunken from the ControlState flags. Combo and
 * up-down buttons go to DrawArrowButton, tool buttons to DrawButtonFace as a ButtonFace, and radio
 * buttons copy a cell from RadioButtonStrip. PaintCheckBox sizes and places the square that
 * PaintCheckSquare draws.
 */
#include "components/SkinControlPainters.h"

#include <QFontMetrics>
#include <QPainter>

#include "components/RadioButtonStrip.h"
#include "components/SkinPrimitives.h"

namespace {

QColor shadowColor()
{
    return ColorFromBGR(Colors::clBtnShadow);
}

// The box or button column of a check box or radio button, at the left or the right.
QRect indicatorColumn(const QRect &client, int width, bool atRight)
{
    // Example: client (0, 0, 100, 17) and width 13 give x 0..12 at the left or x 87..99 at the
    // right; the height is always the client's.
    QRect column = client;
    if (atRight)
        column.setLeft(client.left() + client.width() - width);
    else
        column.setWidth(width);
    return column;
}

void arrowHalf(QPainter &painter, const SkinColors &colors, const QRect &rect, const ControlState &state, bool mine,
               int direction)
{
    ArrowButton button;
    button.rect = rect;
    button.enabled = state.enabled;
    // Only the half holding the cursor lights up or shows pressed.
    button.hot = state.mouseOver && mine;
    button.pressed = state.lButtonDown && mine;
    button.direction = direction;
    button.size = 0;
    DrawArrowButton(painter, colors, button);
}

} // namespace

void PaintEditBorder(QPainter &painter, const SkinColors &colors, const QRect &rect, const QColor &controlColor)
{
    SkinRectangle(painter, rect, colors.clEditBorder);
    SkinRectangle(painter, rect.adjusted(1, 1, -1, -1), controlColor);
}

QRect ComboArrowRect(const QRect &client, int buttonWidth)
{
    // Example: client (0, 0, 120, 22) with buttonWidth 17 shrinks to (2, 2, 116, 18) and keeps its
    // last 17 pixels, x 101..117.
    QRect r = client.adjusted(2, 2, -2, -2);
    r.setLeft(r.left() + r.width() - buttonWidth);
    return r;
}

void PaintComboBox(QPainter &painter, const SkinColors &colors, const QRect &client, const ComboBox &combo)
{
    PaintEditBorder(painter, colors, client, combo.color);
    if (combo.simple)
        return;
    ArrowButton button;
    button.rect = ComboArrowRect(client, combo.buttonWidth);
    button.enabled = combo.state.enabled;
    // A drop-down list lights its button wherever the mouse is over the control; otherwise the
    // cursor must be inside the button, while pressed follows the left button alone.
    button.hot = combo.state.mouseOver && (button.rect.contains(combo.state.cursor) || combo.dropDownList);
    button.pressed = combo.state.lButtonDown;
    button.direction = adDown;
    button.size = 1;
    DrawArrowButton(painter, colors, button);
}

void PaintButton(QPainter &painter, const SkinColors &colors, const QRect &client, const PushButton &button)
{
    const ControlState &s = button.state;
    const QRect r = client;
    const int h = r.height();
    if (button.withGlyph)
        painter.fillRect(r, button.parentColor);
    else
        SkinRectangle(painter, r, button.parentColor);

    // Example: h = 24 starts the lower gradient 12 pixels down when only hovered and 6 pixels down
    // otherwise.
    const bool hotOnly = s.mouseOver && !s.lButtonDown && !s.spaceDown;
    const QRect lower(r.left(), r.top() + (hotOnly ? h / 2 : h / 4), r.width(), h - (hotOnly ? h / 2 : h / 4));
    // The sunk face needs the left button with the mouse still over it, or the space bar; a left
    // button dragged off draws the resting face with no frame.
    if ((s.lButtonDown && s.mouseOver) || s.spaceDown) {
        painter.fillRect(r, colors.clBtnFaceSilver);
        GradientFill(painter, lower, gdTopToBottom, colors.clBtnFaceSilver, Qt::white);
    } else {
        painter.fillRect(r, Qt::white);
        GradientFill(painter, lower, gdTopToBottom, colors.clBtnFaceLight, colors.clBtnFaceSilver);
    }
    SkinRoundRect(painter, r, 4, colors.clBtnBorder);
    // The face fill covered the parent-colour frame; the corners outside the
    // rounded outline show the parent again, as the smoothing below expects.
    SmoothCorners(painter, r, button.parentColor, button.parentColor);

    const QRect inner = r.adjusted(1, 1, -1, -1);
    // Hover wins over focus, and a default button also gets the focus frame while activeIsButton
    // is false.
    if (!s.lButtonDown && !s.spaceDown) {
        if (s.mouseOver)
            DrawDoubleFrame(painter, inner, SkinFrames::FrameHot);
        else if (button.focused || (button.isDefault && !button.activeIsButton))
            DrawDoubleFrame(painter, inner, SkinFrames::FrameFocused);
    }
    SmoothRoundCorners(painter, client, colors.clBtnBorder, button.parentColor);
    if (button.focused)
        DrawFocusDots(painter, inner.adjusted(1, 1, -1, -1));

    painter.save();
    // Disabled captions use clBtnGrayText; the save and restore keep the pen change local.
    painter.setPen(s.enabled ? button.textColor : colors.clBtnGrayText);
    if (button.withGlyph) {
        DrawGlyphAndText(painter, client, button.glyph, button.caption, button.spacing, button.layout,
                         s.lButtonDown || s.spaceDown, true);
    } else {
        // A caption with line breaks keeps its lines, each cut to the button's width.
        const QRect textRect = client.adjusted(3, 0, -3, 0);
        // Each line is elided separately to the width less 6 pixels, then all are drawn centred as
        // one block.
        QStringList lines = button.caption.split(QLatin1Char('\n'));
        for (QString &line : lines)
            line = painter.fontMetrics().elidedText(line, Qt::ElideRight, textRect.width(), Qt::TextShowMnemonic);
        painter.drawText(textRect, Qt::AlignCenter | Qt::TextShowMnemonic, lines.join(QLatin1Char('\n')));
    }
    painter.restore();
}

void PaintCheckBox(QPainter &painter, const SkinColors &colors, const QRect &client, const CheckBox &box)
{
    const QRect column = indicatorColumn(client, 13, box.boxRight);
    painter.fillRect(column, box.color);
    // Example: a column 17 high gives (17 - 13) / 2 - 1 = 1, so the square starts one row down, a
    // pixel above true centre.
    const int top = column.top() + (column.height() - 13) / 2 - 1;
    PaintCheckSquare(painter, colors, QRect(column.left(), top, column.width(), 13), box.state, box.checkState);
}

void PaintCheckSquare(QPainter &painter, const SkinColors &colors, const QRect &square, const ControlState &s,
                      int checkState)
{
    QRect b = square;
    const bool down = s.lButtonDown || s.spaceDown;
    // Face: window colour when disabled, clBtnFaceShadow while pressed, clBtnFaceLight otherwise;
    // disabled also switches the outline to the button-shadow colour.
    const QColor brush = !s.enabled ? WindowColor() : down ? colors.clBtnFaceShadow : colors.clBtnFaceLight;
    SkinRectangle(painter, b, s.enabled ? colors.clCheckBorder : shadowColor(), &brush);

    b.adjust(1, 1, -1, -1);
    // Hover shows FrameHot even while pressed; pressed without hover, or disabled, gets no inner
    // frame.
    if (s.enabled) {
        if (s.mouseOver)
            DrawDoubleFrame(painter, b, SkinFrames::FrameHot);
        else if (!down)
            DrawDoubleFrame(painter, b, SkinFrames::FrameSunken);
    }
    // The grayed state is a solid square inset 2 more pixels; the tick uses the literal 0x21A121,
    // so clCheckMark reaches only the hovered grayed square.
    if (checkState == csGrayed)
        painter.fillRect(b.adjusted(2, 2, -2, -2), s.mouseOver ? colors.clCheckMark : colors.clCheckMarkGrayed);
    else if (checkState == csChecked)
        DrawCheckMark(painter, b, s.enabled ? ColorFromBGR(0x21A121) : shadowColor());
}

void PaintRadioButton(QPainter &painter, const QRect &client, const RadioButton &radio)
{
    QRect r = indicatorColumn(client, 14, radio.buttonRight);
    painter.fillRect(r, radio.color);
    r.setTop(r.top() + (r.height() - 14) / 2);
    r.setHeight(14);

    const QImage &strip = RadioButtonStrip();
    // Gives 1, 16, 31 or 46 for normal, checked, hot, and hot checked, matching the strip's cells.
    const int x0 = 1 + (radio.mouseOver ? 30 : 0) + (radio.checked ? 15 : 0);
    QImage cell = strip.copy(x0, 1, 14, 14);
    // The sixteen pixels, four offsets mirrored into each quadrant around (6, 6), all lie on the
    // ring: (4, 0) is 6.32 from the centre, within its 5.5 to 6.5 band.
    const QColor edge = BlendColor(radio.color, ColorFromBGR(0x815421), 50);
    static const int offsets[4][2] = {{2, 6}, {4, 5}, {5, 4}, {6, 2}};
    for (const auto &d : offsets) {
        for (int sx : {-1, 1})
            for (int sy : {-1, 1})
                cell.setPixelColor(6 + sx * d[0], 6 + sy * d[1], edge);
    }
    // Pixels still holding the strip's transparent marker take the background colour, so the
    // circle sits on the control's own colour.
    const QRgb transparent = strip.pixel(0, 0);
    for (int y = 0; y < cell.height(); ++y)
        for (int x = 0; x < cell.width(); ++x)
            if (cell.pixel(x, y) == transparent)
                cell.setPixelColor(x, y, radio.color);
    painter.drawImage(r.topLeft(), cell);
}

void PaintUpDown(QPainter &painter, const SkinColors &colors, const QRect &client, const UpDown &upDown)
{
    SkinRectangle(painter, client, WindowColor());
    // An internal up-down uses the whole client; otherwise a one-pixel border stays outside the
    // buttons.
    QRect r = upDown.internal ? client : client.adjusted(1, 1, -1, -1);
    const QPoint c = upDown.state.cursor;
    if (upDown.internal || upDown.vertical) {
        // Example: height 21 gives d = 10 and two halves 11 high, starting 0 and 10 rows down, so
        // they share one row.
        const int d = r.height() / 2;
        // The cursor is compared with d alone, so a cursor exactly at d lights neither half.
        arrowHalf(painter, colors, QRect(r.left(), r.top(), r.width(), r.height() - d), upDown.state, c.y() < d, adUp);
        arrowHalf(painter, colors, QRect(r.left(), r.top() + d, r.width(), r.height() - d), upDown.state, c.y() > d,
                  adDown);
    } else {
        const int d = r.width() / 2;
        arrowHalf(painter, colors, QRect(r.left(), r.top(), r.width() - d, r.height()), upDown.state, c.x() < d,
                  adLeft);
        arrowHalf(painter, colors, QRect(r.left() + d, r.top(), r.width() - d, r.height()), upDown.state, c.x() > d,
                  adRight);
    }
}

void PaintGroupBox(QPainter &painter, const SkinColors &colors, const QRect &client, const GroupBox &group)
{
    const QFontMetrics metrics = painter.fontMetrics();
    QRect r = client;
    // Lowering the frame by half a text line less one runs its top edge through the caption's
    // middle.
    r.setTop(r.top() + metrics.height() / 2 - 1);
    SkinRectangle(painter, r, group.color);
    r.adjust(1, 1, -1, -1);
    SkinRectangle(painter, r, group.color);
    SkinRoundRect(painter, r, 6, colors.clGroupBoxBorder);

    if (group.caption.isEmpty())
        return;
    // Measured with mnemonics shown, so an ampersand adds no width; the filled box hides the
    // border behind the caption.
    const QSize size = metrics.size(Qt::TextSingleLine | Qt::TextShowMnemonic, group.caption);
    const QRect caption(client.left() + 8, client.top(), size.width(), size.height());
    painter.fillRect(caption, group.color);
    painter.save();
    // parentFont picks the skin's title colour; otherwise the group's own text colour.
    painter.setPen(group.parentFont ? colors.clGroupBoxTitle : group.textColor);
    painter.drawText(caption, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextShowMnemonic, group.caption);
    painter.restore();
}

void PaintToolButton(QPainter &painter, const SkinColors &colors, const QRect &client, const ToolButton &button)
{
    const ControlState &s = button.state;
    // A flat bar's button gets its background rectangle only while hovered or down.
    if (s.mouseOver || button.down || !button.barFlat)
        SkinRectangle(painter, client, button.barColor);
    if (button.separator || button.divider) {
        painter.fillRect(client, button.barColor);
        if (button.divider) {
            // Example: width 8 gives m = 4 and a 2-pixel line at x 3..4, with 3 pixels clear above
            // and below.
            const int m = client.width() / 2;
            QRect line(client.left() + m - 1, client.top() + 3, 2, client.height() - 6);
            Frame3D(painter, line, colors.clBtnGrayText, WindowColor());
        }
        return;
    }
    ButtonFace face;
    face.rect = client;
    face.text = button.text;
    face.glyph = button.glyph;
    // List layout puts the glyph left with spacing 2 and no centring; otherwise glyph on top,
    // spacing 1, centred.
    face.layout = button.listLayout ? glGlyphLeft : glGlyphTop;
    face.spacing = button.listLayout ? 2 : 1;
    face.centre = !button.listLayout;
    face.color = button.barColor;
    face.dropDown = button.dropDown;
    face.flat = button.barFlat;
    face.enabled = s.enabled;
    face.down = button.down;
    // Hot comes from the cursor lying in the client rectangle, not from mouseOver, and pressed
    // also needs leftButtonNow.
    face.hot = client.contains(s.cursor);
    face.pressed = face.hot && button.leftButtonNow;
    DrawButtonFace(painter, colors, face);
}
