/*
 * Tests Tdm, the data module built over a TestInstallation whose local ini names 2019. It covers
 * TestaConexao, what the constructor reads from CADCLI and the global dm pointer it sets, how
 * failing connections report and then end or abort, which connection each annual dataset uses, and
 * a few helpers. setCadcli() replaces the single client row in a given database before a Tdm is
 * built. Messages and termination requests are read from RecordingMessageService and
 * ApplicationControl, both reset in SetUp().
 */
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QWidget>
#include <gtest/gtest.h>

#include "data/BaseDados.h"
#include "data/Tdm.h"
#include "data/TfrmAppException.h"
#include "dataset/DataSetProvider.h"
#include "dataset/Field.h"
#include "db/DbError.h"
#include "platform/ApplicationControl.h"
#include "platform/ConversionError.h"
#include "platform/SilentAbort.h"
#include "platform/gui/MeruApplication.h"
#include "support/RecordingMessageService.h"
#include "support/TestDatabase.h"
#include "support/TestInstallation.h"

namespace {

class TdmTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RecordingMessageService::current().clear();
        ApplicationControl::reset();
        install.writeLocalIni(QStringLiteral("2019"));
    }
    void TearDown() override { ApplicationControl::reset(); }

    // MEXER is always 2019, even in the 2020 database, so a query's result cannot tell the two
    // years apart.
    void setCadcli(const QString &path, const QString &state)
    {
        runSql(path,
               {QStringLiteral("DELETE FROM CADCLI"),
                QStringLiteral("INSERT INTO CADCLI (EST, MEXER, CLNT1) VALUES ('%1', 2019, 'Prefeitura de São João')")
                    .arg(state)});
    }

    TestInstallation install;
};

// D and B both open MERU2019.FDB, while a missing MERU2020.FDB gives false, and so does the code
// DAx. None of the failures shows a box.
TEST_F(TdmTest, TestaConexaoOpensTheDatabaseFolderOfTheCode)
{
    install.addYearDatabase(2019);
    EXPECT_TRUE(TestaConexao(QStringLiteral("MERU2019.FDB"), QStringLiteral("D")));
    EXPECT_TRUE(TestaConexao(QStringLiteral("MERU2019.FDB"), QStringLiteral("B")));
    EXPECT_FALSE(TestaConexao(QStringLiteral("MERU2020.FDB"), QStringLiteral("DS")));
    EXPECT_FALSE(TestaConexao(QStringLiteral("MERU2019.FDB"), QStringLiteral("DAx")));
    EXPECT_TRUE(RecordingMessageService::current().shown().empty());
}

class TdmStateTest : public TdmTest, public ::testing::WithParamInterface<QString>
{
};

// The scope block ends the module's life so the test can check that dm is cleared; "rs" must come
// back as stored, not upper-cased.
TEST_P(TdmStateTest, ReadsTheStateExactlyAsStored)
{
    const QString &state = GetParam();
    setCadcli(install.addYearDatabase(2019), state);
    {
        Tdm module;
        EXPECT_EQ(dm, &module);
        EXPECT_EQ(module.ESTADO, state);
        EXPECT_EQ(module.cdsCliente.FieldByName(QStringLiteral("CLNT1")).AsString(),
                  QStringLiteral("Prefeitura de São João"));
        EXPECT_TRUE(module.Conexao.connected());
    }
    EXPECT_EQ(dm, nullptr);
    EXPECT_TRUE(RecordingMessageService::current().shown().empty());
}

INSTANTIATE_TEST_SUITE_P(, TdmStateTest, ::testing::Values(QStringLiteral("GO"), QStringLiteral("rs")),
                         [](const auto &info) { return info.param.toStdString(); });

TEST_F(TdmTest, MissingYearDatabaseTellsAndEndsTheProgram)
{
    // No year database was added, so construction throws after one error box and a termination
    // request, and dm is left null.
    EXPECT_THROW(Tdm module, db::DbError);
    ASSERT_EQ(RecordingMessageService::current().shown().size(), 1u);
    const MessageRequest &box = RecordingMessageService::current().shown().front();
    EXPECT_EQ(box.caption, QStringLiteral("Erro na Base de Dados"));
    EXPECT_EQ(box.text, QStringLiteral("Base de Dados do sistema não encontrada !!! O Sistema será finalizado."));
    EXPECT_EQ(box.icon, MessageIcon::Error);
    EXPECT_TRUE(ApplicationControl::terminationRequested());
    EXPECT_EQ(dm, nullptr);
}

TEST_F(TdmTest, YearThatIsNotANumberCountsAsAMissingDatabase)
{
    install.addYearDatabase(2019);
    // A year that does not parse is handled as if its database were missing.
    install.writeLocalIni(QStringLiteral("dois mil"));
    EXPECT_THROW(Tdm module, db::DbError);
    EXPECT_TRUE(ApplicationControl::terminationRequested());
}

TEST_F(TdmTest, NextYearDatabaseMissingIsASilentAbort)
{
    setCadcli(install.addYearDatabase(2019), QStringLiteral("GO"));
    Tdm module;
    // The 2020 database is absent, so opening ConexaoSeg throws SilentAbort with no box and no
    // termination. Once the database exists, the same connection opens.
    EXPECT_THROW(module.ConexaoSeg.open(), SilentAbort);
    EXPECT_FALSE(module.ConexaoSeg.connected());
    EXPECT_TRUE(RecordingMessageService::current().shown().empty());
    EXPECT_FALSE(ApplicationControl::terminationRequested());

    install.addYearDatabase(2020);
    module.ConexaoSeg.open();
    EXPECT_TRUE(module.ConexaoSeg.connected());
}

struct AnnualCase
{
    const char *name;
    // Member pointers, so one test can reach each dataset and connection of whichever Tdm it
    // builds.
    ClientDataSet Tdm::*cds;
    db::Connection Tdm::*connection;
};

// Plain datasets run on Conexao and their _SEG twins on ConexaoSeg.
const AnnualCase kAnnualCases[] = {
    {"cdsRECEITAS", &Tdm::cdsRECEITAS, &Tdm::Conexao}, {"cdsRECEITAS_SEG", &Tdm::cdsRECEITAS_SEG, &Tdm::ConexaoSeg},
    {"cdsDESPESA", &Tdm::cdsDESPESA, &Tdm::Conexao},   {"cdsDESPESA_SEG", &Tdm::cdsDESPESA_SEG, &Tdm::ConexaoSeg},
    {"cdsSUB", &Tdm::cdsSUB, &Tdm::Conexao},           {"cdsSUB_SEG", &Tdm::cdsSUB_SEG, &Tdm::ConexaoSeg},
};

class TdmAnnualTest : public TdmTest, public ::testing::WithParamInterface<AnnualCase>
{
};

// The annual datasets: the year's on the current connection, the next year's
// on the next one; each opens the statement it is given.
TEST_P(TdmAnnualTest, AnnualDataSetsRunOnTheirYearsConnection)
{
    setCadcli(install.addYearDatabase(2019), QStringLiteral("GO"));
    setCadcli(install.addYearDatabase(2020), QStringLiteral("GO"));
    Tdm module;
    const AnnualCase &c = GetParam();
    ClientDataSet *cds = &(module.*c.cds);
    EXPECT_EQ(cds->Name(), QLatin1String(c.name));
    ASSERT_NE(cds->Provider(), nullptr);
    // The connection is checked by address, because both databases return the same MEXER.
    EXPECT_EQ(&cds->Provider()->connection(), &(module.*c.connection));
    // Both parameters are cast in the SQL, so the test also shows that QDate values bind to named
    // parameters. The condition holds for the two values set below, so the row is returned.
    cds->setCommandText(
        QStringLiteral("SELECT MEXER FROM CADCLI WHERE CAST(:DATAINI AS DATE) < CAST(:DATAFIM AS DATE)"));
    cds->setParam(QStringLiteral("DATAINI"), QDate(2019, 1, 1));
    cds->setParam(QStringLiteral("DATAFIM"), QDate(2019, 12, 31));
    cds->Open();
    EXPECT_EQ(cds->FieldByName(QStringLiteral("MEXER")).AsString(), QStringLiteral("2019"));
}

INSTANTIATE_TEST_SUITE_P(, TdmAnnualTest, ::testing::ValuesIn(kAnnualCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(TdmTest, AuxiliaryDatabaseConnectsFromTheQuadrelFolderOrEndsTheProgram)
{
    setCadcli(install.addYearDatabase(2019), QStringLiteral("GO"));
    Tdm module;
    // One box: the connect ends silently after it, so the application's handler shows nothing more.
    InstalaTratamentoExcecao();
    EXPECT_FALSE(MeruApplication::deliverGuarded([&] {
        module.ConexaoPCASP.open();
        return true;
    }));
    EXPECT_FALSE(module.ConexaoPCASP.connected());
    ASSERT_EQ(RecordingMessageService::current().shown().size(), 1u);
    EXPECT_EQ(RecordingMessageService::current().shown().front().text,
              QStringLiteral("Base de Dados do PCASP (TCE_PCASP.FDB) não encontrada na pasta QUADREL!!! O Sistema será "
                             "finalizado."));
    EXPECT_TRUE(ApplicationControl::terminationRequested());

    // After the state is cleared and TCE_PCASP.FDB is added, the same connection opens and carries
    // the WIN1252 server character set.
    ApplicationControl::reset();
    RecordingMessageService::current().clear();
    install.addPcaspDatabase();
    module.ConexaoPCASP.open();
    EXPECT_TRUE(module.ConexaoPCASP.connected());
    EXPECT_EQ(module.ConexaoPCASP.param(QStringLiteral("ServerCharSet")), QStringLiteral("WIN1252"));
    EXPECT_TRUE(RecordingMessageService::current().shown().empty());
    EXPECT_FALSE(ApplicationControl::terminationRequested());
}

TEST_F(TdmTest, ReconnectRunsTheChecksAgain)
{
    const QString path = install.addYearDatabase(2019);
    setCadcli(path, QStringLiteral("GO"));
    Tdm module;
    // Closing, deleting the file and reopening shows that the missing-database handling runs on
    // every open, not only in the constructor.
    module.Conexao.close();
    QFile::remove(path);
    EXPECT_THROW(module.Conexao.open(), db::DbError);
    EXPECT_EQ(RecordingMessageService::current().shown().size(), 1u);
    EXPECT_TRUE(ApplicationControl::terminationRequested());
}

TEST_F(TdmTest, ParametersAndSmallRoutines)
{
    const QString path = install.addYearDatabase(2019);
    setCadcli(path, QStringLiteral("GO"));
    runSql(path,
           {QStringLiteral("INSERT INTO CONFIG_MERU (MODULO, PARAMETRO, VALOR) VALUES ('PCASP', 'FONRO', '  S  ')")});
    Tdm module;
    // The stored "  S  " comes back trimmed, while an absent parameter and a module name
    // containing a quote both give an empty string.
    EXPECT_EQ(module.RETORNA_PARAMETRO(QStringLiteral("PCASP"), QStringLiteral("FONRO")), QStringLiteral("S"));
    EXPECT_EQ(module.RETORNA_PARAMETRO(QStringLiteral("PCASP"), QStringLiteral("NADA")), QString());
    EXPECT_EQ(module.RETORNA_PARAMETRO(QStringLiteral("D'OESTE"), QStringLiteral("X")), QString());
    EXPECT_EQ(Tdm::tiraponto(QStringLiteral("1.1.2.2")), QStringLiteral("1122"));
}

TEST_F(TdmTest, FechaFormClosesAModalDialogDirectly)
{
    setCadcli(install.addYearDatabase(2019), QStringLiteral("GO"));
    Tdm module;
    bool pressed = false;
    // Both hooks are replaced, so the test decides whether the form counts as a visible active
    // child and can see whether the exit button was pressed.
    module.isVisibleActiveChild = [](QObject *) { return false; };
    module.pressExitButton = [&] { pressed = true; };
    QWidget dialog;
    dialog.show();
    // Not an active child: the widget is closed directly and the button is left alone.
    module.FECHA_FORM(&dialog);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(pressed);

    module.isVisibleActiveChild = [](QObject *) { return true; };
    // An active child: the exit button is pressed instead.
    module.FECHA_FORM(&dialog);
    EXPECT_TRUE(pressed);
}

TEST_F(TdmTest, CaptionFormPutsTheProgramVersionInTheCaption)
{
    setCadcli(install.addYearDatabase(2019), QStringLiteral("GO"));
    Tdm module;
    // The application version is global, so it is restored before the check, and a failing
    // expectation cannot leave it changed for later tests.
    const QString saved = QCoreApplication::applicationVersion();
    QCoreApplication::setApplicationVersion(QStringLiteral("8.0.19.3"));
    QWidget form;
    form.setWindowTitle(QStringLiteral("Fonte STN"));
    module.CaptionForm(&form);
    QCoreApplication::setApplicationVersion(saved);
    // The old title is replaced by the version alone.
    EXPECT_EQ(form.windowTitle(), QStringLiteral("8.0.19.3"));
}

}
