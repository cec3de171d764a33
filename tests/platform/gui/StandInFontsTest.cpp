#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/gui/StandInFonts.h"
#include "support/CaseName.h"
#include "support/NotAFile.h"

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

// What install() itself does, whatever the test program's start did: the
// substitutions are taken away first, and the program's own install puts
// everything back after.
class StandInFontsInstallTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const Substitution &s : kSubstitutions)
            QFont::removeSubstitutions(QLatin1String(s.family));
    }
    void TearDown() override { StandInFonts::install(); }

    struct Substitution
    {
        const char *family;
        const char *standIn; // Qt keeps family names in lower case
    };
    static constexpr Substitution kSubstitutions[] = {
        {"Arial", "liberation sans"}, {"Courier New", "liberation mono"}, {"Verdana", "dejavu sans"}};

    static void expectTheSubstitutions()
    {
        for (const Substitution &s : kSubstitutions)
            EXPECT_EQ(QFont::substitute(QLatin1String(s.family)), QLatin1String(s.standIn)) << s.family;
    }

    const QTemporaryDir folder;
};

TEST_F(StandInFontsInstallTest, MissingOrDamagedFacesAreSkippedAndTheSubstitutionsStay)
{
    EXPECT_TRUE(StandInFonts::install(folder.path() + QStringLiteral("/missing")).isEmpty());
    expectTheSubstitutions();

    SetUp();
    QFile damaged(folder.filePath(QStringLiteral("tahoma.ttf")));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("not a font");
    damaged.close();
    EXPECT_TRUE(StandInFonts::install(folder.path()).isEmpty());
    expectTheSubstitutions();
}

// A pipe in a face's place held the program's start for good, before any
// window: it is skipped as a missing face, and the other faces are loaded.
TEST_F(StandInFontsInstallTest, AFaceThatIsNoRegularFileIsSkippedWithoutWaiting)
{
    const QDir wine(StandInFonts::wineFontsFolder());
    for (const char *face : {"tahomabd.ttf", "ms_sans_serif.ttf"})
        if (!QFile::copy(wine.filePath(QLatin1String(face)), folder.filePath(QLatin1String(face))))
            GTEST_SKIP() << "no " << face << " in " << wine.path().toStdString();
    const NotAFile pipe(NotAFile::Kind::Pipe, folder.filePath(QStringLiteral("tahoma.ttf")));

    const QStringList loaded = StandInFonts::install(folder.path());
    EXPECT_FALSE(pipe.freedABlockedRead()) << "the start waited on the pipe";
    EXPECT_TRUE(loaded.contains(QStringLiteral("Tahoma"))) << loaded.join(u',').toStdString();
    EXPECT_TRUE(loaded.contains(QStringLiteral("MS Sans Serif"))) << loaded.join(u',').toStdString();
    expectTheSubstitutions();
}

}
