/*
 * Checks that RecentFolders keeps one folder per kind name. It gives the folder back at once in
 * the same run and to a later instance reading the same INI file. An unknown kind, or a folder
 * removed since, reads as an empty string. When the file cannot be written, remember() neither
 * throws nor forgets for the current instance.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/RecentFolders.h"

namespace {
class RecentFoldersTest : public ::testing::Test
{
protected:
    // Creates the folder, parents included, so there is an existing folder to remember.
    QString folder(const QString &name)
    {
        const QString path = dir.filePath(name);
        QDir().mkpath(path);
        return path;
    }

    QTemporaryDir dir;
    // The config folder does not exist at first, so the first run's remember() has to create it
    // for the next run to find the choices.
    QString ini = dir.filePath(QStringLiteral("config/SIOPS_PASTAS.INI"));
};
}

TEST_F(RecentFoldersTest, EachKindKeepsItsFolderForThisRunAndTheNext)
{
    const QString reports = folder(QStringLiteral("Relatórios de 2019"));
    const QString relations = folder(QStringLiteral("relacoes"));
    {
        RecentFolders thisRun(ini);
        EXPECT_EQ(thisRun.folder(QStringLiteral("Relatorios")), QString()) << "nothing chosen yet";
        thisRun.remember(QStringLiteral("Relatorios"), reports);
        thisRun.remember(QStringLiteral("Relacionamentos"), relations);
        EXPECT_EQ(thisRun.folder(QStringLiteral("Relatorios")), reports);
        EXPECT_EQ(thisRun.folder(QStringLiteral("Relacionamentos")), relations);
        EXPECT_EQ(thisRun.folder(QStringLiteral("ListasSiops")), QString());
    }
    RecentFolders nextRun(ini);
    EXPECT_EQ(nextRun.folder(QStringLiteral("Relatorios")), reports);
    EXPECT_EQ(nextRun.folder(QStringLiteral("Relacionamentos")), relations);

    QDir(relations).removeRecursively();
    EXPECT_EQ(nextRun.folder(QStringLiteral("Relacionamentos")), QString()) << "a folder gone since is no start";
}

// The file cannot be written (its folder's place is taken by a file): the
// choice still holds for this run, and nobody is troubled.
TEST_F(RecentFoldersTest, AFileThatCannotBeWrittenLeavesThisRunsMemory)
{
    // A plain file named config takes the folder's place, so the INI file below it cannot be
    // created.
    QFile blocker(dir.filePath(QStringLiteral("config")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString reports = folder(QStringLiteral("relatorios"));
    RecentFolders thisRun(ini);
    EXPECT_NO_THROW(thisRun.remember(QStringLiteral("Relatorios"), reports));
    EXPECT_EQ(thisRun.folder(QStringLiteral("Relatorios")), reports);
    // A new instance on the same path finds nothing, as nothing was stored.
    EXPECT_EQ(RecentFolders(ini).folder(QStringLiteral("Relatorios")), QString());
}
