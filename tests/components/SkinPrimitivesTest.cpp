/*
 * Checks the shared drawing primitives: colour blending, gradient fills, check marks, chevron and
 * sort arrows, 3D and double frames, rounded rectangles and corner smoothing, plus the arrow
 * button, button face, glyph placement and grid header painters built on them. drawn and rows wrap
 * the support helpers so that every test paints on paper and compares exact pixels or '#'/'.' row
 * patterns. Several checks compare whole drawings pixel by pixel, so a one-pixel change in a
 * primitive shows up here. Parameterised tables cover the blend percentages, arrow button states
 * and header selection.
 */
#include <QPainter>
#include <gtest/gtest.h>

#include "ComponentTestSupport.h"
#include "components/SkinPrimitives.h"
#include "support/CaseName.h"

namespace {

// Wraps drawnOnPaper, so every drawing starts on kPaper and untouched pixels compare equal to it.
template <typename Draw>
QImage drawn(int width, int height, Draw draw)
{
    return drawnOnPaper(width, height, draw);
}

// Returns one pattern string per row from y0 up to but not including y1, so rows(image, 0, 10,
// ...) gives ten strings.
QStringList rows(const QImage &image, int y0, int y1, const QColor &color)
{
    return rowsOf(image, y0, y1, color);
}

struct BlendCase
{
    const char *name;
    QColor from;
    QColor to;
    int percent;
    QColor expected;
};

// Each channel moves toward the second colour by percent, and the step is truncated. For example
// 255 * 50 / 100 = 127 gives 0x7F; at 25 percent, 10 + 25 = 35, 200 - 25 = 175 and 30 + 50 = 80;
// and 200 * 33 / 100 = 66 gives 200 - 66 = 134.
const BlendCase kSkinBlendColorCases[] = {
    {"black to white at 50", Qt::black, Qt::white, 50, QColor(0x7F, 0x7F, 0x7F)},
    {"percent 0 keeps the first", QColor(10, 200, 30), QColor(110, 100, 230), 0, QColor(10, 200, 30)},
    {"percent 100 gives the second", QColor(10, 200, 30), QColor(110, 100, 230), 100, QColor(110, 100, 230)},
    {"a quarter, channels up and down", QColor(10, 200, 30), QColor(110, 100, 230), 25, QColor(35, 175, 80)},
    {"downward steps truncate toward zero", QColor(200, 200, 200), Qt::black, 33, QColor(134, 134, 134)},
};

class SkinBlendColorTest : public ::testing::TestWithParam<BlendCase>
{
};

TEST_P(SkinBlendColorTest, BlendColorMovesEachChannelTowardTheSecondColour)
{
    const BlendCase &c = GetParam();
    EXPECT_EQ(BlendColor(c.from, c.to, c.percent), c.expected);
}

INSTANTIATE_TEST_SUITE_P(, SkinBlendColorTest, ::testing::ValuesIn(kSkinBlendColorCases), NameOfCase());

} // namespace

TEST(SkinPrimitives, GradientFillGivesOneRowPerBandAndStaysInsideItsRectangle)
{
    const QColor from(0, 0, 0);
    const QColor to(255, 100, 50);
    // 255 rows: band k on row k; the last band would start on row 255, outside.
    const QImage image =
        drawn(4, 260, [&](QPainter &p) { GradientFill(p, QRect(0, 0, 4, 255), gdTopToBottom, from, to); });
    // Band k has the channels k, k * 100 / 255 and k * 50 / 255, so red goes up one per row and
    // the others are truncated.
    for (int k = 0; k < 255; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(image.pixelColor(2, k), QColor(k, k * 100 / 255, k * 50 / 255));
    }
    for (int y = 255; y < 260; ++y)
        EXPECT_EQ(image.pixelColor(2, y), kPaper) << "row " << y;

    // Left to right over 300 columns: every band inside, nothing past the right edge.
    const QImage wide =
        drawn(310, 2, [&](QPainter &p) { GradientFill(p, QRect(0, 0, 300, 2), gdLeftToRight, from, to); });
    // The first column is exactly the start colour.
    EXPECT_EQ(wide.pixelColor(0, 0), from);
    // The last column is one step short of the end colour, so the end colour is never reached.
    EXPECT_EQ(wide.pixelColor(299, 0), QColor(254, 99, 49));
    EXPECT_EQ(wide.pixelColor(300, 0), kPaper);

    // Other directions draw nothing; the diagonal stays inside too.
    EXPECT_EQ(drawn(10, 10, [&](QPainter &p) { GradientFill(p, QRect(0, 0, 10, 10), 7, from, to); }).pixelColor(5, 5),
              kPaper);
    // The diagonal fill covers x and y 1 to 10, leaving the image's outer ring of paper.
    const QImage diagonal =
        drawn(12, 12, [&](QPainter &p) { GradientFill(p, QRect(1, 1, 10, 10), gdDiagonal, from, to); });
    EXPECT_EQ(diagonal.pixelColor(0, 0), kPaper);
    EXPECT_EQ(diagonal.pixelColor(11, 11), kPaper);
    EXPECT_NE(diagonal.pixelColor(5, 5), kPaper);
    // Drawn again at the same size in the other direction, it runs the other way.
    const QImage reversed =
        drawn(12, 12, [&](QPainter &p) { GradientFill(p, QRect(1, 1, 10, 10), gdDiagonal, to, from); });
    // Swapping the colours changes both the first and the last pixel of the diagonal.
    EXPECT_NE(reversed.pixelColor(1, 1), diagonal.pixelColor(1, 1));
    EXPECT_NE(reversed.pixelColor(10, 10), diagonal.pixelColor(10, 10));
}

TEST(SkinPrimitives, CheckMarkIsThreePixelsThick)
{
    // The mark is drawn in an 11 by 10 box; the expected rows show strokes three pixels thick
    // meeting at the bottom on row 8.
    const QImage image = drawn(11, 10, [](QPainter &p) { DrawCheckMark(p, QRect(0, 0, 11, 10), Qt::black); });
    const QStringList expected = {
        "...........", // 0
        "...........", // 1
        "........#..", // 2
        ".......##..", // 3
        "..#...###..", // 4
        "..##.###...", // 5
        "..#####....", // 6
        "...###.....", // 7
        "....#......", // 8
        "...........", // 9
    };
    EXPECT_EQ(rows(image, 0, 10, Qt::black), expected);
}

TEST(SkinPrimitives, ArrowsAreChevronsThreeStrokesThick)
{
    // Size 0: strokes 1, 2 and 3 pixels from the centre (7, 7).
    const QImage down = drawn(15, 12, [](QPainter &p) { DrawArrow(p, QRect(0, 0, 15, 15), adDown, 0, Qt::black); });
    EXPECT_EQ(rows(down, 5, 11, Qt::black), QStringList({
                                                "...............",
                                                "....###.###....",
                                                ".....#####.....",
                                                "......###......",
                                                ".......#.......",
                                                "...............",
                                            }));
    // Rows 3 to 11 hold the right-pointing chevron, whose tip is at x 9 on row 7.
    const QImage right = drawn(12, 15, [](QPainter &p) { DrawArrow(p, QRect(0, 0, 15, 15), adRight, 0, Qt::black); });
    EXPECT_EQ(rows(right, 3, 12, Qt::black), QStringList({
                                                 "............",
                                                 "......#.....",
                                                 "......##....",
                                                 "......###...",
                                                 ".......###..",
                                                 "......###...",
                                                 "......##....",
                                                 "......#.....",
                                                 "............",
                                             }));
}

TEST(SkinPrimitives, SortArrowIsSevenPixelsAtItsBaseAndFourRowsHigh)
{
    // With direction 0 the base is 7 pixels wide on row 4 and the apex is a single pixel on row 7.
    const QImage apexDown = drawn(11, 10, [](QPainter &p) { DrawSortArrow(p, QRect(0, 0, 11, 10), 0, Qt::black); });
    EXPECT_EQ(rows(apexDown, 3, 9, Qt::black), QStringList({
                                                   "...........",
                                                   ".#######...",
                                                   "..#####....",
                                                   "...###.....",
                                                   "....#......",
                                                   "...........",
                                               }));
    // With direction 1 the same shape is flipped: the apex is on row 3 and the base on row 6.
    const QImage apexUp = drawn(11, 10, [](QPainter &p) { DrawSortArrow(p, QRect(0, 0, 11, 10), 1, Qt::black); });
    EXPECT_EQ(rows(apexUp, 2, 8, Qt::black), QStringList({
                                                 "...........",
                                                 "....#......",
                                                 "...###.....",
                                                 "..#####....",
                                                 ".#######...",
                                                 "...........",
                                             }));
    // Direction 2 draws nothing.
    EXPECT_EQ(drawn(11, 10, [](QPainter &p) { DrawSortArrow(p, QRect(0, 0, 11, 10), 2, Qt::black); }).pixelColor(4, 5),
              kPaper);
}

TEST(SkinPrimitives, FramesAndCorners)
{
    const QColor top(10, 10, 10);
    const QColor bottom(200, 200, 200);
    // Frame3D: the top-right and bottom-left corners go to the second colour.
    QRect shrunk(0, 0, 4, 3);
    // Frame3D takes its rectangle by reference and shrinks it by one pixel on every side.
    const QImage frame = drawn(4, 3, [&](QPainter &p) { Frame3D(p, shrunk, top, bottom); });
    EXPECT_EQ(rows(frame, 0, 3, top), QStringList({"###.", "#...", "...."}));
    EXPECT_EQ(rows(frame, 0, 3, bottom), QStringList({"...#", "...#", "####"}));
    // (0, 0, 4, 3) becomes (1, 1, 2, 1), ready for a further inner frame.
    EXPECT_EQ(shrunk, QRect(1, 1, 2, 1));

    // A 4-pixel rounded rectangle leaves its corner pixels; the smoothing blends the three beside them.
    const QImage round = drawn(8, 6, [&](QPainter &p) {
        const QColor fill(Qt::white);
        SkinRoundRect(p, QRect(0, 0, 8, 6), 4, Qt::black, &fill);
    });
    // With radius 4 the outline cuts two pixels off each corner, and the fill stays inside the
    // outline.
    EXPECT_EQ(rows(round, 0, 6, Qt::black),
              QStringList({"..####..", ".#....#.", "#......#", "#......#", ".#....#.", "..####.."}));
    EXPECT_EQ(round.pixelColor(0, 0), kPaper);
    // SmoothRoundCorners paints the three pixels next to each cut corner with a half-and-half
    // blend of the two colours and leaves the corner pixel itself alone.
    const QImage smooth = drawn(8, 6, [&](QPainter &p) {
        const QColor fill(Qt::white);
        SkinRoundRect(p, QRect(0, 0, 8, 6), 4, Qt::black, &fill);
        SmoothRoundCorners(p, QRect(0, 0, 8, 6), Qt::black, Qt::white);
    });
    const QColor mid(0x7F, 0x7F, 0x7F);
    EXPECT_EQ(rows(smooth, 0, 6, mid),
              QStringList({".#....#.", "##....##", "........", "........", "##....##", ".#....#."}));

    // SmoothCorners on a plain rectangle blends only the four corner pixels themselves.
    const QImage corners = drawn(5, 4, [&](QPainter &p) { SmoothCorners(p, QRect(0, 0, 5, 4), Qt::black, Qt::white); });
    EXPECT_EQ(rows(corners, 0, 4, mid), QStringList({"#...#", ".....", ".....", "#...#"}));

    // Two rings: c0 and c2 outside, c1 and c3 inside.
    const FrameColors ring = {QColor(1, 1, 1), QColor(2, 2, 2), QColor(3, 3, 3), QColor(4, 4, 4)};
    // Rows 0 and 1 get colours 0 and 1, and the bottom rows 5 and 4 get colours 2 and 3; row 2,
    // inside both rings, stays paper.
    const QImage doubled = drawn(6, 6, [&](QPainter &p) { DrawDoubleFrame(p, QRect(0, 0, 6, 6), ring); });
    EXPECT_EQ(doubled.pixelColor(2, 0), ring[0]);
    EXPECT_EQ(doubled.pixelColor(2, 1), ring[1]);
    EXPECT_EQ(doubled.pixelColor(2, 5), ring[2]);
    EXPECT_EQ(doubled.pixelColor(2, 4), ring[3]);
    EXPECT_EQ(doubled.pixelColor(2, 2), kPaper);
}

namespace {

struct ArrowButtonCase
{
    const char *name;
    bool enabled, hot, pressed;
    QColor face, border;
    QColor ring;
};

// The disabled case sets hot and pressed too, yet expects the disabled colours.
std::vector<ArrowButtonCase> arrowButtonCases()
{
    const SkinColors colors;
    return {
        {"rest", true, false, false, colors.clArrowBtnFace, colors.clArrowBtnBorder, SkinFrames::FrameArrowBtn[0]},
        {"hot", true, true, false, colors.clArrowBtnFaceLight, colors.clArrowBtnBorder,
         SkinFrames::FrameArrowBtnHot[0]},
        {"pressed", true, true, true, colors.clArrowBtnFaceShadow, colors.clArrowBtnBorderShadow,
         SkinFrames::FrameArrowBtnPressed[0]},
        {"disabled", false, true, true, colors.clArrowBtnFaceDisable, colors.clArrowBtnBorderDisable,
         SkinFrames::FrameArrowBtnDisable[0]},
    };
}

class SkinArrowButtonTest : public ::testing::TestWithParam<ArrowButtonCase>
{
};

TEST_P(SkinArrowButtonTest, ArrowButtonByState)
{
    const SkinColors colors;
    const QRect rect(0, 0, 17, 18);

    const ArrowButtonCase &c = GetParam();
    ArrowButton button;
    button.rect = rect;
    button.enabled = c.enabled;
    button.hot = c.hot;
    button.pressed = c.pressed;
    button.size = 1;
    const QImage image = drawn(17, 18, [&](QPainter &p) { DrawArrowButton(p, colors, button); });
    EXPECT_EQ(image.pixelColor(3, 3), c.face);
    EXPECT_EQ(image.pixelColor(8, 0), c.border);
    EXPECT_EQ(image.pixelColor(8, 1), c.ring);
    // The corner pixel is softened against WindowColor, not a parent colour.
    EXPECT_EQ(image.pixelColor(0, 0), BlendColor(c.border, WindowColor(), 50));
    const QColor arrow = c.enabled ? colors.clArrow : colors.clArrowDisable;
    // The arrow only has to cross row 9, and it is drawn in the disabled arrow colour when not
    // enabled.
    EXPECT_TRUE(rowPattern(image, 9, 0, 17, arrow).contains(QLatin1Char('#')));
}

INSTANTIATE_TEST_SUITE_P(, SkinArrowButtonTest, ::testing::ValuesIn(arrowButtonCases()), NameOfCase());

} // namespace

// With no glyph or caption, a flat button at rest changes no pixel of the background painted
// before it.
TEST(SkinPrimitives, FlatButtonAtRestPaintsOnlyItsGlyphAndCaption)
{
    const SkinColors colors;
    const QColor behind(120, 130, 140);
    ButtonFace face;
    face.rect = QRect(0, 0, 30, 20);
    face.color = behind;
    face.flat = true;
    const QImage image = drawn(30, 20, [&](QPainter &p) {
        p.fillRect(0, 0, 30, 20, behind);
        DrawButtonFace(p, colors, face);
    });
    // Every row must match the background colour in all 30 columns.
    for (int y = 0; y < 20; ++y)
        EXPECT_EQ(rowPattern(image, y, 0, 30, behind), QString(30, QLatin1Char('#'))) << "row " << y;

    // Hot, it gets the light face, the outline and the button frame.
    face.hot = true;
    // Hot, the button draws its border on row 0, the first button frame colour on row 1 and the
    // light face inside.
    const QImage hot = drawn(30, 20, [&](QPainter &p) { DrawButtonFace(p, colors, face); });
    EXPECT_EQ(hot.pixelColor(10, 0), colors.clBtnBorder);
    EXPECT_EQ(hot.pixelColor(10, 1), SkinFrames::FrameButton[0]);
    EXPECT_EQ(hot.pixelColor(10, 10), colors.clBtnFaceLight);
}

TEST(SkinPrimitives, GlyphWithoutTextIsCentred)
{
    // A 6 by 4 glyph in a 20 by 10 rectangle lands at x (20 - 6) / 2 = 7 and y (10 - 4) / 2 = 3.
    QPixmap glyph(6, 4);
    glyph.fill(Qt::black);
    const QImage image = drawn(20, 10, [&](QPainter &p) {
        DrawGlyphAndText(p, QRect(0, 0, 20, 10), glyph, QString(), 9, glGlyphLeft, false, true);
    });
    EXPECT_EQ(rows(image, 2, 8, Qt::black), QStringList({
                                                "....................",
                                                ".......######.......",
                                                ".......######.......",
                                                ".......######.......",
                                                ".......######.......",
                                                "....................",
                                            }));
}

namespace {

struct HeaderSectionCase
{
    const char *name;
    bool selected;
    QColor line;
};

std::vector<HeaderSectionCase> headerSectionCases()
{
    const SkinColors colors;
    return {{"plain", false, colors.clGridHeaderBorder}, {"selected", true, colors.clGridHeaderSelected}};
}

class SkinHeaderSectionTest : public ::testing::TestWithParam<HeaderSectionCase>
{
};

// A selected section differs only in the colour its bottom rows fade toward.
TEST_P(SkinHeaderSectionTest, HeaderSectionBottomLinesAndSeparators)
{
    const SkinColors colors;
    HeaderSection section;
    section.rect = QRect(0, 0, 40, 20);
    section.faceColor = colors.clGridHeaderFace;
    section.leftLine = true;

    const HeaderSectionCase &c = GetParam();
    section.selected = c.selected;
    // The 42 by 22 image is larger than the 40 by 20 section, so the checks at x 40 and y 20 can
    // show that nothing is drawn outside it.
    const QImage image = drawn(42, 22, [&](QPainter &p) { DrawHeaderSection(p, colors, section); });
    // The last three rows of the section fade toward the line colour.
    EXPECT_EQ(image.pixelColor(20, 17), BlendColor(section.faceColor, c.line, 33));
    // The bottom rows blend 33, 66 and 99 percent toward the line colour, so even row 19 is not
    // quite the line colour.
    EXPECT_EQ(image.pixelColor(20, 18), BlendColor(section.faceColor, c.line, 66));
    EXPECT_EQ(image.pixelColor(20, 19), BlendColor(section.faceColor, c.line, 99));
    // Separators on the first and last columns, rows 2 to 15; nothing outside the section.
    EXPECT_EQ(image.pixelColor(39, 2), colors.clGridHeaderBorder);
    EXPECT_EQ(image.pixelColor(39, 15), colors.clGridHeaderBorder);
    // The right separator covers rows 2 to 15 only.
    EXPECT_NE(image.pixelColor(39, 16), colors.clGridHeaderBorder);
    // With leftLine set, column 0 carries a separator blended 90 percent toward WindowColor,
    // lighter than the right one.
    EXPECT_EQ(image.pixelColor(0, 8), BlendColor(colors.clGridHeaderBorder, WindowColor(), 90));
    EXPECT_EQ(image.pixelColor(40, 8), kPaper);
    EXPECT_EQ(image.pixelColor(20, 20), kPaper);
    // The face runs from a lighter top to the face colour.
    EXPECT_EQ(image.pixelColor(20, 0), BlendColor(section.faceColor, WindowColor(), 40));
}

INSTANTIATE_TEST_SUITE_P(, SkinHeaderSectionTest, ::testing::ValuesIn(headerSectionCases()), NameOfCase());

} // namespace
