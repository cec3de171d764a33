/*
 * Checks TEvGradient's defaults, the colour each line gets, how each direction maps lines to the
 * panel's edges, and that repaints happen only on real changes. Most checks paint a black-to-blue
 * panel 255 pixels long, built by blackToBlue, and compare each line's blue with expectedBlue.
 * PaintCounter counts paint events for the repaint check.
 */
#include <cmath>
#include <vector>

#include <QLabel>
#include <QPaintEvent>
#include <QTest>
#include <gtest/gtest.h>

#include "ComponentTestSupport.h"
#include "components/TEvGradient.h"
#include "support/CaseName.h"

namespace {

using Direction = TEvGradient::TEvFillDirection;

// A panel 255 pixels long in the gradient's direction, from black to pure
// blue ($FF0000): entry i of the graded table has blue i.
TEvGradient &blackToBlue(TEvGradient &panel, Direction direction)
{
    panel.setBeginColor(0x000000);
    panel.setEndColor(0xFF0000);
    panel.setDirection(direction);
    const bool vertical = direction == Direction::fdTopToBottom || direction == Direction::fdBottomToTop;
    // 255 lines along the direction and 10 across, so each line's colour is checked on a strip of
    // 10 pixels.
    panel.resize(vertical ? QSize(10, 255) : QSize(255, 10));
    return panel;
}

int expectedBlue(int line, int length)
{
    return int(std::nearbyint(253.0 / length * line + 1));
}

class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget &widget) { widget.installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // A bool adds as 0 or 1. Returning false lets the paint go through.
        count += event->type() == QEvent::Paint;
        return false;
    }
};

} // namespace

TEST(TEvGradient, HasThePublishedDefaults)
{
    TEvGradient panel;
    EXPECT_EQ(panel.property("BeginColor").value<TColor>(), 0xFF0000u);
    EXPECT_EQ(panel.property("EndColor").value<TColor>(), 0u);
    EXPECT_EQ(panel.property("Direction").value<Direction>(), Direction::fdTopToBottom);
    // A fresh panel is 100 x 100 and grades from top to bottom.
    EXPECT_EQ(panel.size(), QSize(100, 100));
}

TEST(TEvGradient, TopToBottomRowsRunFromOneStepPastTheBeginToOneShortOfTheEnd)
{
    TEvGradient panel;
    const QImage image = shotOf(blackToBlue(panel, Direction::fdTopToBottom));
    struct Case
    {
        int row;
        int blue;
    };
    // Spot checks at the first, middle and last rows, against blues worked out by hand.
    for (const Case c : {Case{0, 1}, Case{127, 127}, Case{254, 253}}) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(image.pixelColor(5, c.row), QColor(0, 0, c.blue));
    }
    for (int y = 0; y < 255; ++y) {
        SCOPED_TRACE(y);
        EXPECT_EQ(image.pixelColor(0, y), QColor(0, 0, expectedBlue(y, 255)));
        EXPECT_EQ(image.pixelColor(9, y), image.pixelColor(0, y)) << "each row is one colour";
    }
}

namespace {

struct DirectionCase
{
    const char *name;
    Direction direction;
    bool vertical;
    bool reversed;
};

const DirectionCase kTEvGradientDirectionCases[] = {
    {"bottom to top", Direction::fdBottomToTop, true, true},
    {"left to right", Direction::fdLeftToRight, false, false},
    {"right to left", Direction::fdRightToLeft, false, true},
};

class TEvGradientDirectionTest : public ::testing::TestWithParam<DirectionCase>
{
};

TEST_P(TEvGradientDirectionTest, EachDirectionStartsAtItsOwnEdge)
{
    const DirectionCase &c = GetParam();
    TEvGradient panel;
    const QImage image = shotOf(blackToBlue(panel, c.direction));
    for (int pos = 0; pos < 255; ++pos) {
        // Reversed, line k lands at 255 - k: position p shows line 255 - p.
        const int line = c.reversed ? 255 - pos : pos;
        const QColor pixel = c.vertical ? image.pixelColor(3, pos) : image.pixelColor(pos, 3);
        ASSERT_EQ(pixel, QColor(0, 0, expectedBlue(line, 255))) << "at " << pos;
    }
}

INSTANTIATE_TEST_SUITE_P(, TEvGradientDirectionTest, ::testing::ValuesIn(kTEvGradientDirectionCases), NameOfCase());

} // namespace

TEST(TEvGradient, ErrorListTitleBandRunsFromTealToItsEndColour)
{
    TEvGradient panel;
    panel.setBeginColor(Colors::clTeal);
    panel.setEndColor(0xB3B364);
    panel.setDirection(Direction::fdLeftToRight);
    panel.resize(684, 34);
    auto *caption = new QLabel(QStringLiteral("Relação de Erros da Exportação"), &panel);
    caption->move(12, 5);
    const QImage image = shotOf(panel);

    // The band starts exactly at teal on the left and ends at the end colour on the right.
    EXPECT_EQ(image.pixelColor(0, 33), QColor(0, 128, 128));
    EXPECT_EQ(image.pixelColor(683, 33), QColor(100, 179, 179));
    // Every end channel is at least its begin channel, so no channel may drop from one column to
    // the next along the bottom row.
    for (int x = 1; x < 684; ++x) {
        const QColor before = image.pixelColor(x - 1, 33), here = image.pixelColor(x, 33);
        ASSERT_TRUE(here.red() >= before.red() && here.green() >= before.green() && here.blue() >= before.blue())
            << "at " << x;
    }
}

TEST(TEvGradient, OnlyAChangedColourOrDirectionRepaints)
{
    TEvGradient panel;
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    QCoreApplication::processEvents();
    // Installed after the first exposure has been painted, so that paint isn't counted.
    PaintCounter counter(panel);

    panel.setBeginColor(panel.BeginColor());
    panel.setEndColor(panel.EndColor());
    panel.setDirection(panel.Direction());
    QCoreApplication::processEvents();
    // Setting each property to its current value must not schedule a paint.
    EXPECT_EQ(counter.count, 0);

    panel.setBeginColor(Colors::clTeal);
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.count, 1);
    // The end colour is still the default black, so a pixel on row 0 is teal minus one step.
    EXPECT_EQ(shotOf(panel).pixelColor(50, 0), QColor(0, 127, 127))
        << "the table follows the new colour: one step below teal";
}

TEST(TEvGradient, APanelWithoutLengthPaintsWithoutFailing)
{
    TEvGradient flat;
    // Zero height under the default top-to-bottom direction, then zero width under a horizontal
    // one. Neither has a line to grade, and grab must still return.
    flat.resize(50, 0);
    flat.grab();
    TEvGradient thin;
    thin.setDirection(Direction::fdRightToLeft);
    thin.resize(0, 50);
    thin.grab();

    TEvGradient single;
    single.resize(1, 1);
    EXPECT_EQ(shotOf(single).pixelColor(0, 0), QColor(0, 0, 254)) << "one line: entry 1 of blue to black";
}
