#include <functional>

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "data/Caminhos.h"
#include "dataset/ClientDataSet.h"
#include "platform/AppError.h"
#include "platform/AtomicFile.h"
#include "siops/common/SiopsCodeList.h"
#include "siops/support/CodeListTestSupport.h"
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

TEST(PathsInMessagesTest, PathIsShownAsTheFileSystemNamesIt)
{
    CodeListInstallation installation;
    installation.writeOlder(QStringLiteral("OLDER.XML"), {{"1", "Um", "#1", "R"}});
    installation.writeText(QStringLiteral("DAMAGED.XML"), "<DATAPACKET><METADATA><FIELDS>");
    // The auxiliary-tables folder as the program forms it, with both separators.
    const auto quadrel = [](const char *name) { return SiopsCodeList::pathInQuadrel(QLatin1String(name)); };
    ASSERT_TRUE(quadrel("A.XML").contains(u'\\'));

    struct Case
    {
        const char *name;
        std::function<void()> action;
        QString shownPath;
    };
    const Case cases[] = {
        {"missing code list",
         [] {
             ClientDataSet list;
             SiopsCodeList::loadFromQuadrel(list, QStringLiteral("NONE.XML"));
         },
         installation.path(QStringLiteral("NONE.XML"))},
        {"damaged code list",
         [] {
             ClientDataSet list;
             SiopsCodeList::loadFromQuadrel(list, QStringLiteral("DAMAGED.XML"));
         },
         installation.path(QStringLiteral("DAMAGED.XML"))},
        {"code list of the other layout",
         [] {
             ClientDataSet list;
             SiopsCodeList::loadFromQuadrel(list, QStringLiteral("OLDER.XML"));
         },
         installation.path(QStringLiteral("OLDER.XML"))},
        {"file without a column of the dataset",
         [&] {
             ClientDataSet data;
             data.FieldDefs() = {FieldDef::text(QStringLiteral("LINHA"), 5)};
             data.setPersistentFields(true);
             data.LoadFromFile(quadrel("OLDER.XML"));
         },
         installation.path(QStringLiteral("OLDER.XML"))},
        {"file that cannot be written", [&] { AtomicFile file(quadrel("NAO_EXISTE\\A.IMPT")); },
         installation.path(QStringLiteral("NAO_EXISTE/A.IMPT"))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString message = messageOf(c.action);
        EXPECT_TRUE(message.contains(c.shownPath)) << message.toStdString();
        EXPECT_FALSE(message.contains(u'\\')) << message.toStdString();
    }
}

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
