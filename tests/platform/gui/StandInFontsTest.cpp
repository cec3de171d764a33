#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/gui/StandInFonts.h"
#include "support/CaseName.h"

namespace {

QFont pixelFont(const char *family, int pixels, bool bold)
{
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

struct FaceCase
{
    const char *name;
    const char *family;
    bool bold;
    const char *standIn;
    int digitWidth; // of the forms' face at 11 pixels; 0 where the stand-in is not metric-compatible
};

// The test program installs the stand-ins as the program does.
const FaceCase kFaceCases[] = {
    {"tahoma", "Tahoma", false, "Tahoma", 6},
    {"tahoma bold", "Tahoma", true, "Tahoma", 7},
    {"ms sans serif", "MS Sans Serif", false, "MS Sans Serif", 6},
    {"arial", "Arial", false, "Liberation Sans", 0},
    {"courier new", "Courier New", false, "Liberation Mono", 0},
    {"verdana", "Verdana", false, "DejaVu Sans", 0},
};

class StandInFontsTest : public ::testing::TestWithParam<FaceCase>
{
};

TEST_P(StandInFontsTest, TheFormsFacesAreDrawnInTheirStandIns)
{
    const FaceCase &c = GetParam();
    const QFont font = pixelFont(c.family, 11, c.bold);
    const QFontInfo resolved(font);
    EXPECT_EQ(resolved.family(), QString::fromLatin1(c.standIn));
    EXPECT_EQ(resolved.bold(), c.bold);
    if (c.digitWidth > 0) {
        EXPECT_EQ(QFontMetrics(font).horizontalAdvance(QStringLiteral("0123456789")), 10 * c.digitWidth);
    }
}

INSTANTIATE_TEST_SUITE_P(, StandInFontsTest, ::testing::ValuesIn(kFaceCases), NameOfCase());

TEST(StandInFonts, MissingOrDamagedFacesAreSkippedAndTheSubstitutionsStay)
{
    const QTemporaryDir folder;
    EXPECT_TRUE(StandInFonts::install(folder.path() + QStringLiteral("/missing")).isEmpty());
    QFile damaged(folder.filePath(QStringLiteral("tahoma.ttf")));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("not a font");
    damaged.close();
    EXPECT_TRUE(StandInFonts::install(folder.path()).isEmpty());
    // Qt keeps family names in lower case.
    EXPECT_EQ(QFont::substitute(QStringLiteral("Arial")), QStringLiteral("liberation sans"));
    EXPECT_EQ(QFont::substitute(QStringLiteral("Courier New")), QStringLiteral("liberation mono"));
}

}
