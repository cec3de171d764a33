/*
 * Checks the status bar, progress frame, grid indicator cell and page body painters. Each test
 * paints onto a blank image through drawnOnPaper, using a default SkinColors and a rectangle that
 * fills the image, then reads back single pixels or whole rows. Expected colours are built with
 * BlendColor from the palette, so the checks follow the palette instead of fixed values.
 * rowPattern turns a row into '#' where a pixel matches a colour and '.' elsewhere, so a whole row
 * can be compared as one string.
 */
#include <gtest/gtest.h>

#include "ComponentTestSupport.h"
#include "components/SkinBarPainters.h"
#include "components/SkinPrimitives.h"

TEST(SkinBarPainters, StatusBarEdgesSeparatorsAndGrip)
{
    const SkinColors colors;
    const QColor c(240, 240, 240);
    const int w = 300;
    const int h = 22;
    StatusBar bar;
    bar.color = c;
    bar.panelWidths = {100, 120, 80};
    // The bar's rectangle is the whole image, so rows 0 and h - 1 are the bar's own top and bottom
    // edges.
    const QImage image = drawnOnPaper(w, h, [&](QPainter &p) { PaintStatusBar(p, colors, QRect(0, 0, w, h), bar); });
    // Three rows at the top and two at the bottom fade from the border colour into the bar's.
    EXPECT_EQ(image.pixelColor(50, 0), colors.clStatusBarBorder);
    // Row 1 blends 38 percent and row 2 blends 76 percent toward the bar colour, so from row 3
    // down the pure bar colour shows, as row 10 checks.
    EXPECT_EQ(image.pixelColor(50, 1), BlendColor(colors.clStatusBarBorder, c, 38));
    EXPECT_EQ(image.pixelColor(50, 2), BlendColor(colors.clStatusBarBorder, c, 76));
    EXPECT_EQ(image.pixelColor(50, h - 1), BlendColor(colors.clStatusBarBorder, c, 38));
    EXPECT_EQ(image.pixelColor(50, h - 2), BlendColor(colors.clStatusBarBorder, c, 76));
    EXPECT_EQ(image.pixelColor(50, 10), c);
    // The sides show no edge.
    EXPECT_EQ(image.pixelColor(0, 10), c);
    EXPECT_EQ(image.pixelColor(w - 1, 10), c);
    // Etched separators after the first and second panels, none after the last.
    const QColor mid = BlendColor(colors.clStatusBarBorder, c, 50);
    // Widths 100, 120 and 80 put the dark line at x 100 and at x 100 + 120 = 220; the last panel
    // ends at 300, the image edge, and gets no line, giving 100 + 1 + 119 + 1 + 79 = 300
    // characters.
    EXPECT_EQ(rowPattern(image, 10, 0, w, mid), QString(100, QLatin1Char('.')) + QLatin1Char('#')
                                                    + QString(119, QLatin1Char('.')) + QLatin1Char('#')
                                                    + QString(79, QLatin1Char('.')));
    // The etch's light half is the column just right of the dark line.
    EXPECT_EQ(image.pixelColor(101, 10), WindowColor());
    // The separator starts at row 4, so it stays clear of the three faded top rows and of row 3.
    EXPECT_EQ(image.pixelColor(100, 3), c);
    EXPECT_EQ(image.pixelColor(100, 4), mid);

    // With simplePanel the separators go, as the check at (100, 10) shows; sizeGrip adds the grip
    // in the bottom-right corner.
    bar.simplePanel = true;
    bar.sizeGrip = true;
    const QImage simple = drawnOnPaper(w, h, [&](QPainter &p) { PaintStatusBar(p, colors, QRect(0, 0, w, h), bar); });
    EXPECT_EQ(simple.pixelColor(100, 10), c);
    // The grip: six shadowed dots, three in the bottom row.
    EXPECT_EQ(simple.pixelColor(w - 2, h - 2), WindowColor());
    EXPECT_EQ(simple.pixelColor(w - 4, h - 4), mid);
    EXPECT_EQ(simple.pixelColor(w - 10, h - 2), WindowColor());
    EXPECT_EQ(simple.pixelColor(w - 6, h - 6), WindowColor());
    EXPECT_EQ(simple.pixelColor(w - 10, h - 6), c);
    EXPECT_EQ(simple.pixelColor(w - 2, h - 10), WindowColor());
    EXPECT_EQ(simple.pixelColor(w - 6, h - 10), c);
}

TEST(SkinBarPainters, ProgressFrameIsRoundedAndSunken)
{
    const SkinColors colors;
    const QColor parent(200, 210, 220);
    const QImage image =
        drawnOnPaper(100, 17, [&](QPainter &p) { PaintProgressFrame(p, colors, QRect(0, 0, 100, 17), parent); });
    // The corner pixel is left untouched by the frame and shows the parent colour passed in.
    EXPECT_EQ(image.pixelColor(0, 0), parent);
    // The pixels beside the corner are softened to a half-and-half blend of the border and the
    // parent.
    EXPECT_EQ(image.pixelColor(1, 0), BlendColor(colors.clProgressBorder, parent, 50));
    EXPECT_EQ(image.pixelColor(1, 1), BlendColor(colors.clProgressBorder, parent, 50));
    EXPECT_EQ(image.pixelColor(50, 0), colors.clProgressBorder);
    // Just inside the one-pixel border come the first two sunken frame colours, on rows 1 and 2.
    EXPECT_EQ(image.pixelColor(50, 1), SkinFrames::FrameSunken[0]);
    EXPECT_EQ(image.pixelColor(50, 2), SkinFrames::FrameSunken[1]);
    EXPECT_EQ(image.pixelColor(50, 8), kPaper); // the bar itself is not the frame's
}

// Both cells share the face on the left column and the border on the right column and bottom row;
// only the current cell draws the arrow.
TEST(SkinBarPainters, IndicatorCellMarksTheCurrentRow)
{
    const SkinColors colors;
    const QRect cell(0, 0, 12, 18);
    const QImage other = drawnOnPaper(12, 18, [&](QPainter &p) { PaintIndicatorCell(p, colors, cell, false); });
    const QImage current = drawnOnPaper(12, 18, [&](QPainter &p) { PaintIndicatorCell(p, colors, cell, true); });
    for (const QImage *image : {&other, &current}) {
        EXPECT_EQ(image->pixelColor(0, 5), colors.clGridHeaderFace);
        EXPECT_EQ(image->pixelColor(11, 5), colors.clGridHeaderBorder);
        EXPECT_EQ(image->pixelColor(5, 17), colors.clGridHeaderBorder);
    }
    // Every row of the current cell is scanned, so the arrow only has to appear somewhere in the
    // cell and its exact position is not fixed.
    bool arrow = false;
    for (int y = 0; y < 18; ++y)
        arrow = arrow || rowPattern(current, y, 0, 12, colors.clArrow).contains(QLatin1Char('#'));
    EXPECT_TRUE(arrow);
    // Row 9 is the cell's middle; a cell that is not current has no arrow pixels there.
    EXPECT_EQ(rowPattern(other, 9, 0, 12, colors.clArrow), QString(12, QLatin1Char('.')));
    // The current row is lighter at its top-left corner.
    EXPECT_NE(current.pixelColor(1, 1), other.pixelColor(1, 1));
}

TEST(SkinBarPainters, PageBodyIsFramedInThePageColour)
{
    const SkinColors colors;
    // The body rectangle starts at y 5, so the border is expected on row 5 and on column 0, and
    // rows above 5 keep the paper.
    const QImage image = drawnOnPaper(40, 30, [&](QPainter &p) { PaintPageBody(p, colors, QRect(0, 5, 40, 25)); });
    EXPECT_EQ(image.pixelColor(20, 5), colors.clPageControlBorder);
    EXPECT_EQ(image.pixelColor(0, 20), colors.clPageControlBorder);
    EXPECT_EQ(image.pixelColor(20, 20), colors.clPageControlFace);
    EXPECT_EQ(image.pixelColor(20, 2), kPaper);
}
