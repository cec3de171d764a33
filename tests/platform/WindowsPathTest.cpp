/*
 * Checks how Windows path text becomes a path on this machine. Drive letters and network server
 * names drop into the root of the local tree, and backslashes become slashes. Each existing level
 * is matched against what is on disk without regard to case, and the exact spelling wins when two
 * entries differ only in case. The later tests show that existence checks, folder creation and
 * copying all go through the same mapping.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/WindowsPath.h"
#include "support/CaseName.h"
#include "support/QtPrint.h"

namespace {

struct PathCase
{
    const char *name;
    QString windows;
    QString local;
};

// Levels named nao_existe_aqui do not exist, so these cases show only the text rewriting: "C:\\"
// becomes "/", and a colon past the first two characters stays part of a name.
const PathCase kDriveCases[] = {
    {"drive root", QStringLiteral("C:\\"), QStringLiteral("/")},
    {"drive folder", QStringLiteral("C:\\nao_existe_aqui\\ARQ2019\\"), QStringLiteral("/nao_existe_aqui/ARQ2019/")},
    {"lower-case drive and slashes", QStringLiteral("d:/nao_existe_aqui/x.ini"),
     QStringLiteral("/nao_existe_aqui/x.ini")},
    {"drive-relative", QStringLiteral("C:nao_existe_aqui\\x"), QStringLiteral("nao_existe_aqui/x")},
    {"network name", QStringLiteral("\\\\SRV_NAO_EXISTE\\MERU_8\\ARQ2019\\"),
     QStringLiteral("/SRV_NAO_EXISTE/MERU_8/ARQ2019/")},
    {"repeated separators", QStringLiteral("\\\\SRV_NAO_EXISTE\\\\MERU_8\\\\"),
     QStringLiteral("/SRV_NAO_EXISTE/MERU_8/")},
    {"relative", QStringLiteral("nao_existe_aqui\\x.IMPT"), QStringLiteral("nao_existe_aqui/x.IMPT")},
    {"a colon further on is no drive", QStringLiteral("/nao_existe_aqui/a:b"), QStringLiteral("/nao_existe_aqui/a:b")},
    {"empty", QString(), QString()},
};

class WindowsPathDriveTest : public ::testing::TestWithParam<PathCase>
{
};

TEST_P(WindowsPathDriveTest, DriveLettersAndNetworkNamesMapToThisMachinesTree)
{
    EXPECT_EQ(WindowsPath::toLocal(GetParam().windows), GetParam().local);
}

INSTANTIATE_TEST_SUITE_P(, WindowsPathDriveTest, ::testing::ValuesIn(kDriveCases), NameOfCase());

// A tree whose names differ in case from the Windows spelling of the paths.
class WindowsPathTreeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QDir().mkpath(root + QStringLiteral("/Meru_8/arq2019"));
        QDir().mkpath(root + QStringLiteral("/Ação"));
        QFile(root + QStringLiteral("/Meru_8/arq2019/meru2019.fdb")).open(QIODevice::WriteOnly);
        // Two folders that differ only in case: the one spelt as asked wins.
        QDir().mkpath(root + QStringLiteral("/Dup"));
        QDir().mkpath(root + QStringLiteral("/DUP"));
    }

    QTemporaryDir dir;
    // dir is declared first, so it is constructed, and its folder made, before root reads its
    // path.
    const QString root = dir.path();
};

// The paths start with a backslash and are appended to root. A level absent from the tree, such as
// ARQ2020, keeps its Windows spelling, and so does everything under it.
const PathCase kTreeCases[] = {
    {"every level", QStringLiteral("\\MERU_8\\ARQ2019\\MERU2019.FDB"), QStringLiteral("/Meru_8/arq2019/meru2019.fdb")},
    {"trailing separator kept", QStringLiteral("\\MERU_8\\ARQ2019\\"), QStringLiteral("/Meru_8/arq2019/")},
    {"accented letters", QStringLiteral("\\AÇÃO\\"), QStringLiteral("/Ação/")},
    {"missing levels keep their spelling", QStringLiteral("\\MERU_8\\ARQ2020\\MERU2020.FDB"),
     QStringLiteral("/Meru_8/ARQ2020/MERU2020.FDB")},
    {"exact spelling first", QStringLiteral("\\DUP\\"), QStringLiteral("/DUP/")},
    {"exact spelling first, other case", QStringLiteral("\\Dup\\"), QStringLiteral("/Dup/")},
};

class WindowsPathComponentTest : public WindowsPathTreeTest, public ::testing::WithParamInterface<PathCase>
{
};

TEST_P(WindowsPathComponentTest, ComponentsMatchWhatExistsWithoutRegardToCase)
{
    EXPECT_EQ(WindowsPath::toLocal(root + GetParam().windows), root + GetParam().local);
}

INSTANTIATE_TEST_SUITE_P(, WindowsPathComponentTest, ::testing::ValuesIn(kTreeCases), NameOfCase());

TEST_F(WindowsPathTreeTest, FilesAndFoldersAreFoundWithoutRegardToCase)
{
    EXPECT_TRUE(WindowsPath::fileExists(root + QStringLiteral("\\MERU_8\\ARQ2019\\Meru2019.FDB")));
    EXPECT_TRUE(WindowsPath::directoryExists(root + QStringLiteral("\\meru_8\\")));
    // An existing folder is not a file, even when it is reached through the mapping.
    EXPECT_FALSE(WindowsPath::fileExists(root + QStringLiteral("\\MERU_8\\ARQ2019\\")));
}

TEST(WindowsPathTest, FolderCreationAndCopyGoThroughTheMapping)
{
    QTemporaryDir dir;
    const QString root = dir.path();
    QDir().mkpath(root + QStringLiteral("/Meru_8"));
    // With false the call fails where neither A nor B exists yet; with true it creates both levels
    // under the existing Meru_8, spelt as given.
    EXPECT_FALSE(WindowsPath::createDirectory(root + QStringLiteral("\\MERU_8\\A\\B\\"), false));
    EXPECT_TRUE(WindowsPath::createDirectory(root + QStringLiteral("\\MERU_8\\A\\B\\"), true));
    EXPECT_TRUE(QFileInfo(root + QStringLiteral("/Meru_8/A/B")).isDir());

    QFile source(root + QStringLiteral("/Meru_8/MERU.INI"));
    source.open(QIODevice::WriteOnly);
    source.write("[MERU]\r\n");
    source.close();
    EXPECT_TRUE(WindowsPath::copyFile(root + QStringLiteral("\\meru_8\\meru.ini"),
                                      root + QStringLiteral("\\MERU_8\\A\\MERU.INI")));
    // The destination, spelt in lower case, maps onto the MERU.INI just copied, and copying over
    // an existing file is expected to fail.
    EXPECT_FALSE(WindowsPath::copyFile(root + QStringLiteral("\\meru_8\\meru.ini"),
                                       root + QStringLiteral("\\MERU_8\\a\\meru.ini")));
}

} // namespace
