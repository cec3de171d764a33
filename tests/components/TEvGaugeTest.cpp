/*
 * Checks TEvGauge's published defaults, its rules for refusing or clamping values, its
 * auto-sizing, and what it paints, by grabbing it to an image with shotOf and comparing pixels.
 * Box-style checks compare rowPattern output with strings built by boxes. Bar-style checks set up
 * the gauge with makeScreenBar and compare the whole grab with expectedBar, an image painted
 * independently with the same font and centring. PaintRecorder watches paint events to check which
 * area a change redraws, and whether it is drawn before the call returns.
 */
#include <functional>
#include <vector>

#include <QFont>
#include <QPaintEvent>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

#include "ComponentTestSupport.h"
#include "components/TEvGauge.h"
#include "support/CaseName.h"

namespace {

using Bevel = TEvGauge::TEvGaugeBevel;
using Style = TEvGauge::TEvGaugeStyle;
using Align = TEvGauge::TAlign;

// Records the paint events a widget receives.
class PaintRecorder : public QObject
{
public:
    // Filters the given widget's events for as long as the recorder exists.
    explicit PaintRecorder(QWidget &widget) { widget.installEventFilter(this); }
    std::vector<QRect> rects;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            rects.push_back(static_cast<QPaintEvent *>(event)->rect());
        // Returning false lets the widget still paint; only the update rectangle is kept.
        return false;
    }
};

// A sharp font, so that the text of two drawings can be compared pixel by pixel.
QFont sharpFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    font.setBold(true);
    // Without antialiasing, glyph pixels depend only on font and position, so two drawings of the
    // same text match exactly.
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

// The generation screens' gauge: a teal bar with the percentage in black,
// no bevel; without margin its inner area is the whole gauge.
void makeScreenBar(TEvGauge &gauge)
{
    gauge.setGaugeStyle(Style::gsBar);
    gauge.setBevelStyle(Bevel::bvNone);
    gauge.setMargin(0);
    gauge.setBoxColor(Colors::clTeal);
    gauge.setFontColor(Colors::clBlack);
    gauge.setShowPercent(true);
    gauge.setFont(sharpFont());
    // With no bevel and no margin, the bar can reach all 200 columns and all 18 rows.
    gauge.resize(200, 18);
}

// What such a gauge must show: the bar from the left edge and the text
// centred over the whole area.
QImage expectedBar(const TEvGauge &gauge, int barWidth, const QString &text)
{
    QImage image(gauge.size(), QImage::Format_RGB32);
    // The background is the button face colour resolved through the gauge's palette, the same one
    // the gauge paints behind the bar.
    image.fill(ColorFromBGR(Colors::clBtnFace, gauge.palette()));
    QPainter painter(&image);
    painter.fillRect(QRect(0, 0, barWidth, image.height()), ColorFromBGR(Colors::clTeal));
    painter.setFont(gauge.font());
    painter.setPen(Qt::black);
    const QFontMetrics metrics = painter.fontMetrics();
    // Text is centred by halving the leftover width and height, then drawn at its baseline: the
    // top of the line plus the ascent.
    const int x = (image.width() - metrics.horizontalAdvance(text)) / 2;
    const int y = (image.height() - metrics.height()) / 2;
    painter.drawText(QPoint(x, y + metrics.ascent()), text);
    return image;
}

// Builds the pattern a row of boxes should give: for each filled box, width '#' then one '.' for
// the gap, padded with '.' up to total characters. boxes(4, 9, 50) is four '#########.' groups,
// then ten dots.
QString boxes(int filled, int width, int total)
{
    QString pattern;
    for (int i = 0; i < filled; ++i)
        pattern += QString(width, QLatin1Char('#')) + QLatin1Char('.');
    return pattern + QString(total - pattern.size(), QLatin1Char('.'));
}

struct DefaultCase
{
    const char *property;
    // Enums and colours are wrapped with fromValue so the QVariant holds that type rather than a
    // plain integer.
    QVariant expected;
};

std::vector<DefaultCase> defaultCases()
{
    return {
        {"AutoSize", true},
        {"BevelStyle", QVariant::fromValue(Bevel::bvLowered)},
        {"BorderStyle", QVariant::fromValue(TEvGauge::TBorderStyle::bsNone)},
        {"BoxColor", QVariant::fromValue<TColor>(0x800000)},
        {"BoxNumber", 20},
        {"BoxSpace", 1},
        {"GaugeStyle", QVariant::fromValue(Style::gsBoxes)},
        {"Margin", 1},
        {"MaxValue", 100},
        {"MinValue", 0},
        {"Progress", 20},
        {"ShowPercent", false},
        {"Color", QVariant::fromValue<TColor>(Colors::clBtnFace)},
        {"FontColor", QVariant::fromValue<TColor>(Colors::clWhite)},
    };
}

class TEvGaugeDefaultTest : public ::testing::TestWithParam<DefaultCase>
{
};

TEST_P(TEvGaugeDefaultTest, FreshGaugeHasThePublishedDefaults)
{
    TEvGauge gauge;
    const DefaultCase &c = GetParam();
    // Reads the property by name through Qt's property system, the way a form loader would see it.
    EXPECT_EQ(gauge.property(c.property), c.expected);
}

INSTANTIATE_TEST_SUITE_P(, TEvGaugeDefaultTest, ::testing::ValuesIn(defaultCases()),
                         [](const auto &info) { return caseName(info.param.property); });

} // namespace

TEST(TEvGauge, FreshGaugeHasNoImageAndSnapsItsWidthToWholeBoxes)
{
    TEvGauge gauge;
    // No picture exists until setImage is called.
    EXPECT_TRUE(gauge.Image().isNull());
    // 18 rows high: the default inner height plus 2 pixels of bevel and margin above and below.
    EXPECT_EQ(gauge.height(), 18);
    // 200 pixels do not hold 20 whole boxes, so auto-size snaps the width:
    // boxes of 9 with gaps of 1 and a 2-pixel border (bevel and margin).
    EXPECT_EQ(gauge.width(), 9 * 20 + 19 + 4);
}

namespace {

struct RefusalCase
{
    const char *name;
    std::function<void(TEvGauge &)> set;
    const char *property;
    int expected;
};

// Each case changes a fresh gauge and reads one property back. BoxNumber accepts 2 but not 1 or
// 101, BoxSpace 10 but not 0 or 11, Margin 9 but not 10, and a limit that would not leave MinValue
// below MaxValue is refused. Progress is clamped instead, and Add(INT_MAX) from 20 would overflow
// a plain int sum.
const RefusalCase kTEvGaugeRefusalCases[] = {
    {"BoxNumber 1", [](TEvGauge &g) { g.setBoxNumber(1); }, "BoxNumber", 20},
    {"BoxNumber 101", [](TEvGauge &g) { g.setBoxNumber(101); }, "BoxNumber", 20},
    {"BoxNumber 2", [](TEvGauge &g) { g.setBoxNumber(2); }, "BoxNumber", 2},
    {"BoxSpace 0", [](TEvGauge &g) { g.setBoxSpace(0); }, "BoxSpace", 1},
    {"BoxSpace 11", [](TEvGauge &g) { g.setBoxSpace(11); }, "BoxSpace", 1},
    {"BoxSpace 10", [](TEvGauge &g) { g.setBoxSpace(10); }, "BoxSpace", 10},
    {"Margin 10", [](TEvGauge &g) { g.setMargin(10); }, "Margin", 1},
    {"Margin 9", [](TEvGauge &g) { g.setMargin(9); }, "Margin", 9},
    {"MaxValue equal to MinValue", [](TEvGauge &g) { g.setMaxValue(0); }, "MaxValue", 100},
    {"MaxValue below MinValue", [](TEvGauge &g) { g.setMaxValue(-3); }, "MaxValue", 100},
    {"MinValue equal to MaxValue", [](TEvGauge &g) { g.setMinValue(100); }, "MinValue", 0},
    {"MinValue above MaxValue", [](TEvGauge &g) { g.setMinValue(150); }, "MinValue", 0},
    {"Progress above MaxValue is clamped", [](TEvGauge &g) { g.setProgress(150); }, "Progress", 100},
    {"Progress below MinValue is clamped", [](TEvGauge &g) { g.setProgress(-5); }, "Progress", 0},
    {"Add clamps the sum", [](TEvGauge &g) { g.Add(90); }, "Progress", 100},
    {"Add of a huge step does not overflow", [](TEvGauge &g) { g.Add(2147483647); }, "Progress", 100},
    {"Lowering MaxValue keeps Progress",
     [](TEvGauge &g) {
         g.setProgress(80);
         g.setMaxValue(50);
     },
     "Progress", 80},
};

class TEvGaugeRefusalTest : public ::testing::TestWithParam<RefusalCase>
{
};

TEST_P(TEvGaugeRefusalTest, RefusedValuesLeaveTheOldOneInPlace)
{
    const RefusalCase &c = GetParam();
    TEvGauge gauge;
    c.set(gauge);
    EXPECT_EQ(gauge.property(c.property).toInt(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(, TEvGaugeRefusalTest, ::testing::ValuesIn(kTEvGaugeRefusalCases), NameOfCase());

} // namespace

TEST(TEvGauge, InitializeAppliesEachRefusalRuleInOrder)
{
    // Initialize sets the minimum before the maximum, each under its own rule: for (200, 300), 200
    // is refused against the old maximum and 300 accepted; for (10, 20), both pass and Progress 0
    // is clamped up to 10.
    TEvGauge gauge;
    gauge.Initialize(200, 300); // 200 is not below the old maximum 100
    EXPECT_EQ(gauge.MinValue(), 0);
    EXPECT_EQ(gauge.MaxValue(), 300);
    EXPECT_EQ(gauge.Progress(), 0);

    gauge.Initialize(10, 20);
    EXPECT_EQ(gauge.MinValue(), 10);
    EXPECT_EQ(gauge.MaxValue(), 20);
    EXPECT_EQ(gauge.Progress(), 10); // 0 clamped into the new range
}

TEST(TEvGauge, DefaultsPaintFourOfTwentyBoxesInsideALoweredBevel)
{
    TEvGauge gauge;
    const QImage image = shotOf(gauge);
    const QColor face = ColorFromBGR(Colors::clBtnFace, gauge.palette());
    const QColor box = ColorFromBGR(0x800000);
    const QColor shadow = ColorFromBGR(Colors::clBtnShadow, gauge.palette());
    const QColor highlight = ColorFromBGR(Colors::clBtnHighlight, gauge.palette());
    const int right = gauge.width() - 1;
    const int bottom = gauge.height() - 1;

    // Progress 20 of 0..100 fills 20% of 20 boxes, which is four. Row 9 cuts through them between
    // the 2-pixel frame on each side.
    EXPECT_EQ(rowPattern(image, 9, 2, right - 1, box), boxes(4, 9, right - 3));
    // The boxes span the whole inner height: the row 2 pixels in from the top matches the row 2
    // pixels in from the bottom.
    EXPECT_EQ(rowPattern(image, 2, 2, right - 1, box), rowPattern(image, bottom - 2, 2, right - 1, box));

    // For a lowered bevel, the left edge is shadow and the right edge is highlight, from top to
    // bottom.
    EXPECT_EQ(image.pixelColor(0, 0), shadow);
    EXPECT_EQ(image.pixelColor(0, bottom), shadow);
    EXPECT_EQ(image.pixelColor(right, 0), highlight);
    EXPECT_EQ(image.pixelColor(right, bottom), highlight);
    EXPECT_EQ(image.pixelColor(1, 1), face) << "the margin shows the background";
    EXPECT_EQ(image.pixelColor(right - 2, 9), face) << "the empty part shows the background";
}

TEST(TEvGauge, RaisedBevelAndSingleBorderFrameTheBoxes)
{
    TEvGauge gauge;
    gauge.setBorderStyle(TEvGauge::TBorderStyle::bsSingle);
    gauge.setBevelStyle(Bevel::bvRaised);
    gauge.setProgress(100);
    const QImage image = shotOf(gauge);
    const int right = gauge.width() - 1;
    const int bottom = gauge.height() - 1;

    // One pixel of window frame outside, then the raised bevel: highlight at top-left, shadow at
    // bottom-right.
    EXPECT_EQ(image.pixelColor(0, 0), ColorFromBGR(Colors::clWindowFrame, gauge.palette()));
    EXPECT_EQ(image.pixelColor(right, bottom), ColorFromBGR(Colors::clWindowFrame, gauge.palette()));
    EXPECT_EQ(image.pixelColor(1, 1), ColorFromBGR(Colors::clBtnHighlight, gauge.palette()));
    EXPECT_EQ(image.pixelColor(right - 1, bottom - 1), ColorFromBGR(Colors::clBtnShadow, gauge.palette()));
    // A border of 3 and a width snapped to whole boxes: all 20 fill the inner width.
    EXPECT_EQ(gauge.width() - 6, 20 * 9 + 19);
    // Twenty boxes of 9 with 19 gaps fill exactly 199 columns from x 3; left(199) drops the gap
    // boxes adds after the last box.
    EXPECT_EQ(rowPattern(image, 9, 3, right - 2, ColorFromBGR(0x800000)), boxes(20, 9, 199).left(199));
}

namespace {

struct RangeCase
{
    const char *name;
    int progress;
    int barWidth;
    const char *text;
};

const RangeCase kTEvGaugeRangeCases[] = {
    {"at the minimum", 50, 0, "0%"},
    {"half way", 100, 100, "50%"},
    {"at the maximum", 150, 200, "100%"},
};

class TEvGaugeRangeTest : public ::testing::TestWithParam<RangeCase>
{
};

TEST_P(TEvGaugeRangeTest, RangeFiftyToOneHundredFiftyRunsFromNothingToTheWholeWidth)
{
    const RangeCase &c = GetParam();
    TEvGauge gauge;
    makeScreenBar(gauge);
    gauge.Initialize(50, 150);
    gauge.setProgress(c.progress);
    // Progress 100 in 50..150 is half way, so the bar covers 100 of 200 pixels; 50 gives no bar
    // and 150 the full width.
    EXPECT_EQ(shotOf(gauge), expectedBar(gauge, c.barWidth, QString::fromLatin1(c.text)));
}

INSTANTIATE_TEST_SUITE_P(, TEvGaugeRangeTest, ::testing::ValuesIn(kTEvGaugeRangeCases), NameOfCase());

} // namespace

TEST(TEvGauge, OneEighthShowsTwelvePercentRoundedToEven)
{
    TEvGauge gauge;
    makeScreenBar(gauge);
    gauge.setMaxValue(8);
    gauge.setProgress(1);
    const QImage image = shotOf(gauge);
    // 1 of 8 is 12.5%, which is shown as 12. The bar is 200 / 8 = 25 pixels.
    EXPECT_EQ(image, expectedBar(gauge, 25, QStringLiteral("12%")));
    EXPECT_NE(image, expectedBar(gauge, 25, QStringLiteral("13%"))) << "the text must be part of the comparison";
}

TEST(TEvGauge, ProgressBeyondALoweredMaximumClipsTheBarAndShowsMoreThanAHundred)
{
    TEvGauge gauge;
    makeScreenBar(gauge);
    gauge.setProgress(80);
    gauge.setMaxValue(50);
    // 80 of 50 is 160%. The bar can't pass the inner width, so it stops at 200 while the text
    // still says 160%.
    EXPECT_EQ(shotOf(gauge), expectedBar(gauge, 200, QStringLiteral("160%")));
}

TEST(TEvGauge, ImageStyleShowsTheLeftPartOfThePicture)
{
    QImage picture(40, 10, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QPainter(&picture).fillRect(QRect(20, 0, 20, 10), Qt::green);

    TEvGauge gauge;
    gauge.setGaugeStyle(Style::gsImage);
    gauge.setImage(picture);
    // A 40 x 10 picture plus 2 pixels of bevel and margin on each side gives 44 x 14.
    EXPECT_EQ(gauge.size(), QSize(44, 14)) << "auto-size wraps the picture in the border";

    gauge.setProgress(75);
    const QImage image = shotOf(gauge);
    // Three quarters of the picture (red, then half of the green) stretched
    // over three quarters of the inner width.
    EXPECT_EQ(rowPattern(image, 7, 2, 42, Qt::red), QString(20, '#') + QString(20, '.'));
    EXPECT_EQ(rowPattern(image, 7, 2, 42, Qt::green), QString(20, '.') + QString(10, '#') + QString(10, '.'));
}

TEST(TEvGauge, AutoSizeSnapsTheWidthOnlyWhenTheGaugeOwnsIt)
{
    TEvGauge free;
    free.show();
    free.resize(300, 18);
    // The width is rebuilt from 14-pixel boxes as 280 + 19 + 4 = 303.
    EXPECT_EQ(free.width(), 20 * 14 + 19 + 4) << "boxes of 14 (296 - 19 = 277 over 20, rounded up)";

    TEvGauge topAligned;
    topAligned.setAlign(Align::alTop);
    topAligned.show();
    topAligned.resize(300, 18);
    // Aligned to the top, the width is given by the alignment, so auto-size leaves 300 alone.
    EXPECT_EQ(topAligned.width(), 300);

    TEvGauge bar;
    bar.setGaugeStyle(Style::gsBar);
    bar.show();
    bar.resize(300, 18);
    // A bar needs no whole boxes, so its width is kept as given.
    EXPECT_EQ(bar.width(), 300);
}

TEST(TEvGauge, WithoutAutoSizeTheBoxNumberIsFittedToTheWidth)
{
    TEvGauge gauge;
    gauge.setAutoSize(false);
    gauge.resize(200, 18);
    // The box width comes from (196 - 29) / 30 = 5.6, rounded up to 6.
    gauge.setBoxNumber(30); // boxes of 6 (+1 gap) in 196 pixels: 28 of them
    EXPECT_EQ(gauge.BoxNumber(), 28);
    gauge.setBoxNumber(10); // boxes of 19 (+1 gap): 9.8, rounded up
    EXPECT_EQ(gauge.BoxNumber(), 10);

    TEvGauge narrow;
    narrow.setAutoSize(false);
    narrow.resize(3, 18);
    narrow.setBoxNumber(50);
    EXPECT_GE(narrow.BoxNumber(), 2) << "a gauge narrower than its frame keeps a drawable box count";
    // Painting the narrow gauge must complete, whatever box count it was left with.
    shotOf(narrow);
}

TEST(TEvGauge, AProgressStepRedrawsTheInnerAreaAtOnce)
{
    TEvGauge gauge;
    gauge.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&gauge));
    QCoreApplication::processEvents();

    PaintRecorder recorder(gauge);
    // Progress moves from 20 to 50. The recorder was installed after the first exposure, so only
    // this change's paints are counted.
    gauge.setProgress(50);
    ASSERT_EQ(recorder.rects.size(), 1u) << "painted before returning, without the event loop";
    EXPECT_EQ(recorder.rects.front(), gauge.rect().adjusted(2, 2, -2, -2)) << "the frame is not redrawn";

    recorder.rects.clear();
    gauge.setProgress(50);
    gauge.setBoxColor(Colors::clTeal);
    EXPECT_TRUE(recorder.rects.empty()) << "an unchanged progress draws nothing; a colour only invalidates";
    // Progress stays at 50, but Add flushes the invalidation left by setBoxColor, which covers the
    // whole gauge.
    gauge.Add(0);
    ASSERT_EQ(recorder.rects.size(), 1u) << "Add paints what is pending at once";
    EXPECT_EQ(recorder.rects.front(), gauge.rect());
}
