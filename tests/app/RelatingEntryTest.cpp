/*
 * Checks that a health expense category without its SIOPS code blocks the bimonthly side button,
 * and that relating it through the "Relacionamento das Tabelas" menu lets the button through.
 * SetUp clears the boxes, installs the demo and clears CONTA_SIOPS_2016 for category 33903200.
 * Only then does it build the module and window, so they see the gap. The test registers answers
 * for the relating dialog and for the list picker nested in it before triggering the menu entry.
 */
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "data/BaseDados.h"
#include "data/Tdm.h"
#include "siops/export/TfrmGerarBimestral.h"
#include "siops/relate/ColouredPageControl.h"
#include "siops/relate/TFLista.h"
#include "siops/relate/TFRelacionar.h"
#include "siops/shell/TfrmPrincipalSIOPS2019.h"
#include "support/ModalAnswer.h"
#include "support/DemoInstallation.h"
#include "support/RecordingMessageService.h"
#include "support/TestDatabase.h"
#include "support/TestInstallation.h"
#include "ScreenWiring.h"

namespace {

// Returns the entry titled item under the "Relacionamento das Tabelas" top menu, or nullptr.
QAction *relatingEntry(QMainWindow &window, const QString &item)
{
    for (QAction *top : window.menuBar()->actions())
        if (top->text() == QStringLiteral("Relacionamento das Tabelas"))
            for (QAction *action : top->menu()->actions())
                if (action->text() == item)
                    return action;
    return nullptr;
}

// The demo installation with one health expense category left without its SIOPS code.
class RelatingEntryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RecordingMessageService::current().clear();
        installDemo(install);
        runSql(install.meruFolder() + QStringLiteral("ARQ2019/MERU2019.FDB"),
               {QStringLiteral("UPDATE TABCATEC SET CONTA_SIOPS_2016 = NULL WHERE CATEC = '33903200'")});
        module = std::make_unique<Tdm>();
        window = std::make_unique<TfrmPrincipalSIOPS2019>(QStringList{QStringLiteral("siops")});
        wireScreens(*window);
        window->show();
    }

    void TearDown() override
    {
        // The window is freed before the module, and the boxes are cleared so that no texts carry
        // into a later test.
        window.reset();
        module.reset();
        RecordingMessageService::current().clear();
    }

    QStringList messages() const { return RecordingMessageService::current().texts(); }

    TestInstallation install;
    std::unique_ptr<Tdm> module;
    std::unique_ptr<TfrmPrincipalSIOPS2019> window;
};

TEST_F(RelatingEntryTest, APickFromTheExpenseEntryLetsTheBimonthlyEntryThrough)
{
    window->spGeraBim->click();
    EXPECT_EQ(messages(),
              QStringList{QStringLiteral("Existem Contas de Despesa sem relacionamento em 2019! Acesse o Menu "
                                         "Relacionamento das Tabelas!")});
    // Blocked: the button opens no MDI child.
    EXPECT_EQ(window->visibleActiveChild(), nullptr);

    QAction *entry = relatingEntry(*window, QStringLiteral("Relacionamento da Despesa Adm Direta"));
    ASSERT_NE(entry, nullptr);
    RecordingMessageService::current().clear();
    QString title;
    QStringList tabs;
    answerModal<TFRelacionar>([&](TFRelacionar &dialog) {
        title = dialog.lblTitulo->text();
        tabs << dialog.RzPageControlD->tabCaption(0);
        // The second caption is recorded only while its tab is visible, so getting both expected
        // captions shows that both tabs are on.
        if (dialog.RzPageControlD->isTabVisible(1))
            tabs << dialog.RzPageControlD->tabCaption(1);
        // The current record is moved to category 33903200 so that the pick applies to it.
        EXPECT_TRUE(dialog.cdsDESPESA().Locate(QStringLiteral("CATEC"), QStringLiteral("33903200")));
        // The picker answer is registered before F2 opens it; it selects code 3390320000 and
        // confirms.
        answerModal<TFLista>([](TFLista &picker) {
            EXPECT_TRUE(picker.cdsDados().Locate(QStringLiteral("CODIGO"), QStringLiteral("3390320000")));
            picker.btnOK()->click();
        });
        QTest::keyClick(dialog.visibleTab().grid(), Qt::Key_F2);
        // OK saves the code; cancel then closes the dialog so the trigger returns.
        dialog.btnOK->click();
        dialog.btncancelar->click();
    });
    entry->trigger();
    EXPECT_EQ(title, QStringLiteral("Relacionamento dos Códigos SIOPS [DESPESA]"));
    EXPECT_EQ(tabs, (QStringList{QStringLiteral("Bimestral - Exercicio Atual - 2019"),
                                 QStringLiteral("Bimestral - Exercicio Seguinte (Valores Orçados) - 2020")}));
    EXPECT_EQ(messages(),
              QStringList{QStringLiteral("Alteração Salva Com Sucesso [Bimestral/Anual - Exercicio Atual]")});
    EXPECT_EQ(
        TestDatabase::firstValue(install.meruFolder() + QStringLiteral("ARQ2019/MERU2019.FDB"),
                                 QStringLiteral("SELECT CONTA_SIOPS_2016 FROM TABCATEC WHERE CATEC = '33903200'")),
        QVariant(QStringLiteral("3390320000")));

    RecordingMessageService::current().clear();
    // With the code in place, the button raises no box and opens the bimonthly screen.
    window->spGeraBim->click();
    EXPECT_TRUE(messages().isEmpty());
    ASSERT_NE(frmGerarBimestral, nullptr);
    EXPECT_EQ(window->visibleActiveChild(), frmGerarBimestral);
}

}
