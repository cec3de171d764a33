#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLibraryInfo>
#include <QPushButton>
#include <QTranslator>
#include <gtest/gtest.h>

#include "data/Tdm.h"
#include "db/Connection.h"
#include "db/Query.h"
#include "platform/ApplicationControl.h"
#include "support/RecordingMessageService.h"
#include "support/TestInstallation.h"
#include "Startup.h"

namespace {

class StartupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RecordingMessageService::current().clear();
        ApplicationControl::reset();
        install.writeLocalIni(QStringLiteral("2019"));
    }
    void TearDown() override { ApplicationControl::reset(); }

    TestInstallation install;
};

TEST_F(StartupTest, DatabaseWithoutClientTableShowsTheStructureBoxAndEnds)
{
    {
        db::Connection c;
        c.setDatabase(install.addYearDatabase(2019));
        db::Query q(c);
        q.setSql(QStringLiteral("DROP TABLE CADCLI"));
        q.execute();
    }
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
    EXPECT_EQ(createDataModule(), nullptr);
    EXPECT_EQ(RecordingMessageService::current().texts(),
              QStringList{QStringLiteral("Base de Dados do sistema não encontrada !!! O Sistema será finalizado.")});
    EXPECT_TRUE(ApplicationControl::terminationRequested());
}

TEST_F(StartupTest, QtSpeaksPortugueseWhenItsTranslationsAreInstalled)
{
    EXPECT_EQ(installQtTranslations(*QCoreApplication::instance(), install.root()), nullptr);

    QTranslator *translator =
        installQtTranslations(*QCoreApplication::instance(), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (!translator)
        GTEST_SKIP() << "Qt's Portuguese translations are not installed (qt6-translations-l10n)";
    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancelar"));
    QCoreApplication::removeTranslator(translator);
    delete translator;
}

} // namespace
