#include <csignal>
#include <memory>
#include <sys/stat.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include "data/BaseDados.h"
#include "data/Tdm.h"
#include "siops/common/Bimester.h"
#include "siops/export/TdmGeraBimestral.h"
#include "support/CaseName.h"
#include "support/DemoInstallation.h"
#include "support/FirebirdServer.h"
#include "support/RecordingMessageService.h"
#include "support/TestInstallation.h"
#include "RunningProgram.h"
#include "Startup.h"

// The program itself (build/app/siops) on a demo installation, offscreen,
// ended by SIGTERM, SIGINT or SIGHUP, as a desktop session that logs out,
// Ctrl+C or a terminal that closes ends it: it leaves at once without a
// question, whatever it was doing, through its own shutdown, and its exit code
// is the one a shell gives a process the signal ended.
namespace {

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

struct WaitCase
{
    const char *task;
    int signalNumber;
};

const WaitCase kWaitCases[] = {{"idle", SIGTERM}, {"idle", SIGINT}, {"idle", SIGHUP}, {"dialog", SIGTERM}};

// One demo installation serves every case: the program only waits in it.
class TerminationSignalWaitTest : public ::testing::TestWithParam<WaitCase>
{
protected:
    static void SetUpTestSuite()
    {
        install = std::make_unique<TestInstallation>();
        installDemo(*install);
    }

    static void TearDownTestSuite() { install.reset(); }

    static inline std::unique_ptr<TestInstallation> install;
};

// Idle, or with a modal dialog open whose loop the program runs in.
TEST_P(TerminationSignalWaitTest, SignalEndsTheProgramWhereverItWaits)
{
    const WaitCase &c = GetParam();
    RunningProgram program(*install, QLatin1String(c.task));
    ASSERT_TRUE(program.waitForLine(c.task)) << program.said();
    program.send(c.signalNumber);
    EXPECT_TRUE(program.endedWith(128 + c.signalNumber));
}

INSTANTIATE_TEST_SUITE_P(, TerminationSignalWaitTest, ::testing::ValuesIn(kWaitCases), [](const auto &info) {
    return caseName(info.param.task) + '_' + signalCaseName(info.param.signalNumber);
});

// Started through nohup, the program outlives its terminal: a hang-up leaves it
// running, and the signal after it is the one that ends it.
TEST_F(TerminationSignalWaitTest, AHangUpFoundIgnoredStaysIgnored)
{
    RunningProgram program(*install, QStringLiteral("idle"), RunningProgram::Hangup::Ignored);
    ASSERT_TRUE(program.waitForLine("idle")) << program.said();
    program.send(SIGHUP);
    // Signals sent together may reach the program in either order; a hang-up taken ends it well within this.
    QThread::msleep(500);
    program.send(SIGTERM);
    EXPECT_TRUE(program.endedWith(128 + SIGTERM));
}

// What a run stopped into the folder stopped left there: some of the files
// of the same run to its end, in this process, each whole, and nothing else
// (no temporary file).
void expectOnlyWholeFiles(const QString &stopped)
{
    QTemporaryDir whole;
    const std::unique_ptr<Tdm> module = createDataModule();
    ASSERT_NE(module, nullptr);
    ANO_EXERCICIO = 2019;
    TdmGeraBimestral run;
    run.CAMINHO_ARQUIVO = whole.path() + u'/';
    run.setBimester(Bimester(6), ANO_EXERCICIO);
    RecordingMessageService::current().clear();
    run.CALCULA_ARQUIVO();
    ASSERT_EQ(RecordingMessageService::current().texts(), QStringList{QStringLiteral("Arquivos Gerados Com Sucesso!")});

    const QStringList left = QDir(stopped).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    const QStringList all = QDir(whole.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    EXPECT_FALSE(left.isEmpty());
    EXPECT_LT(left.size(), all.size());
    for (const QString &name : left) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(all.contains(name));
        EXPECT_EQ(bytesOf(stopped + u'/' + name), bytesOf(whole.path() + u'/' + name));
    }
}

// The run stops where it stands: the files it had written stay whole, the one
// it was writing is not left cut short under its name, and no temporary file
// stays behind.
class TerminationSignalTest : public ::testing::TestWithParam<int>
{
};

TEST_P(TerminationSignalTest, SignalDuringAGenerationStopsItLeavingOnlyWholeFiles)
{
    TestInstallation install;
    installDemo(install);
    QTemporaryDir stopped;
    {
        RunningProgram program(install, QStringLiteral("generate:") + stopped.path() + u'/');
        ASSERT_TRUE(program.waitForLine("generating")) << program.said();
        program.send(GetParam());
        // The signal is taken while the run waits; the run goes on once the line comes.
        QThread::msleep(300);
        program.writeLine();
        ASSERT_TRUE(program.endedWith(128 + GetParam()));
    }
    expectOnlyWholeFiles(stopped.path());
}

INSTANTIATE_TEST_SUITE_P(, TerminationSignalTest, ::testing::Values(SIGTERM, SIGHUP),
                         [](const auto &info) { return signalCaseName(info.param); });

// The bound on the end after a signal: the program is gone within it however
// long what it waits on would keep it.
constexpr int kEndBoundMilliseconds = 10000;

// The demo installation in server mode, its databases reached through a test
// Firebird server, which a test then stops where it stands (kill -STOP), as a
// server that no longer answers: what the program waits on there never comes.
class TerminationSignalServerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QString why;
        server = FirebirdServer::start(&why);
        if (!server)
            GTEST_SKIP() << why.toStdString();
        installDemo(install);
        install.writeServerIni(QStringLiteral("2019"));
    }

    QString yearDatabase() const { return install.meruFolder() + QStringLiteral("ARQ2019/MERU2019.FDB"); }

    TestInstallation install;
    std::unique_ptr<FirebirdServer> server;
};

// Idle at the main window: ending, the program detaches from the server,
// which never answers.
TEST_F(TerminationSignalServerTest, SignalEndsTheProgramWhoseServerDoesNotAnswer)
{
    RunningProgram program(install, QStringLiteral("idle"));
    ASSERT_TRUE(program.waitForLine("idle")) << program.said();
    server->suspend();
    program.send(SIGTERM);
    EXPECT_TRUE(program.endedWith(128 + SIGTERM, RunningProgram::Ending::OrderlyOrForced, kEndBoundMilliseconds));
}

// During a run: it stops as it does with the server answering, and leaves
// whole files; the database, once the server answers again, is whole too.
TEST_F(TerminationSignalServerTest, SignalDuringAGenerationWhoseServerDoesNotAnswerLeavesOnlyWholeFiles)
{
    QTemporaryDir stopped;
    {
        RunningProgram program(install, QStringLiteral("generate:") + stopped.path() + u'/');
        ASSERT_TRUE(program.waitForLine("generating")) << program.said();
        server->suspend();
        program.send(SIGTERM);
        QThread::msleep(300);
        program.writeLine();
        EXPECT_TRUE(program.endedWith(128 + SIGTERM, RunningProgram::Ending::OrderlyOrForced, kEndBoundMilliseconds));
    }
    server->resume();
    EXPECT_EQ(server->validate(yearDatabase()), QString());
    expectOnlyWholeFiles(stopped.path());
}

// A program whose main thread blocks where no loop runs (opening a FIFO that
// no writer opens, as a file read at the start could be), with one file
// written and another begun: a signal ends it all the same, by the bound on
// its end, with the signal's code; the file written is there whole, and the
// one begun left no temporary file.
class TerminationSignalBlockedTest : public ::testing::TestWithParam<int>
{
};

TEST_P(TerminationSignalBlockedTest, SignalEndsTheProgramWhoseMainThreadIsBlocked)
{
    QTemporaryDir folder;
    const QString fifo = folder.filePath(QStringLiteral("MERU.INI"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString files = folder.filePath(QStringLiteral("arquivos"));
    ASSERT_TRUE(QDir().mkpath(files));

    QProcess program;
    program.setChildProcessModifier([] { ::signal(SIGHUP, SIG_DFL); });
    program.start(QStringLiteral(MERU_BLOCKED_PROGRAM), {fifo, files});
    ASSERT_TRUE(program.waitForReadyRead(30000));
    ASSERT_EQ(program.readLine(), "blocked\n");
    QElapsedTimer timer;
    timer.start();
    ::kill(static_cast<pid_t>(program.processId()), GetParam());
    const bool ended = program.waitForFinished(kEndBoundMilliseconds);
    if (!ended) {
        program.kill();
        program.waitForFinished(10000);
    }
    ASSERT_TRUE(ended) << "still running after " << timer.elapsed() << " ms";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 128 + GetParam());
    EXPECT_TRUE(RunningProgram::saysItWasForced(program.readAllStandardError()));
    EXPECT_EQ(QDir(files).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("INTEIRO.IMPT")});
    EXPECT_EQ(bytesOf(files + QStringLiteral("/INTEIRO.IMPT")), "1;2;\r\n");
}

INSTANTIATE_TEST_SUITE_P(, TerminationSignalBlockedTest, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const auto &info) { return signalCaseName(info.param); });

} // namespace
