#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QToolButton>
#include <gtest/gtest.h>

#include "data/BaseDados.h"
#include "data/Tdm.h"
#include "db/Query.h"
#include "siops/common/TfrmAguardeVista.h"
#include "siops/shell/TfrmPrincipalSIOPS2019.h"
#include "support/RecordingMessageService.h"
#include "support/TestInstallation.h"

namespace {

class ChildA : public QWidget
{
};
class ChildB : public QWidget
{
};
ChildA *childA = nullptr;
ChildB *childB = nullptr;

bool menuVisible(QMainWindow &window, const QString &title)
{
    for (QAction *action : window.menuBar()->actions())
        if (action->text() == title)
            return action->isVisible();
    return false;
}

class MainWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RecordingMessageService::current().clear();
        install.writeLocalIni(QStringLiteral("2019"));
        path = install.addYearDatabase(2019);
        run(QStringLiteral("INSERT INTO CADCLI (EST, MEXER, CLNT1) VALUES ('GO', 2019, 'Município de Goiás')"));
    }

    void run(const QString &sql)
    {
        db::Connection c;
        c.setDatabase(path);
        db::Query q(c);
        q.setSql(sql);
        q.execute();
    }

    void setState(const QString &state) { run(QStringLiteral("UPDATE CADCLI SET EST = '%1'").arg(state)); }

    std::unique_ptr<TfrmPrincipalSIOPS2019> window(const QStringList &arguments = {QStringLiteral("siops")})
    {
        module = std::make_unique<Tdm>();
        auto w = std::make_unique<TfrmPrincipalSIOPS2019>(arguments);
        w->show();
        return w;
    }

    TestInstallation install;
    QString path;
    std::unique_ptr<Tdm> module;
};

TEST_F(MainWindowTest, OptionalEntriesFollowTheCommandLineAndTheState)
{
    struct Case
    {
        const char *name;
        QString state;
        QStringList arguments;
        bool conversion;
        bool settings;
    };
    const Case cases[] = {
        {"design, GO", QStringLiteral("GO"), {QStringLiteral("siops"), QStringLiteral("x"), QStringLiteral("design")},
         true, true},
        {"Design, go", QStringLiteral("go"), {QStringLiteral("siops"), QStringLiteral("x"), QStringLiteral("Design")},
         false, false},
        {"design first", QStringLiteral("RS"), {QStringLiteral("siops"), QStringLiteral("design")}, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        setState(c.state);
        auto w = window(c.arguments);
        EXPECT_EQ(menuVisible(*w, QStringLiteral("Conversão XML")), c.conversion);
        EXPECT_EQ(menuVisible(*w, QStringLiteral("Configurações")), c.settings);
        EXPECT_FALSE(menuVisible(*w, QStringLiteral("Parâmetros")));
        w.reset();
        module.reset();
    }
}

TEST_F(MainWindowTest, FirstShowingFillsYearStatusAndNextYearFlag)
{
    NOME_USUARIO = QStringLiteral("ADMIN");
    auto w = window();
    EXPECT_EQ(ANO_EXERCICIO, 2019);
    EXPECT_EQ(w->statusPanels[0]->text(), QStringLiteral("2019"));
    EXPECT_EQ(w->statusPanels[1]->text(), QStringLiteral("Município de Goiás"));
    EXPECT_EQ(w->statusPanels[3]->text(), QStringLiteral("Usuário: ADMIN"));
    EXPECT_EQ(w->spGeraBim->text(), QStringLiteral("SIOPS BASE 2019"));
    EXPECT_FALSE(w->RzGroup4->isVisible());
    EXPECT_FALSE(BASE_SEGUINTE_OK);
    EXPECT_EQ(w->windowTitle(),
              QStringLiteral("Gerador de Arquivos - SIOPS - Sistema de Informações sobre Orçamentos Públicos e Saúde"));
}

TEST_F(MainWindowTest, CaptionShowsTheUpdateDateWhenOrcalinkExists)
{
    install.addYearDatabase(2020);
    QFile file(install.root() + QStringLiteral("/orcalink.exe"));
    file.open(QIODevice::WriteOnly);
    file.close();
    auto w = window();
    EXPECT_TRUE(w->windowTitle().contains(QStringLiteral(" - Atualizado dia "))) << w->windowTitle().toStdString();
    EXPECT_TRUE(w->windowTitle().contains(QStringLiteral("   Versão : ")));
    EXPECT_TRUE(BASE_SEGUINTE_OK);
}

TEST_F(MainWindowTest, AbreFreesTheVisibleChildBeforeShowingTheNext)
{
    auto w = window();
    w->ABRE(childA);
    ASSERT_NE(childA, nullptr);
    QPointer<QWidget> first = childA;
    EXPECT_FALSE(w->PCenter->isVisible());
    EXPECT_EQ(w->visibleActiveChild(), childA);

    w->ABRE(childB);
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(childA, nullptr);
    EXPECT_EQ(w->visibleActiveChild(), childB);
    EXPECT_EQ(w->mdiArea->subWindowList().size(), 1);
    EXPECT_TRUE(w->mdiArea->subWindowList().front()->isMaximized());
    EXPECT_EQ(frmAguardeVista, nullptr);
}

TEST_F(MainWindowTest, SairClosesTheChildThenTheProgram)
{
    auto w = window();
    w->ABRE(childA);
    w->SpeedButton1->click();
    EXPECT_EQ(childA, nullptr);
    EXPECT_TRUE(w->isVisible());
    w->SpeedButton1->click();
    EXPECT_FALSE(w->isVisible());
}

TEST_F(MainWindowTest, FechaFormPressesSairForTheVisibleChild)
{
    auto w = window();
    w->ABRE(childA);
    dm->FECHA_FORM(childA);
    EXPECT_EQ(childA, nullptr);
    EXPECT_TRUE(w->isVisible());
}

TEST_F(MainWindowTest, RecordsWithoutSourceSendTheUserToTheFundSources)
{
    run(QStringLiteral("INSERT INTO DESDIS (FICHA, EXTRA, FUNCAO, FONTE_STN) VALUES (1, 'N', '10', NULL)"));
    auto w = window();
    int fundSources = 0, bimonthly = 0, reports = 0;
    w->screens.openFundSources = [&] {
        ++fundSources;
        EXPECT_EQ(frmAguardeVista, nullptr);
    };
    w->screens.openBimonthly = [&] { ++bimonthly; };
    w->screens.openReports = [&] { ++reports; };

    w->spGeraBimClick();
    w->Relatrio20181Click();
    EXPECT_EQ(fundSources, 2);
    EXPECT_EQ(bimonthly + reports, 0);
    EXPECT_EQ(dm->FILTRO_TELA_STN, QStringLiteral("AND D.fonte_stn is NULL "));
    ASSERT_EQ(RecordingMessageService::current().shown().size(), 2u);
    EXPECT_EQ(RecordingMessageService::current().shown()[0].text,
              QStringLiteral("Existem Fichas de Despesa que não possuem a Fonte STN, por favor relacione!!"));
    EXPECT_EQ(frmAguardeVista, nullptr);

    w->RelacionamentodaFONTSTN1Click();
    EXPECT_EQ(dm->FILTRO_TELA_STN, QString());
}

TEST_F(MainWindowTest, UnrelatedAccountsStopTheBimonthlyEntry)
{
    run(QStringLiteral("INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('1112500100', 'IPTU')"));
    run(QStringLiteral("INSERT INTO RECDIS (FICHA, CODRE, EXTRA) VALUES (1, '1112500100', 'N')"));
    auto w = window();
    int bimonthly = 0;
    w->screens.openBimonthly = [&] { ++bimonthly; };
    w->spGeraBimClick();
    EXPECT_EQ(bimonthly, 0);
    EXPECT_EQ(RecordingMessageService::current().shown().size(), 1u);
    EXPECT_EQ(frmAguardeVista, nullptr);
}

TEST_F(MainWindowTest, AllRelatedOpensTheBimonthlyScreen)
{
    auto w = window();
    int bimonthly = 0;
    w->screens.openBimonthly = [&] {
        ++bimonthly;
        EXPECT_EQ(frmAguardeVista, nullptr);
    };
    w->spGeraBimClick();
    EXPECT_EQ(bimonthly, 1);
    EXPECT_TRUE(RecordingMessageService::current().shown().empty());
}

}
