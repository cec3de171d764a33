/*
 * Checks the push button, check box, radio button, up-down, combo box, group box and tool bar
 * divider painters. Most checks are parameterised gtest suites whose case tables pair a
 * ControlState and flags with the colours expected at fixed probe pixels. Each test fills the
 * control's description struct, paints it over the whole image with drawnOnPaper and reads back
 * pixels. Captions are drawn with plainText so their pixels can be matched exactly, and inked
 * looks for a given colour anywhere in a rectangle.
 */
#include <gtest/gtest.h>

#include "ComponentTestSupport.h"
#include "components/SkinControlPainters.h"
#include "components/SkinPrimitives.h"
#include "support/CaseName.h"

namespace {

// Used as the parent or control colour; the tests expect it wherever a painter leaves the area
// behind a rounded or small control showing.
const QColor kParent(236, 233, 216);

// Arguments go in the order enabled, mouseOver, lButtonDown, spaceDown; other ControlState members
// keep their defaults, which is why the up-down and combo tests set cursor afterwards.
ControlState stateOf(bool enabled, bool mouseOver, bool lButtonDown, bool spaceDown)
{
    ControlState s;
    s.enabled = enabled;
    s.mouseOver = mouseOver;
    s.lButtonDown = lButtonDown;
    s.spaceDown = spaceDown;
    return s;
}

// Text drawn without smoothing, so its pixels are exactly the ink.
void plainText(QPainter &painter)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    // Without smoothing, no caption pixel is a blend of ink and face, so inked can look for
    // exactly black or exactly the grey text colour.
    font.setStyleStrategy(QFont::NoAntialias);
    painter.setFont(font);
}

// QRect's right() and bottom() are inclusive, so the row loop runs to bottom() and the column
// range ends at right() + 1. It returns at the first row holding the colour and gives false for an
// empty area.
bool inked(const QImage &image, const QRect &area, const QColor &ink)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        if (rowPattern(image, y, area.left(), area.right() + 1, ink).contains(QLatin1Char('#')))
            return true;
    return false;
}

// An invalid row12 means the case has no check at rows 11 and 12; only the hot case sets it.
struct PushButtonCase
{
    const char *name;
    ControlState state;
    bool focused, isDefault, activeIsButton;
    QColor row5, row6, row12; // the face at x 5
    QColor ring;              // the inner ring at (10, 1)
};

std::vector<PushButtonCase> pushButtonCases()
{
    const SkinColors colors;
    const QColor white(Qt::white);
    const QColor silver = colors.clBtnFaceSilver;
    // Height 25: the gradient runs from row 6 (19 rows), or from row 12 under the mouse (13 rows).
    const QColor quarter = firstBandOf(colors.clBtnFaceLight, silver, 19);
    const QColor half = firstBandOf(colors.clBtnFaceLight, silver, 13);
    // A pressed face runs the other way, from silver toward white, over the same 19 rows.
    const QColor pressed = firstBandOf(silver, white, 19);

    // The cases show a pressed look both from the left button with the mouse over it and from a
    // held space key. A default button gets the focused ring only when no push button is active. A
    // disabled button keeps the resting face and differs only in its caption colour.
    return {
        {"rest", stateOf(true, false, false, false), false, false, false, white, quarter, QColor(), white},
        {"hot", stateOf(true, true, false, false), false, false, false, white, white, half, SkinFrames::FrameHot[0]},
        {"pressed", stateOf(true, true, true, false), false, false, false, silver, pressed, QColor(), silver},
        {"space held", stateOf(true, false, false, true), true, false, false, silver, pressed, QColor(), silver},
        {"focused", stateOf(true, false, false, false), true, false, false, white, quarter, QColor(),
         SkinFrames::FrameFocused[0]},
        {"default while no push button is active", stateOf(true, false, false, false), false, true, false, white,
         quarter, QColor(), SkinFrames::FrameFocused[0]},
        {"default while a push button is active", stateOf(true, false, false, false), false, true, true, white, quarter,
         QColor(), white},
        {"disabled", stateOf(false, false, false, false), false, false, false, white, quarter, QColor(), white},
    };
}

class SkinPushButtonTest : public ::testing::TestWithParam<PushButtonCase>
{
};

TEST_P(SkinPushButtonTest, PushButtonByState)
{
    const SkinColors colors;
    const QColor white(Qt::white);
    const PushButtonCase &c = GetParam();
    PushButton button;
    button.parentColor = kParent;
    button.caption = QStringLiteral("OK");
    button.textColor = Qt::black;
    button.state = c.state;
    button.focused = c.focused;
    button.isDefault = c.isDefault;
    button.activeIsButton = c.activeIsButton;
    // plainText runs before PaintButton so that the caption is drawn without smoothing.
    const QImage image = drawnOnPaper(75, 25, [&](QPainter &p) {
        plainText(p);
        PaintButton(p, colors, QRect(0, 0, 75, 25), button);
    });
    EXPECT_EQ(image.pixelColor(5, 5), c.row5);
    EXPECT_EQ(image.pixelColor(5, 6), c.row6);
    // In the hot case the white top runs down through row 11 and the gradient begins at row 12.
    if (c.row12.isValid()) {
        EXPECT_EQ(image.pixelColor(5, 11), white);
        EXPECT_EQ(image.pixelColor(5, 12), c.row12);
    }
    // Row 1 at x 10 lies one pixel inside the top outline, on the inner ring whose colour depends
    // on state, focus and default.
    EXPECT_EQ(image.pixelColor(10, 1), c.ring);
    // The outline and its softened corners.
    EXPECT_EQ(image.pixelColor(10, 0), colors.clBtnBorder);
    // The pixel beside the corner is softened to half the border and half the parent.
    EXPECT_EQ(image.pixelColor(0, 1), BlendColor(colors.clBtnBorder, kParent, 50));
    // Outside the rounded outline the parent shows, not the face.
    EXPECT_EQ(image.pixelColor(0, 0), kParent);
    EXPECT_EQ(image.pixelColor(74, 24), kParent);
    // Only a focused button shows the dotted focus frame two pixels in.
    EXPECT_EQ(image.pixelColor(2, 10) == QColor(Qt::black), c.focused);
    EXPECT_NE(image.pixelColor(2, 11), QColor(Qt::black));
    // A disabled caption is grey.
    const QRect caption(25, 5, 25, 15);
    EXPECT_EQ(inked(image, caption, Qt::black), c.state.enabled);
    EXPECT_EQ(inked(image, caption, colors.clBtnGrayText), !c.state.enabled);
}

INSTANTIATE_TEST_SUITE_P(, SkinPushButtonTest, ::testing::ValuesIn(pushButtonCases()), NameOfCase());

// All three probes are taken on the 13-pixel box, which starts at x 0 when the box is on the left.
struct CheckBoxCase
{
    const char *name;
    ControlState state;
    int check;
    QColor pen, ring, middle; // outline at (6, 2), ring at (5, 3), box middle at (6, 8)
};

// Pressed uses the left button without mouseOver and gets the shadow on both ring and middle.
// Disabled sets mouseOver yet gets no hot ring. A greyed box shows the greyed mark colour, but
// under the mouse it shows the normal mark colour.
std::vector<CheckBoxCase> checkBoxCases()
{
    const SkinColors colors;
    return {
        {"rest", stateOf(true, false, false, false), csUnchecked, colors.clCheckBorder, SkinFrames::FrameSunken[0],
         colors.clBtnFaceLight},
        {"hot", stateOf(true, true, false, false), csUnchecked, colors.clCheckBorder, SkinFrames::FrameHot[0],
         colors.clBtnFaceLight},
        {"pressed", stateOf(true, false, true, false), csUnchecked, colors.clCheckBorder, colors.clBtnFaceShadow,
         colors.clBtnFaceShadow},
        {"disabled", stateOf(false, true, false, false), csUnchecked, ColorFromBGR(Colors::clBtnShadow), WindowColor(),
         WindowColor()},
        {"greyed", stateOf(true, false, false, false), csGrayed, colors.clCheckBorder, SkinFrames::FrameSunken[0],
         colors.clCheckMarkGrayed},
        {"greyed under the mouse", stateOf(true, true, false, false), csGrayed, colors.clCheckBorder,
         SkinFrames::FrameHot[0], colors.clCheckMark},
    };
}

class SkinCheckBoxTest : public ::testing::TestWithParam<CheckBoxCase>
{
};

TEST_P(SkinCheckBoxTest, CheckBoxByState)
{
    const SkinColors colors;
    const CheckBoxCase &c = GetParam();
    CheckBox box;
    box.color = kParent;
    box.state = c.state;
    box.checkState = c.check;
    const QImage image = drawnOnPaper(60, 20, [&](QPainter &p) { PaintCheckBox(p, colors, QRect(0, 0, 60, 20), box); });
    // The box is 13 pixels square, its top one pixel above the middle.
    EXPECT_EQ(image.pixelColor(6, 2), c.pen);
    EXPECT_EQ(image.pixelColor(6, 14), c.pen);
    EXPECT_EQ(image.pixelColor(6, 1), kParent);
    EXPECT_EQ(image.pixelColor(5, 3), c.ring);
    EXPECT_EQ(image.pixelColor(6, 8), c.middle);
    // At x 20, past the box and with no caption, the paper still shows, so the painter does not
    // fill the whole rectangle with box.color.
    EXPECT_EQ(image.pixelColor(20, 8), kPaper);
}

INSTANTIATE_TEST_SUITE_P(, SkinCheckBoxTest, ::testing::ValuesIn(checkBoxCases()), NameOfCase());

} // namespace

// Checked: the green mark; disabled, in the shadow colour.
TEST(SkinControlPainters, CheckedBoxByStateAndSide)
{
    const SkinColors colors;
    const QColor green = ColorFromBGR(0x21A121);
    CheckBox checked;
    checked.color = kParent;
    checked.checkState = csChecked;
    const QImage on =
        drawnOnPaper(60, 20, [&](QPainter &p) { PaintCheckBox(p, colors, QRect(0, 0, 60, 20), checked); });
    // Two pixels of the mark, one up and right and one down and left, both in the mark colour.
    EXPECT_EQ(on.pixelColor(9, 5), green);
    EXPECT_EQ(on.pixelColor(5, 9), green);
    // Disabling changes only the mark colour, to the button shadow colour converted with
    // ColorFromBGR.
    checked.state.enabled = false;
    const QImage off =
        drawnOnPaper(60, 20, [&](QPainter &p) { PaintCheckBox(p, colors, QRect(0, 0, 60, 20), checked); });
    EXPECT_EQ(off.pixelColor(9, 5), ColorFromBGR(Colors::clBtnShadow));

    // Caption on the left: the box at the right edge.
    checked.boxRight = true;
    const QImage right =
        drawnOnPaper(60, 20, [&](QPainter &p) { PaintCheckBox(p, colors, QRect(0, 0, 60, 20), checked); });
    EXPECT_EQ(right.pixelColor(47, 8), ColorFromBGR(Colors::clBtnShadow));
    EXPECT_EQ(right.pixelColor(59, 8), ColorFromBGR(Colors::clBtnShadow));
    EXPECT_EQ(right.pixelColor(6, 8), kPaper);
}

// PaintRadioButton takes no SkinColors; its look comes from the RadioButton struct alone.
TEST(SkinControlPainters, RadioButtonEdgeTakesTheControlColour)
{
    RadioButton radio;
    radio.color = kParent;
    const QImage rest = drawnOnPaper(60, 20, [&](QPainter &p) { PaintRadioButton(p, QRect(0, 0, 60, 20), radio); });
    // The 14-pixel image sits three rows down; its softened edge pixels blend with the control colour.
    const QColor edge = BlendColor(kParent, ColorFromBGR(0x815421), 50);
    // The points are given relative to the 14-pixel image and shifted down 3 rows to where it is
    // drawn.
    for (const QPoint &at : {QPoint(4, 0), QPoint(8, 0), QPoint(2, 1), QPoint(0, 4), QPoint(12, 8), QPoint(8, 12)})
        EXPECT_EQ(rest.pixelColor(at + QPoint(0, 3)), edge) << at.x() << "," << at.y();
    EXPECT_EQ(rest.pixelColor(0, 3), kParent); // outside the circle
    EXPECT_EQ(rest.pixelColor(13, 10), kParent);

    radio.checked = true;
    const QImage checked = drawnOnPaper(60, 20, [&](QPainter &p) { PaintRadioButton(p, QRect(0, 0, 60, 20), radio); });
    // A checked button fills its centre with the dot colour; (6, 9) is near the middle of the
    // image.
    EXPECT_EQ(checked.pixelColor(6, 9), ColorFromBGR(0x21A121));
    radio.checked = false;
    radio.mouseOver = true;
    const QImage hot = drawnOnPaper(60, 20, [&](QPainter &p) { PaintRadioButton(p, QRect(0, 0, 60, 20), radio); });
    // Under the mouse, the pixel at (6, 4), on the image's second row, takes the hot colour and
    // differs from the resting one.
    EXPECT_EQ(hot.pixelColor(6, 4), ColorFromBGR(0x0097E5));
    EXPECT_NE(rest.pixelColor(6, 4), hot.pixelColor(6, 4));
}

namespace {

// y is the cursor row; the halves are probed at (3, 3) for the upper and (3, 13) for the lower.
struct UpDownCase
{
    const char *name;
    bool over, down;
    int y;
    QColor upper, lower;
};

std::vector<UpDownCase> upDownCases()
{
    const SkinColors colors;

    // On the 20-pixel control the halves meet at row 10; a cursor exactly there lights neither
    // half, even with the button down. A hot half gets the light face and a pressed half the
    // shadow face, while the other half stays at rest.
    return {
        {"at rest", false, false, 3, colors.clArrowBtnFace, colors.clArrowBtnFace},
        {"over the upper half", true, false, 3, colors.clArrowBtnFaceLight, colors.clArrowBtnFace},
        {"pressed on the lower half", true, true, 15, colors.clArrowBtnFace, colors.clArrowBtnFaceShadow},
        {"on the middle line: neither", true, true, 10, colors.clArrowBtnFace, colors.clArrowBtnFace},
    };
}

class SkinUpDownTest : public ::testing::TestWithParam<UpDownCase>
{
};

TEST_P(SkinUpDownTest, UpDownHalvesFollowTheCursor)
{
    const SkinColors colors;
    const UpDownCase &c = GetParam();
    UpDown upDown;
    upDown.state = stateOf(true, c.over, c.down, false);
    upDown.state.cursor = QPoint(5, c.y);
    const QImage image =
        drawnOnPaper(15, 20, [&](QPainter &p) { PaintUpDown(p, colors, QRect(0, 0, 15, 20), upDown); });
    EXPECT_EQ(image.pixelColor(3, 3), c.upper);
    EXPECT_EQ(image.pixelColor(3, 13), c.lower);
}

INSTANTIATE_TEST_SUITE_P(, SkinUpDownTest, ::testing::ValuesIn(upDownCases()), NameOfCase());

} // namespace

// An editable combo lights its arrow only with the cursor over the button, while a drop-down list
// lights it wherever the mouse is over the control.
TEST(SkinControlPainters, ComboArrowIsHotWhereverTheMouseIsOnADropDownList)
{
    const SkinColors colors;
    ComboBox combo;
    combo.color = Qt::white;
    combo.state = stateOf(true, true, false, false);
    combo.state.cursor = QPoint(10, 10); // over the text, not the button
    const QRect client(0, 0, 120, 22);
    // For a 120 by 22 client the button sits 2 pixels in from the top, bottom and right: x 101 to
    // 117 (120 - 2 - 17 = 101) and height 22 - 4 = 18.
    const QRect arrow = ComboArrowRect(client, 17);
    EXPECT_EQ(arrow, QRect(101, 2, 17, 18));
    // Probed 3 pixels inside the button, clear of its border and ring.
    const QPoint face = arrow.topLeft() + QPoint(3, 3);

    // The cursor at (10, 10) is over the text, so the editable combo's arrow face stays at rest;
    // row 0 is the edit border and row 1 the white control colour.
    const QImage editable = drawnOnPaper(120, 22, [&](QPainter &p) { PaintComboBox(p, colors, client, combo); });
    EXPECT_EQ(editable.pixelColor(face), colors.clArrowBtnFace);
    EXPECT_EQ(editable.pixelColor(50, 0), colors.clEditBorder);
    EXPECT_EQ(editable.pixelColor(50, 1), QColor(Qt::white));

    combo.dropDownList = true;
    const QImage list = drawnOnPaper(120, 22, [&](QPainter &p) { PaintComboBox(p, colors, client, combo); });
    EXPECT_EQ(list.pixelColor(face), colors.clArrowBtnFaceLight);

    // A simple combo draws no arrow button at all, so the probe shows paper, but it keeps the edit
    // border.
    combo.simple = true;
    const QImage simple = drawnOnPaper(120, 22, [&](QPainter &p) { PaintComboBox(p, colors, client, combo); });
    EXPECT_EQ(simple.pixelColor(face), kPaper);
    EXPECT_EQ(simple.pixelColor(50, 0), colors.clEditBorder);
}

TEST(SkinControlPainters, GroupBoxFrameStartsHalfACaptionDown)
{
    const SkinColors colors;
    GroupBox group;
    group.caption = QStringLiteral("Título");
    group.color = kParent;
    group.textColor = Qt::black;
    int top = 0;
    const QImage image = drawnOnPaper(120, 50, [&](QPainter &p) {
        plainText(p);
        // top is worked out from the same font the painter will use: half the text height minus
        // one. The frame's top line is expected one row below it.
        top = p.fontMetrics().height() / 2 - 1;
        PaintGroupBox(p, colors, QRect(0, 0, 120, 50), group);
    });
    EXPECT_EQ(image.pixelColor(60, top), kParent);
    EXPECT_EQ(image.pixelColor(60, top + 1), colors.clGroupBoxBorder);
    EXPECT_EQ(image.pixelColor(60, 48), colors.clGroupBoxBorder);
    EXPECT_EQ(image.pixelColor(1, 25), colors.clGroupBoxBorder);
    // The frame corners are rounded, so the pixel one in from the left on the top line is not
    // border.
    EXPECT_NE(image.pixelColor(1, top + 1), colors.clGroupBoxBorder); // the rounded corner
    // The caption, 8 pixels in, on the control's colour and in the title colour.
    EXPECT_EQ(image.pixelColor(8, top + 1), kParent);
    bool titled = false;
    // Only the first 15 rows and columns 8 to 59 are searched for caption pixels in the title
    // colour.
    for (int y = 0; y < 15 && !titled; ++y)
        titled = rowPattern(image, y, 8, 60, colors.clGroupBoxTitle).contains(QLatin1Char('#'));
    EXPECT_TRUE(titled);
}

// An 8 by 22 divider draws a dark line at x 3 and a light line at x 4 over rows 3 to 18; the bar
// colour fills the margins.
TEST(SkinControlPainters, ToolBarDividerIsAnEtchedLine)
{
    const SkinColors colors;
    ToolButton divider;
    divider.barColor = kParent;
    divider.divider = true;
    const QImage image =
        drawnOnPaper(8, 22, [&](QPainter &p) { PaintToolButton(p, colors, QRect(0, 0, 8, 22), divider); });
    // Row 2 is still margin, so the line starts at row 3.
    EXPECT_EQ(image.pixelColor(3, 2), kParent);
    EXPECT_EQ(image.pixelColor(3, 3), colors.clBtnGrayText);
    EXPECT_EQ(image.pixelColor(4, 10), WindowColor());
    EXPECT_EQ(image.pixelColor(3, 19), kParent);
    // Column 1 shows the bar colour, so the painter fills its whole rectangle with barColor first.
    EXPECT_EQ(image.pixelColor(1, 10), kParent);
}
