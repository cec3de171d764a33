/*
 * Checks that TitleBand builds a 0x808040 to 0xA7A653 gradient with a bold 16-pixel Tahoma caption
 * in money green (C0DCC0). A grab must show that colour somewhere and differ between the top and
 * the bottom.
 */
#include <QLabel>
#include <gtest/gtest.h>

#include "components/Appearance.h"
#include "siops/common/TitleBand.h"

TEST(TitleBand, BoldTahomaCaptionInMoneyGreenOnTheBandGradient)
{
    TitleBand band(QStringLiteral("SIOPS - BIMESTRAL"), 16);
    band.resize(400, 57);
    EXPECT_EQ(band.BeginColor(), TColor(0x808040));
    EXPECT_EQ(band.EndColor(), TColor(0xA7A653));
    QLabel *caption = band.caption();
    EXPECT_EQ(caption->text(), QStringLiteral("SIOPS - BIMESTRAL"));
    EXPECT_EQ(caption->font().family(), QStringLiteral("Tahoma"));
    EXPECT_EQ(caption->font().pixelSize(), 16);
    EXPECT_TRUE(caption->font().bold());
    EXPECT_EQ(caption->palette().color(QPalette::WindowText), QColor(0xC0, 0xDC, 0xC0));

    const QImage shot = band.grab().toImage();
    bool moneyGreen = false;
    // Both loops stop at the first pixel that exactly matches the caption colour.
    for (int y = 0; y < shot.height() && !moneyGreen; ++y)
        for (int x = 0; x < shot.width() && !moneyGreen; ++x)
            moneyGreen = shot.pixelColor(x, y) == QColor(0xC0, 0xDC, 0xC0);
    EXPECT_TRUE(moneyGreen) << "the caption is painted over the band, in its colour";
    // Rows 2 and 54 lie near the top and bottom of the 57-pixel band, so they differ only if it is
    // a gradient.
    EXPECT_NE(shot.pixelColor(2, 2), shot.pixelColor(2, 54)) << "the band is a gradient";
}
