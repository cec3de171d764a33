/*
 * Checks that ColorFromBGR reads a plain stored colour with blue in the high byte and red in the
 * low, and that BGRFromColor gives back the same stored value. A second test checks that system
 * colour constants are resolved through the palette passed in, one palette role per constant.
 */
#include <QPalette>
#include <gtest/gtest.h>

#include "components/ColorFromBGR.h"
#include "support/CaseName.h"

namespace {

struct PlainCase
{
    const char *name;
    TColor stored;
    QColor expected;
};

// Each case is checked in both directions: $B3B364 splits into low byte $64 = 100 red, middle $B3
// = 179 green and high $B3 = 179 blue.
const PlainCase kColorFromBGRPlainCases[] = {
    {"navy $800000", 0x800000, QColor(0, 0, 128)},     {"$B3B364", 0xB3B364, QColor(100, 179, 179)},
    {"teal", Colors::clTeal, QColor(0, 128, 128)},     {"money green", Colors::clMoneyGreen, QColor(192, 220, 192)},
    {"pure red $0000FF", 0x0000FF, QColor(255, 0, 0)},
};

class ColorFromBGRPlainTest : public ::testing::TestWithParam<PlainCase>
{
};

TEST_P(ColorFromBGRPlainTest, PlainColoursKeepBlueInTheHighByte)
{
    const PlainCase &c = GetParam();
    EXPECT_EQ(ColorFromBGR(c.stored), c.expected);
    EXPECT_EQ(BGRFromColor(c.expected), c.stored);
}

// The fourth argument gives each generated test its name from the case.
INSTANTIATE_TEST_SUITE_P(, ColorFromBGRPlainTest, ::testing::ValuesIn(kColorFromBGRPlainCases), NameOfCase());

} // namespace

TEST(ColorFromBGR, SystemColoursFollowThePalette)
{
    // Every role gets a different colour, so a constant resolved through the wrong role fails.
    QPalette palette;
    palette.setColor(QPalette::Button, QColor(1, 2, 3));
    palette.setColor(QPalette::Base, QColor(4, 5, 6));
    palette.setColor(QPalette::Dark, QColor(7, 8, 9));
    palette.setColor(QPalette::Light, QColor(10, 11, 12));
    palette.setColor(QPalette::Shadow, QColor(13, 14, 15));

    EXPECT_EQ(ColorFromBGR(Colors::clBtnFace, palette), QColor(1, 2, 3));
    EXPECT_EQ(ColorFromBGR(Colors::clWindow, palette), QColor(4, 5, 6));
    EXPECT_EQ(ColorFromBGR(Colors::clBtnShadow, palette), QColor(7, 8, 9));
    EXPECT_EQ(ColorFromBGR(Colors::clBtnHighlight, palette), QColor(10, 11, 12));
    EXPECT_EQ(ColorFromBGR(Colors::clWindowFrame, palette), QColor(13, 14, 15));
}
