#include <functional>

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "data/InstallationPaths.h"
#include "dataset/ClientDataSet.h"
#include "platform/AppError.h"
#include "platform/AtomicFile.h"
#include "siops/common/SiopsCodeList.h"
#include "siops/support/CodeListTestSupport.h"
#include "support/CaseName.h"
#include "support/RecordingMessageService.h"
#include "support/TestInstallation.h"

// The installation names its folders with backslashes, and the program adds
// this machine's names to them ("/srv/MERU_8" + "\QUADREL\"): every message
// that shows a path shows it as the file system names it.
namespace {

// The message of the error that action raises, or of the box it shows.
QString messageOf(const std::function<void()> &action)
{
    RecordingMessageService::current().clear();
    try {
        action();
    } catch (const AppError &error) {
        return error.message();
    }
    const QStringList shown = RecordingMessageService::current().texts();
    RecordingMessageService::current().clear();
    return shown.isEmpty() ? QStringLiteral("(no message)") : shown.join(u'|');
}

// The auxiliary-tables folder as the program forms it, with both separators.
QString quadrel(const char *name)
{
    return SiopsCodeList::pathInQuadrel(QLatin1String(name));
}

struct PathCase
{
    const char *name;
    void (*action)();
    const char *shownFile; // in the auxiliary-tables folder
};

const PathCase kPathCases[] = {
    {"missing code list",
     [] {
         ClientDataSet list;
         SiopsCodeList::loadFromQuadrel(list, QStringLiteral("NONE.XML"));
     },
     "NONE.XML"},
    {"damaged code list",
     [] {
         ClientDataSet list;
         SiopsCodeList::loadFromQuadrel(list, QStringLiteral("DAMAGED.XML"));
     },
     "DAMAGED.XML"},
    {"code list of the other layout",
     [] {
         ClientDataSet list;
         SiopsCodeList::loadFromQuadrel(list, QStringLiteral("OLDER.XML"));
     },
     "OLDER.XML"},
    {"file without a column of the dataset",
     [] {
         ClientDataSet data;
         data.FieldDefs() = {FieldDef::text(QStringLiteral("LINHA"), 5)};
         data.setPersistentFields(true);
         data.LoadFromFile(quadrel("OLDER.XML"));
     },
     "OLDER.XML"},
    {"file that cannot be written", [] { AtomicFile file(quadrel("NAO_EXISTE\\A.IMPT")); }, "NAO_EXISTE/A.IMPT"},
};

class PathsInMessagesCaseTest : public ::testing::TestWithParam<PathCase>
{
protected:
    void SetUp() override
    {
        installation.writeOlder(QStringLiteral("OLDER.XML"), {{"1", "Um", "#1", "R"}});
        installation.writeText(QStringLiteral("DAMAGED.XML"), "<DATAPACKET><METADATA><FIELDS>");
        ASSERT_TRUE(quadrel("A.XML").contains(u'\\'));
    }

    CodeListInstallation installation;
};

TEST_P(PathsInMessagesCaseTest, PathIsShownAsTheFileSystemNamesIt)
{
    const PathCase &c = GetParam();
    const QString message = messageOf(c.action);
    EXPECT_TRUE(message.contains(installation.path(QString::fromLatin1(c.shownFile)))) << message.toStdString();
    EXPECT_FALSE(message.contains(u'\\')) << message.toStdString();
}

INSTANTIATE_TEST_SUITE_P(, PathsInMessagesCaseTest, ::testing::ValuesIn(kPathCases), NameOfCase());

TEST(PathsInMessagesTest, FolderThatCannotBeMadeIsShownAsTheFileSystemNamesIt)
{
    TestInstallation installation;
    installation.writeLocalIni(QStringLiteral("2019"));
    // A file where the auxiliary-tables folder must be made.
    ASSERT_TRUE(QDir().mkpath(installation.meruFolder()));
    QFile blocker(installation.meruFolder() + QStringLiteral("QUADREL"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    const QString message = messageOf([] { RetornaCaminho(QStringLiteral("TD")); });
    EXPECT_EQ(message.toStdString(),
              "Não é possível criar o diretório: " + installation.meruFolder().toStdString() + "QUADREL/");
}

} // namespace
