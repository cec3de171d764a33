/*
 * Tests the program's start-up. Creating the data module is tried against a year database missing
 * a table and against no year database at all. Preparing a Firebird folder that cannot be created
 * and installing Qt's translations are tried too. The built program is also started beside a
 * configuration file that is a pipe. Before each in-process test the fixture clears the recorded
 * boxes and ApplicationControl and writes a local configuration for 2019, so each test sees only
 * its own boxes. The last two tests run the real program through RunningProgram and read what its
 * driver prints.
 */
#include <csignal>

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QLibraryInfo>
#include <QPushButton>
#include <QTranslator>
#include <gtest/gtest.h>

#include "data/Tdm.h"
#include "db/Connection.h"
#include "db/FirebirdRoot.h"
#include "db/Query.h"
#include "platform/ApplicationControl.h"
#include "support/NotAFile.h"
#include "support/RecordingMessageService.h"
#include "support/TestInstallation.h"
#include "RunningProgram.h"
#include "Startup.h"

namespace {

class StartupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RecordingMessageService::current().clear();
        ApplicationControl::reset();
        // The year written here is the one addYearDatabase(2019) creates below. When that database
        // is not added, the year named has no database.
        install.writeLocalIni(QStringLiteral("2019"));
    }
    void TearDown() override { ApplicationControl::reset(); }

    TestInstallation install;
};

TEST_F(StartupTest, DatabaseWithoutClientTableShowsTheStructureBoxAndEnds)
{
    {
        // The connection and query live in their own block, so they are gone before
        // createDataModule opens the same database.
        db::Connection c;
        c.setDatabase(install.addYearDatabase(2019));
        db::Query q(c);
        q.setSql(QStringLiteral("DROP TABLE CADCLI"));
        q.execute();
    }
    // The failure shows both in the return value and in the global dm, which stays null.
    EXPECT_EQ(createDataModule(), nullptr);
    EXPECT_EQ(dm, nullptr);
    ASSERT_EQ(RecordingMessageService::current().shown().size(), 1u);
    const MessageRequest &box = RecordingMessageService::current().shown().front();
    EXPECT_EQ(box.caption, QStringLiteral("ERRO DE ESTRUTURA"));
    EXPECT_TRUE(box.text.startsWith(QStringLiteral("A Tabela \"CADCLI\" não foi encontrada no banco de dados !! ")))
        << box.text.toStdString();
}

TEST_F(StartupTest, MissingYearDatabaseIsToldOnce)
{
    // No year database was added, so the one the configuration names is missing. Comparing the
    // whole list proves the box was shown exactly once.
    EXPECT_EQ(createDataModule(), nullptr);
    EXPECT_EQ(RecordingMessageService::current().texts(),
              QStringList{QStringLiteral("Base de Dados do sistema não encontrada !!! O Sistema será finalizado.")});
    EXPECT_TRUE(ApplicationControl::terminationRequested());
}

TEST_F(StartupTest, FirebirdRootThatCannotBePreparedEndsTheProgramWithItsReason)
{
    // An empty plain file named "arquivo" makes "arquivo/Firebird" impossible to create, because
    // one part of that path is a file and not a folder.
    QFile blocker(install.root() + QStringLiteral("/arquivo"));
    blocker.open(QIODevice::WriteOnly);
    blocker.close();
    const QString folder = blocker.fileName() + QStringLiteral("/Firebird");
    EXPECT_FALSE(prepareFirebird(folder));
    ASSERT_EQ(RecordingMessageService::current().shown().size(), 1u);
    const MessageRequest &box = RecordingMessageService::current().shown().front();
    EXPECT_EQ(box.caption, QStringLiteral("Erro na Base de Dados"));
    EXPECT_EQ(box.icon, MessageIcon::Error);
    EXPECT_TRUE(box.text.startsWith(
        QStringLiteral("Não foi possível preparar o Firebird do sistema na pasta \"%1\".").arg(folder)))
        << box.text.toStdString();
    EXPECT_TRUE(box.text.contains(QStringLiteral("Não foi possível criar a pasta"))) << box.text.toStdString();
    EXPECT_TRUE(box.text.endsWith(QStringLiteral("O Sistema será finalizado."))) << box.text.toStdString();
    // This process keeps the root it runs with.
    EXPECT_EQ(QString::fromLocal8Bit(qgetenv("FIREBIRD")), db::FirebirdRoot::userFolder());
}

TEST_F(StartupTest, QtSpeaksPortugueseWhenItsTranslationsAreInstalled)
{
    // The installation root holds no Qt translation files, so nothing is installed and null comes
    // back. The second call points at Qt's own translation folder.
    EXPECT_EQ(installQtTranslations(*QCoreApplication::instance(), install.root()), nullptr);

    QTranslator *translator =
        installQtTranslations(*QCoreApplication::instance(), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    // A machine without those files skips the test instead of failing it.
    if (!translator)
        GTEST_SKIP() << "Qt's Portuguese translations are not installed (qt6-translations-l10n)";
    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancelar"));
    // The test owns the translator it got back. Removing and deleting it keeps the later tests'
    // texts untranslated.
    QCoreApplication::removeTranslator(translator);
    delete translator;
}

// The program started beside a pipe as "MERU.INI", the driver doing task.
struct BesideAPipeConfiguration
{
    // The members are built in their declared order: install, then pipe, then program. So the pipe
    // is already in place as "MERU.INI" when the program starts.
    explicit BesideAPipeConfiguration(const QString &task)
        : program(install, task)
    {}

    // The box the program shows without a configuration.
    bool refusalShown()
    {
        // The driver prints each box as "message: " followed by its text, and waitForLine matches
        // that whole line.
        return program.waitForLine("message: Base de Dados do sistema não encontrada !!! O Sistema será finalizado.");
    }

    TestInstallation install;
    NotAFile pipe{NotAFile::Kind::Pipe, install.root() + QStringLiteral("/MERU.INI")};
    RunningProgram program;
};

// "MERU.INI" as a pipe held the program at its start, before any window,
// waiting for something to write into it. It is no configuration: the program
// itself says what it says without the file, and ends.
TEST(ProgramStartTest, ConfigurationThatIsAPipeIsRefusedWithoutWaiting)
{
    BesideAPipeConfiguration start(QStringLiteral("messages"));
    EXPECT_TRUE(start.refusalShown()) << start.program.said();
    // After the refusal the program must end on its own with exit code 1 within the default half
    // minute.
    EXPECT_TRUE(start.program.endedWith(1));
    EXPECT_FALSE(start.pipe.freedABlockedRead()) << "the program waited on the pipe";
}

// A signal while that box waits for its answer ends the program as a signal does.
TEST(ProgramStartTest, SignalWhileTheStartUpRefusalIsShownEndsWithTheSignalsCode)
{
    BesideAPipeConfiguration start(QStringLiteral("message"));
    ASSERT_TRUE(start.refusalShown()) << start.program.said();
    start.program.send(SIGTERM);
    // SIGTERM is 15, so the expected code is 143, the code a shell reports for a process ended by
    // that signal.
    EXPECT_TRUE(start.program.endedWith(128 + SIGTERM));
}

} // namespace
