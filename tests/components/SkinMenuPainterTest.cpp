/*
 * Checks menu item sizing and drawing, plus the helpers that turn colours and images grey. itemOf
 * fills a MenuItem with a rectangle, a caption with an ampersand and fixed window, text and grey
 * colours. Tests clear the caption when they probe only the face. Parameterised tables cover the
 * highlight and check states of popup items and the two highlight kinds of a menu bar item.
 * DrawMenuItem takes everything it needs from the MenuItem alone, with no SkinColors.
 */
#include <gtest/gtest.h>

#include "ComponentTestSupport.h"
#include "components/ColorFromBGR.h"
#include "components/SkinMenuPainter.h"
#include "components/SkinPrimitives.h"
#include "support/CaseName.h"

namespace {

MenuItem itemOf(const QRect &rect)
{
    MenuItem item;
    item.rect = rect;
    item.caption = QStringLiteral("&Relacionar");
    item.windowColor = Qt::white;
    item.textColor = Qt::black;
    item.grayTextColor = Qt::gray;
    return item;
}

} // namespace

TEST(SkinMenuPainter, MenuItemsAreWiderAndTallerBarItemsKeepTheirSize)
{
    // A popup item grows by 74 pixels in width and 5 in height, from 100 by 20 to 174 by 25; a bar
    // item keeps the size it is given.
    EXPECT_EQ(MeasureMenuItem(QSize(100, 20), false), QSize(174, 25));
    EXPECT_EQ(MeasureMenuItem(QSize(100, 20), true), QSize(100, 20));
}

namespace {

struct MenuItemCase
{
    const char *name;
    bool highlighted, checked;
    QColor middle, box;
};

std::vector<MenuItemCase> menuItemCases()
{
    // Highlighting changes the face colour at the middle; the check box fill depends on both
    // checked and highlighted, and an invalid box means no box check.
    return {
        {"rest", false, false, Qt::white, QColor()},
        {"highlighted", true, false, ColorFromBGR(0xC2EEFF), QColor()},
        {"checked", false, true, Qt::white, ColorFromBGR(0x6FC0FF)},
        {"checked and highlighted", true, true, ColorFromBGR(0xC2EEFF), ColorFromBGR(0x3E80FE)},
    };
}

class SkinMenuItemTest : public ::testing::TestWithParam<MenuItemCase>
{
};

TEST_P(SkinMenuItemTest, ItemFaceColumnHighlightAndCheckBox)
{
    const QRect rect(0, 0, 200, 25);
    const QColor navy = ColorFromBGR(0x800000);

    const MenuItemCase &c = GetParam();
    MenuItem item = itemOf(rect);
    item.caption.clear();
    item.highlighted = c.highlighted;
    item.checked = c.checked;
    const QImage image = drawnOnPaper(200, 25, [&](QPainter &p) { DrawMenuItem(p, item); });
    EXPECT_EQ(image.pixelColor(150, 12), c.middle);
    // Row 0 takes the highlight frame colour exactly when the item is highlighted.
    EXPECT_EQ(image.pixelColor(150, 0) == navy, c.highlighted);
    if (!c.highlighted) {
        // The image column fades from the window colour into light blue.
        EXPECT_EQ(image.pixelColor(0, 3), firstBandOf(Qt::white, ColorFromBGR(0xE4AD87), 24));
        EXPECT_NE(image.pixelColor(23, 3), QColor(Qt::white));
        EXPECT_EQ(image.pixelColor(24, 3), QColor(Qt::white));
    }
    if (c.box.isValid()) {
        // A checked item gets a frame at x 3, a fill at (5, 5) and a black check mark crossing row
        // 12 somewhere in columns 3 to 20.
        EXPECT_EQ(image.pixelColor(3, 10), navy);
        EXPECT_EQ(image.pixelColor(5, 5), c.box);
        EXPECT_TRUE(rowPattern(image, 12, 3, 21, Qt::black).contains(QLatin1Char('#')));
    }
}

INSTANTIATE_TEST_SUITE_P(, SkinMenuItemTest, ::testing::ValuesIn(menuItemCases()), NameOfCase());

} // namespace

TEST(SkinMenuPainter, SeparatorStartsSixPixelsIntoTheTextArea)
{
    // A 9-pixel separator item puts its line on the middle row, row 4.
    MenuItem item = itemOf(QRect(0, 0, 100, 9));
    item.separator = true;
    const QImage image = drawnOnPaper(100, 9, [&](QPainter &p) { DrawMenuItem(p, item); });
    const QColor line = ColorFromBGR(0xCB8C6A);
    // The text area starts at x 24 and the line at x 24 + 6 = 30, then runs 70 pixels to the right
    // edge at 100.
    EXPECT_EQ(rowPattern(image, 4, 24, 100, line), QString(6, QLatin1Char('.')) + QString(70, QLatin1Char('#')));
    // Row 3 holds none of the line colour, so the line is one pixel thick.
    EXPECT_EQ(rowPattern(image, 3, 24, 100, line), QString(76, QLatin1Char('.')));
}

namespace {

struct BarItemCase
{
    const char *name;
    bool hotLight;
    QColor bottom;
};

std::vector<BarItemCase> barItemCases()
{
    // The mouse-over and menu-open highlights differ only in the colour at the gradient's bottom.
    return {{"under the mouse", true, ColorFromBGR(0x97D4FF)}, {"menu open", false, ColorFromBGR(0xE4AD87)}};
}

class SkinBarItemTest : public ::testing::TestWithParam<BarItemCase>
{
};

TEST_P(SkinBarItemTest, BarItemHighlightIsAVerticalGradient)
{
    const BarItemCase &c = GetParam();
    MenuItem item = itemOf(QRect(0, 0, 60, 20));
    item.caption.clear();
    item.barItem = true;
    item.highlighted = true;
    item.hotLight = c.hotLight;
    const QImage image = drawnOnPaper(60, 20, [&](QPainter &p) { DrawMenuItem(p, item); });
    EXPECT_EQ(image.pixelColor(30, 0), ColorFromBGR(0x800000));
    // No image column on a bar item: the gradient fills the frame's inside from its left edge.
    EXPECT_EQ(image.pixelColor(1, 1), firstBandOf(BlendColor(Qt::white, c.bottom, 25), c.bottom, 18));
    // The last band comes within 12 of the bottom colour on the blue channel, the only channel
    // checked.
    EXPECT_LT(qAbs(image.pixelColor(30, 18).blue() - c.bottom.blue()), 12);
}

INSTANTIATE_TEST_SUITE_P(, SkinBarItemTest, ::testing::ValuesIn(barItemCases()), NameOfCase());

} // namespace

TEST(SkinMenuPainter, GreyImagesAreLightenedAndCapped)
{
    // A dark colour is lightened to grey 80. A near-white input comes out at 246, below its own
    // channel value of 250, so the result is capped.
    EXPECT_EQ(GrayColor(QColor(30, 60, 90), 20), QColor(80, 80, 80));
    EXPECT_EQ(GrayColor(QColor(250, 250, 250), 20), QColor(246, 246, 246));
    QImage image(3, 1, QImage::Format_ARGB32);
    image.setPixelColor(0, 0, QColor(30, 60, 90));
    image.setPixelColor(1, 0, QColor(30, 60, 90));
    // GrayBitmap works in place; the fully transparent pixel keeps alpha 0 while both opaque
    // pixels get the same grey as GrayColor.
    image.setPixelColor(2, 0, QColor(255, 255, 255, 0));
    GrayBitmap(image, 20);
    EXPECT_EQ(image.pixelColor(0, 0), QColor(80, 80, 80));
    EXPECT_EQ(image.pixelColor(1, 0), QColor(80, 80, 80));
    EXPECT_EQ(image.pixelColor(2, 0).alpha(), 0);
}
