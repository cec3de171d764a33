#include <csignal>
#include <memory>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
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
#include "RunningProgram.h"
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
