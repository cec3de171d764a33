#pragma once

#include <QColor>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QString>

#include "components/SkinColors.h"

class QPainter;

// The skin's painters of the common controls. Each draws one control from a
// plain description of it, so what it paints depends on nothing else; the
// style fills the description from the widget and its hook state.

// What the hook knows of a control when it is painted.
struct ControlState
{
    bool enabled = true;
    bool mouseOver = false;   // the mouse is over the control
    bool lButtonDown = false; // the left button went down on it and has not come up
    bool spaceDown = false;   // the space bar is held down on it
    QPoint cursor;            // the mouse, in the control's coordinates
};

// A one-pixel border in the edit border colour, and inside it a ring in the
// control's own colour, for controls with a sunken border.
void PaintEditBorder(QPainter &painter, const SkinColors &colors, const QRect &rect, const QColor &controlColor);

struct ComboBox
{
    QColor color; // the control's own colour
    ControlState state;
    bool simple = false;       // the list is always shown: border only
    bool dropDownList = false; // no editing: the button is hot wherever the mouse is
    int buttonWidth = 17;
};
// The rectangle of a combo box's arrow button.
QRect ComboArrowRect(const QRect &client, int buttonWidth);
void PaintComboBox(QPainter &painter, const SkinColors &colors, const QRect &client, const ComboBox &combo);

struct PushButton
{
    QColor parentColor;
    QString caption;
    QColor textColor;
    ControlState state;
    bool focused = false;
    bool isDefault = false;
    bool activeIsButton = false; // the focused control is a push button
    bool withGlyph = false;      // a glyph button: glyph and caption laid out together
    QPixmap glyph;
    int spacing = 4;
    int layout = 0;
};
void PaintButton(QPainter &painter, const SkinColors &colors, const QRect &client, const PushButton &button);

enum CheckState { csUnchecked = 0, csChecked = 1, csGrayed = 2 };
struct CheckBox
{
    QColor color;
    bool boxRight = false; // caption left of the box
    ControlState state;
    int checkState = csUnchecked;
};
void PaintCheckBox(QPainter &painter, const SkinColors &colors, const QRect &client, const CheckBox &box);
// The 13-pixel square of a check box with its mark or its greyed fill.
void PaintCheckSquare(QPainter &painter, const SkinColors &colors, const QRect &square, const ControlState &state,
                      int checkState);

struct RadioButton
{
    QColor color;
    bool buttonRight = false;
    bool mouseOver = false;
    bool checked = false;
};
void PaintRadioButton(QPainter &painter, const QRect &client, const RadioButton &radio);

struct UpDown
{
    bool vertical = true;
    bool internal = true; // an edit's own buttons: the whole rectangle, always vertical
    ControlState state;
};
void PaintUpDown(QPainter &painter, const SkinColors &colors, const QRect &client, const UpDown &upDown);

struct GroupBox
{
    QString caption;
    QColor color;
    QColor textColor;
    bool parentFont = true; // the caption then takes the group-box title colour
};
// The caption is drawn in the painter's font.
void PaintGroupBox(QPainter &painter, const SkinColors &colors, const QRect &client, const GroupBox &group);

struct ToolButton
{
    QColor barColor;
    bool barFlat = true;
    bool separator = false;
    bool divider = false;
    bool listLayout = false; // glyph left of the caption
    QString text;
    QPixmap glyph;
    ControlState state;
    bool down = false;
    bool dropDown = false;
    bool leftButtonNow = false; // the left button is down at this moment
};
void PaintToolButton(QPainter &painter, const SkinColors &colors, const QRect &client, const ToolButton &button);
