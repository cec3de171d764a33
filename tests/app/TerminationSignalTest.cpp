#include <csignal>
#include <memory>

#include <QCoreApplication>
#include <QDir>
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
#include "support/RecordingMessageService.h"
#include "support/TestInstallation.h"
#include "Startup.h"

// The program itself (build/app/siops) on a demo installation, offscreen,
// ended by SIGTERM or SIGINT, as a desktop session that logs out or Ctrl+C
// ends it: it leaves at once without a question, whatever it was doing, and
// its exit code is the one a shell gives a process the signal ended.
namespace {

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The program copied beside the installation, where it looks for "MERU.INI",
// started with the test driver (tests/app/driver) doing task.
class RunningProgram
{
public:
    RunningProgram(TestInstallation &install, const QString &task)
    {
        const QString program = install.root() + QStringLiteral("/siops");
        QFile::copy(QStringLiteral(MERU_PROGRAM), program);
        QFile::setPermissions(program, QFile::permissions(QStringLiteral(MERU_PROGRAM)));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("QT_PLUGIN_PATH"), QStringLiteral(MERU_DRIVER_PLUGINS));
        environment.insert(QStringLiteral("QT_QPA_GENERIC_PLUGINS"), QStringLiteral("siopsdriver:") + task);
        // Read only by a program built with the sanitizers: the Firebird client's own allocations are no leak of ours.
        environment.insert(QStringLiteral("LSAN_OPTIONS"), QStringLiteral("suppressions=" MERU_LSAN_SUPPRESSIONS));
        environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("intercept_tls_get_addr=0"));
        m_process.setProcessEnvironment(environment);
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.start(program, {});
    }

    ~RunningProgram()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(10000);
        }
    }

    // Whether the driver said line within a minute; what the program said is kept.
    bool waitForLine(const QByteArray &line)
    {
        for (int second = 0; second < 60 && m_process.state() != QProcess::NotRunning; ++second) {
            m_process.waitForReadyRead(1000);
            m_said += m_process.readAllStandardOutput();
            if (m_said.split('\n').contains(line))
                return true;
        }
        return false;
    }

    void send(int signalNumber) { ::kill(static_cast<pid_t>(m_process.processId()), signalNumber); }
    void writeLine() { m_process.write("\n"); }

    // Whether the program ended by itself within half a minute, with that exit code.
    ::testing::AssertionResult endedWith(int exitCode)
    {
        const bool ended = m_process.waitForFinished(30000);
        m_said += m_process.readAllStandardOutput() + m_process.readAllStandardError();
        if (!ended)
            return ::testing::AssertionFailure() << "still running; it said:\n" << m_said.toStdString();
        if (m_process.exitStatus() != QProcess::NormalExit || m_process.exitCode() != exitCode)
            return ::testing::AssertionFailure()
                   << "ended with " << m_process.exitCode() << " (status " << m_process.exitStatus() << "); it said:\n"
                   << m_said.toStdString();
        return ::testing::AssertionSuccess();
    }

    std::string said() const { return m_said.toStdString(); }

private:
    QProcess m_process;
    QByteArray m_said;
};

struct WaitCase
{
    const char *task;
    int signalNumber;
};

const WaitCase kWaitCases[] = {{"idle", SIGTERM}, {"idle", SIGINT}, {"dialog", SIGTERM}};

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
    return caseName(info.param.task) + (info.param.signalNumber == SIGTERM ? "_SIGTERM" : "_SIGINT");
});

// The run stops where it stands: the files it had written stay whole, the one
// it was writing is not left cut short under its name, and no temporary file
// stays behind.
TEST(TerminationSignalTest, SignalDuringAGenerationStopsItLeavingOnlyWholeFiles)
{
    TestInstallation install;
    installDemo(install);
    QTemporaryDir stopped;
    {
        RunningProgram program(install, QStringLiteral("generate:") + stopped.path() + u'/');
        ASSERT_TRUE(program.waitForLine("generating")) << program.said();
        program.send(SIGTERM);
        // The signal is taken while the run waits; the run goes on once the line comes.
        QThread::msleep(300);
        program.writeLine();
        ASSERT_TRUE(program.endedWith(128 + SIGTERM));
    }

    // The same run to its end, in this process.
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

    const QStringList left = QDir(stopped.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    const QStringList all = QDir(whole.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    EXPECT_FALSE(left.isEmpty());
    EXPECT_LT(left.size(), all.size());
    for (const QString &name : left) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(all.contains(name));
        EXPECT_EQ(bytesOf(stopped.path() + u'/' + name), bytesOf(whole.path() + u'/' + name));
    }
}

} // namespace
