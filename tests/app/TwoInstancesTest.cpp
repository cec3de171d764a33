#include <iostream>
#include <memory>
#include <string>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "data/BaseDados.h"
#include "data/Tdm.h"
#include "platform/ExecutableInfo.h"
#include "siops/common/Bimester.h"
#include "siops/export/TdmGeraBimestral.h"
#include "support/DemoInstallation.h"
#include "support/RecordingMessageService.h"
#include "support/TestInstallation.h"
#include "Startup.h"

namespace {

const QString kSucesso = QStringLiteral("Arquivos Gerados Com Sucesso!");
const char *const kInstallation = "MERU_SECOND_INSTANCE";
const char *const kOutput = "MERU_SECOND_INSTANCE_OUTPUT";
const char *const kReady = "second instance: databases open";

// A sixth-bimester run of the installation in this process into folder; the boxes it showed.
QStringList generate(const QString &folder)
{
    TdmGeraBimestral module;
    module.CAMINHO_ARQUIVO = folder;
    module.setBimester(Bimester(6), ANO_EXERCICIO);
    RecordingMessageService::current().clear();
    module.CALCULA_ARQUIVO();
    return RecordingMessageService::current().texts();
}

QStringList filesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The second instance: this same test, run by the first one in a process of
// its own. It opens the installation the first one has open, says so, waits
// for the first one to generate, and then generates in turn.
void runAsSecondInstance()
{
    ExecutableInfo::overrideFor(QString::fromLocal8Bit(qgetenv(kInstallation)), QStringLiteral("siops"));
    const std::unique_ptr<Tdm> module = createDataModule();
    ASSERT_NE(module, nullptr) << RecordingMessageService::current().texts().join(u'|').toStdString();
    ANO_EXERCICIO = 2019;
    std::cout << kReady << std::endl;
    std::string line;
    std::getline(std::cin, line);
    EXPECT_EQ(generate(QString::fromLocal8Bit(qgetenv(kOutput))), QStringList{kSucesso});
    ExecutableInfo::clearOverride();
}

// Two instances of the program on one local installation: each opens the
// databases while the other has them open, and both generate a bimester,
// which in the default mode of the embedded engine the second could not.
TEST(TwoInstancesTest, BothOpenTheSameInstallationAndGenerate)
{
    if (!qEnvironmentVariableIsEmpty(kInstallation)) {
        runAsSecondInstance();
        return;
    }
    TestInstallation install;
    installDemo(install);
    QTemporaryDir first;
    QTemporaryDir second;
    const std::unique_ptr<Tdm> module = createDataModule();
    ASSERT_NE(module, nullptr);
    ANO_EXERCICIO = 2019;

    QProcess other;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kInstallation), install.root());
    environment.insert(QString::fromLatin1(kOutput), second.path() + u'/');
    other.setProcessEnvironment(environment);
    other.setProcessChannelMode(QProcess::MergedChannels);
    other.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=TwoInstancesTest.BothOpenTheSameInstallationAndGenerate")});
    ASSERT_TRUE(other.waitForStarted(10000));
    QByteArray said;
    while (!said.contains(kReady) && other.state() == QProcess::Running) {
        other.waitForReadyRead(1000);
        said += other.readAll();
    }
    ASSERT_TRUE(said.contains(kReady)) << said.toStdString();

    EXPECT_EQ(generate(first.path() + u'/'), QStringList{kSucesso});
    other.write("go\n");
    other.closeWriteChannel();
    ASSERT_TRUE(other.waitForFinished(120000));
    said += other.readAll();
    EXPECT_EQ(other.exitCode(), 0) << said.toStdString();

    const QStringList files = filesOf(first.path());
    EXPECT_FALSE(files.isEmpty());
    EXPECT_EQ(filesOf(second.path()), files);
    for (const QString &name : files)
        EXPECT_EQ(bytesOf(second.path() + u'/' + name), bytesOf(first.path() + u'/' + name)) << name.toStdString();
}

} // namespace
