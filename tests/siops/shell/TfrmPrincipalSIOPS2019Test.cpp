/*
 * Tests the SIOPS main window: which optional menu entries it shows, what its first showing fills
 * in, and how it opens, asks, closes and frees the one child screen it holds. ABRE creates the
 * screen named by a global pointer, shows it maximized and clears the pointer again when that
 * screen is freed; freeClosedWindows() delivers pending deferred deletes so that the pointers can
 * be checked. window() makes a fresh data module before each window, and the tests free the window
 * before the module. The entries that start generation are checked against the base's data, and
 * their screen openers are replaced with counting lambdas.
 */
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

#include "data/BaseDados.h"
#include "data/Tdm.h"
#include "db/Query.h"
#include "siops/common/TfrmAguardeVista.h"
#include "siops/shell/TFXML.h"
#include "siops/shell/TfrmPrincipalSIOPS2019.h"
#include "support/CaseName.h"
#include "support/ModalAnswer.h"
#include "support/RecordingMessageService.h"
#include "support/TestInstallation.h"

namespace {

// Plain child screens; ABRE fills childA and childB and sets them back to null when it frees them.
class ChildA : public QWidget
{
};
class ChildB : public QWidget
{
};
ChildA *childA = nullptr;
ChildB *childB = nullptr;

// A child screen that refuses to close while busy, as one with a run under way does.
int busyChildAsked = 0;
class BusyChild : public QWidget
{
public:
    bool busy = true;

protected:
    void closeEvent(QCloseEvent *event) override
    {
        // Counts every close request, whether or not it is refused.
        ++busyChildAsked;
        if (busy)
            event->ignore();
    }
};
BusyChild *busyChild = nullptr;

// A child screen whose own button closes it through the shared data module.
class SelfClosingChild : public QWidget
{
public:
    SelfClosingChild()
    {
        button = new QPushButton(QStringLiteral("Fechar"), this);
        connect(button, &QPushButton::clicked, this, [this] { dm->FECHA_FORM(this); });
    }
    QPushButton *button;
};
SelfClosingChild *selfClosing = nullptr;

// Windows closed with deleteLater are freed only when their deferred-delete events run; this runs
// them now.
void freeClosedWindows()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Looks only at the menu bar's top-level actions, and returns false when no entry has that title.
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
        // A new data module replaces the one from an earlier call before the window is made.
        module = std::make_unique<Tdm>();
        auto w = std::make_unique<TfrmPrincipalSIOPS2019>(arguments);
        w->show();
        return w;
    }

    TestInstallation install;
    QString path;
    std::unique_ptr<Tdm> module;
};

struct EntriesCase
{
    const char *name;
    QString state;
    QStringList arguments;
    bool conversion;
    bool settings;
};

// The entries appear only in the first case, where "design" is the third argument and the state is
// upper-case GO.
const EntriesCase kMainWindowEntriesCases[] = {
    {"design, GO",
     QStringLiteral("GO"),
     {QStringLiteral("siops"), QStringLiteral("x"), QStringLiteral("design")},
     true,
     true},
    {"Design, go",
     QStringLiteral("go"),
     {QStringLiteral("siops"), QStringLiteral("x"), QStringLiteral("Design")},
     false,
     false},
    {"design first", QStringLiteral("RS"), {QStringLiteral("siops"), QStringLiteral("design")}, false, false},
};

class MainWindowEntriesTest : public MainWindowTest, public ::testing::WithParamInterface<EntriesCase>
{
};

TEST_P(MainWindowEntriesTest, OptionalEntriesFollowTheCommandLineAndTheState)
{
    const EntriesCase &c = GetParam();
    setState(c.state);
    auto w = window(c.arguments);
    EXPECT_EQ(menuVisible(*w, QStringLiteral("Conversão XML")), c.conversion);
    EXPECT_EQ(menuVisible(*w, QStringLiteral("Configurações")), c.settings);
    EXPECT_FALSE(menuVisible(*w, QStringLiteral("Parâmetros")));
    // The window is freed before the module it uses.
    w.reset();
    module.reset();
}

INSTANTIATE_TEST_SUITE_P(, MainWindowEntriesTest, ::testing::ValuesIn(kMainWindowEntriesCases), NameOfCase());

// The handler no menu entry calls shows the empty "XML" window modally, owned by the main window, and frees it.
TEST_F(MainWindowTest, GerarArquivoDigitalShowsTheXmlWindowAndFreesIt)
{
    TfrmPrincipalSIOPS2019 window({QStringLiteral("siops")});
    QPointer<TFXML> shown;
    // Answers the modal XML window as soon as it shows, checking its title and owner before
    // rejecting it.
    answerModal<TFXML>([&](TFXML &xml) {
        shown = &xml;
        EXPECT_EQ(xml.windowTitle(), QStringLiteral("XML"));
        EXPECT_EQ(xml.parentWidget(), &window);
        xml.reject();
    });
    window.GerarArquivoDigital1Click();
    // The QPointer clears once the window is deleted, proving it was freed after closing.
    EXPECT_TRUE(shown.isNull()) << "freed once it closed";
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
    // With no 2020 base, the next-year group stays hidden and the next-year flag stays false.
    EXPECT_FALSE(w->RzGroup4->isVisible());
    EXPECT_FALSE(BASE_SEGUINTE_OK);
    EXPECT_EQ(w->windowTitle(),
              QStringLiteral("Gerador de Arquivos - SIOPS - Sistema de Informações sobre Orçamentos Públicos e Saúde"));
}

TEST_F(MainWindowTest, CaptionShowsTheUpdateDateWhenOrcalinkExists)
{
    // A 2020 base and an orcalink.exe with a known modification time make the caption show that
    // time and set the next-year flag.
    install.addYearDatabase(2020);
    QFile file(install.root() + QStringLiteral("/orcalink.exe"));
    file.open(QIODevice::WriteOnly);
    const QDateTime updated(QDate(2019, 3, 5), QTime(14, 3, 22));
    ASSERT_TRUE(file.setFileTime(updated, QFileDevice::FileModificationTime));
    file.close();
    auto w = window();
    // The long time format, without a time zone.
    EXPECT_TRUE(w->windowTitle().contains(QStringLiteral(" - Atualizado dia ")
                                          + QLocale::system().toString(updated.date(), QLocale::ShortFormat)
                                          + QStringLiteral(" 14:03:22   Versão : ")))
        << w->windowTitle().toStdString();
    EXPECT_TRUE(BASE_SEGUINTE_OK);
}

TEST_F(MainWindowTest, FirstShowingOpensTheClientRecordWhenItIsClosed)
{
    module = std::make_unique<Tdm>();
    TfrmPrincipalSIOPS2019 w({QStringLiteral("siops")});
    // The client query is closed before the first showing; the showing opens it, reads the changed
    // name and closes it again.
    dm->qrCliente.close();
    run(QStringLiteral("UPDATE CADCLI SET CLNT1 = 'Fundo Municipal de Saúde'"));
    w.show();
    EXPECT_EQ(w.statusPanels[1]->text(), QStringLiteral("Fundo Municipal de Saúde"));
    EXPECT_EQ(w.statusPanels[0]->text(), QStringLiteral("2019"));
    EXPECT_FALSE(dm->qrCliente.isOpen());
}

// A failing step of the first showing leaves the steps before it done and none after it.
TEST_F(MainWindowTest, FirstShowingStopsAtTheStepThatFails)
{
    module = std::make_unique<Tdm>();
    NOME_USUARIO = QStringLiteral("ADMIN");
    TfrmPrincipalSIOPS2019 w({QStringLiteral("siops"), QStringLiteral("x"), QStringLiteral("design")});
    dm->qrCliente.close();
    // Pointing the client query at a missing table makes opening it fail.
    dm->qrCliente.setSql(QStringLiteral("select * from cadcli_ausente"));
    w.show();
    // The user panel comes from a step before the failure; the year panel and the design entries
    // come after it, so they stay empty and hidden despite the arguments.
    EXPECT_EQ(w.statusPanels[3]->text(), QStringLiteral("Usuário: ADMIN"));
    EXPECT_EQ(w.statusPanels[0]->text(), QString());
    EXPECT_FALSE(menuVisible(w, QStringLiteral("Conversão XML")));
    EXPECT_FALSE(menuVisible(w, QStringLiteral("Configurações")));
    EXPECT_EQ(RecordingMessageService::current().shown().size(), 1u);
}

TEST_F(MainWindowTest, AbreFreesTheVisibleChildBeforeShowingTheNext)
{
    auto w = window();
    w->ABRE(childA);
    ASSERT_NE(childA, nullptr);
    QPointer<QWidget> first = childA;
    // The centre panel is hidden while a child screen is shown.
    EXPECT_FALSE(w->PCenter->isVisible());
    EXPECT_EQ(w->visibleActiveChild(), childA);

    w->ABRE(childB);
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(childA, nullptr);
    EXPECT_EQ(w->visibleActiveChild(), childB);
    // Only one sub-window remains, and it is maximized.
    EXPECT_EQ(w->mdiArea->subWindowList().size(), 1);
    EXPECT_TRUE(w->mdiArea->subWindowList().front()->isMaximized());
    EXPECT_EQ(frmAguardeVista, nullptr);
}

TEST_F(MainWindowTest, SairClosesTheChildThenTheProgram)
{
    auto w = window();
    w->ABRE(childA);
    // With a child open, the first Sair closes only the child; the second closes the main window.
    w->SpeedButton1->click();
    EXPECT_EQ(childA, nullptr);
    EXPECT_TRUE(w->isVisible());
    w->SpeedButton1->click();
    EXPECT_FALSE(w->isVisible());
}

TEST_F(MainWindowTest, FechaFormClosesTheVisibleChildThroughTheExitButton)
{
    auto w = window();
    w->ABRE(childA);
    dm->FECHA_FORM(childA);
    EXPECT_EQ(w->visibleActiveChild(), nullptr);
    // FECHA_FORM closes the child at once but frees it only through a deferred delete.
    freeClosedWindows();
    EXPECT_EQ(childA, nullptr);
    EXPECT_TRUE(w->isVisible());

    // A screen that closes itself from its own button is freed once its handler has returned.
    w->ABRE(selfClosing);
    QPointer<QWidget> screen = selfClosing;
    selfClosing->button->click();
    EXPECT_EQ(w->visibleActiveChild(), nullptr);
    freeClosedWindows();
    EXPECT_TRUE(screen.isNull());
    EXPECT_EQ(selfClosing, nullptr);
    EXPECT_TRUE(w->isVisible());
}

// Every path that closes the child asks it first and stops when it refuses;
// once it agrees, the entries free it, except the hidden annual and conversion
// entries, which only close it.
struct ChildCase
{
    const char *name;
    std::function<void(TfrmPrincipalSIOPS2019 &)> press;
    bool frees;
};

const ChildCase kMainWindowChildCases[] = {
    {"ABRE", [](TfrmPrincipalSIOPS2019 &w) { w.ABRE(childB); }, true},
    {"Sair", [](TfrmPrincipalSIOPS2019 &w) { w.SpeedButton1->click(); }, true},
    {"revenue relating", [](TfrmPrincipalSIOPS2019 &w) { w.Relacionamentoda1->trigger(); }, true},
    {"expense relating", [](TfrmPrincipalSIOPS2019 &w) { w.RelacionamentodaDespesaAdmDireta1->trigger(); }, true},
    {"report", [](TfrmPrincipalSIOPS2019 &w) { w.Relatrio20181->trigger(); }, true},
    {"fund sources", [](TfrmPrincipalSIOPS2019 &w) { w.RelacionamentodaFONTSTN1->trigger(); }, true},
    {"FECHA_FORM", [](TfrmPrincipalSIOPS2019 &) { dm->FECHA_FORM(busyChild); }, true},
    {"annual", [](TfrmPrincipalSIOPS2019 &w) { w.spGeraAnual->click(); }, false},
    {"conversion", [](TfrmPrincipalSIOPS2019 &w) { w.ConversoXML1->trigger(); }, false},
    {"main window", [](TfrmPrincipalSIOPS2019 &w) { w.close(); }, false},
};

class MainWindowChildTest : public MainWindowTest, public ::testing::WithParamInterface<ChildCase>
{
};

TEST_P(MainWindowChildTest, EveryEntryAsksTheChildBeforeClosingIt)
{
    auto w = window({QStringLiteral("siops"), QStringLiteral("x"), QStringLiteral("design")});
    // The fund-source entry is made to open childB, so a non-null childB shows that the entry went
    // on past the refused close.
    w->screens.openFundSources = [&w] { w->ABRE(childB); };
    const ChildCase &c = GetParam();
    w->show();
    w->ABRE(busyChild);
    QPointer<BusyChild> child = busyChild;
    // ABRE did not close the new child, but the counter is reset so only the presses below are
    // counted.
    busyChildAsked = 0;
    c.press(*w);
    // Refused: the child was asked once and is still shown, nothing else opened, and the main
    // window stays up.
    EXPECT_EQ(busyChildAsked, 1);
    EXPECT_EQ(w->visibleActiveChild(), child.data());
    EXPECT_EQ(childB, nullptr);
    EXPECT_TRUE(w->isVisible());

    child->busy = false;
    c.press(*w);
    freeClosedWindows();
    EXPECT_EQ(busyChildAsked, 2);
    // Once the child agrees, it is freed only by the entries marked to free it; the others leave
    // it alive and hidden, and its global pointer still set.
    EXPECT_EQ(child.isNull(), c.frees);
    EXPECT_EQ(busyChild != nullptr, !c.frees);
    if (child) {
        EXPECT_FALSE(child->isVisible());
    }
    // Frees what the entries left behind; deleting a null pointer does nothing.
    delete childB;
    delete child;
}

INSTANTIATE_TEST_SUITE_P(, MainWindowChildTest, ::testing::ValuesIn(kMainWindowChildCases), NameOfCase());

TEST_F(MainWindowTest, RecordsWithoutSourceSendTheUserToTheFundSources)
{
    // A non-extra expense record with no STN source.
    run(QStringLiteral("INSERT INTO DESDIS (FICHA, EXTRA, FUNCAO, FONTE_STN) VALUES (1, 'N', '10', NULL)"));
    auto w = window();
    int fundSources = 0, bimonthly = 0, reports = 0;
    w->screens.openFundSources = [&] {
        ++fundSources;
        // The wait window is gone before the fund-source screen opens.
        EXPECT_EQ(frmAguardeVista, nullptr);
    };
    w->screens.openBimonthly = [&] { ++bimonthly; };
    w->screens.openReports = [&] { ++reports; };

    w->spGeraBimClick();
    w->Relatrio20181Click();
    // Both the bimonthly and the report entries send the user to the fund sources, each with its
    // own box, and neither opens its own screen.
    EXPECT_EQ(fundSources, 2);
    EXPECT_EQ(bimonthly + reports, 0);
    EXPECT_EQ(dm->FILTRO_TELA_STN, QStringLiteral("AND D.fonte_stn is NULL "));
    ASSERT_EQ(RecordingMessageService::current().shown().size(), 2u);
    EXPECT_EQ(RecordingMessageService::current().shown()[0].text,
              QStringLiteral("Existem Fichas de Despesa que não possuem a Fonte STN, por favor relacione!!"));
    EXPECT_EQ(frmAguardeVista, nullptr);

    // The fund-source entry opened directly clears the filter the redirect had set.
    w->RelacionamentodaFONTSTN1Click();
    EXPECT_EQ(dm->FILTRO_TELA_STN, QString());
}

TEST_F(MainWindowTest, UnrelatedAccountsStopTheBimonthlyEntry)
{
    // A revenue account used by a non-extra record and not related to SIOPS stops the bimonthly
    // entry with one box.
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
    // With no unrelated accounts, the bimonthly screen opens with no box, and the wait window is
    // gone before it opens.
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
