/*
 * Checks, for five kinds of screen, that an error thrown while the user's action runs is shown as
 * a box where the user acted, and that the screen stays open and works on the next try. Each
 * ScreenKind opens its screen in its own way and hands a Check the screen plus a callable that
 * repeats the action. The single TEST_P makes the recorder fail the next box, runs the action,
 * then runs it again and expects the kind's ordinary box. Program builds the demo installation,
 * the Tdm module and the main window in that order, and frees them in reverse.
 */
#include <functional>
#include <memory>

#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

#include "data/Tdm.h"
#include "report/gui/ReportPreviewDialog.h"
#include "siops/export/TfrmGerarBimestral.h"
#include "siops/relate/TFRelacionar.h"
#include "siops/reports/BimesterList.h"
#include "siops/reports/TfrmRelSiops.h"
#include "siops/shell/TFrmVinculo.h"
#include "siops/shell/TfrmPrincipalSIOPS2019.h"
#include "support/DemoInstallation.h"
#include "support/ModalAnswer.h"
#include "support/RecordingMessageService.h"
#include "support/TestDatabase.h"
#include "support/TestInstallation.h"
#include "ScreenWiring.h"

// An error raised by what the user started reaches the handler where the user
// acted: its box shows, and the screen stays open and answers the next try.
// The action's first box failing stands for anything in the action that throws.
namespace {

// The test looks for this text inside the one box shown, so the handler may add its own words
// around it.
const QString kFailure = QStringLiteral("Falha provocada pelo teste");

// The program as it runs over the demo installation.
struct Program
{
    TestInstallation install;
    std::unique_ptr<Tdm> module;
    std::unique_ptr<TfrmPrincipalSIOPS2019> window;

    // The demo files are installed first, then the module is built, then the window, which is
    // wired to its screens before it is shown.
    Program()
    {
        installDemo(install);
        module = std::make_unique<Tdm>();
        window = std::make_unique<TfrmPrincipalSIOPS2019>(QStringList{QStringLiteral("siops")});
        wireScreens(*window);
        window->show();
    }
    // The window is reset and deferred deletions are flushed while the module still exists, so
    // screens freed with deleteLater go before the module.
    ~Program()
    {
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        module.reset();
    }
    // Path of the demo's 2019 database under the installation's MERU folder.
    QString year2019() const { return install.meruFolder() + QStringLiteral("ARQ2019/MERU2019.FDB"); }
};

// Run while a screen is up, with the screen and the action to try on it.
using Check = std::function<void(QWidget &screen, const std::function<void()> &act)>;

// One way of reaching a screen; name labels the test instance and is printed by PrintTo.
struct ScreenKind
{
    const char *name;
    QString ownBox; // what the action shows when nothing fails
    // Opens the screen, runs the check while it is up, and closes it.
    std::function<void(Program &, const Check &)> withScreen;
};

// Lets gtest print a parameter by its name instead of dumping its bytes.
void PrintTo(const ScreenKind &kind, std::ostream *os)
{
    *os << kind.name;
}

// Returns the first QAction among the widget's descendants whose text matches exactly, or nullptr;
// preview toolbar entries are reached this way by caption.
QAction *toolAction(QWidget &window, const QString &text)
{
    for (QAction *action : window.findChildren<QAction *>())
        if (action->text() == text)
            return action;
    return nullptr;
}

// Each lambda opens its screen, calls check while the screen is up, and for modal screens closes
// it so that the trigger that opened it can return.
const ScreenKind kScreenKinds[] = {
    {"MdiChild", QStringLiteral("Escolha o Bimestre de Referência !"),
     [](Program &p, const Check &check) {
         p.window->screens.openBimonthly();
         // An ASSERT inside the lambda only leaves the lambda, which is why the test also checks
         // that check ran.
         ASSERT_NE(frmGerarBimestral, nullptr);
         check(*frmGerarBimestral, [] { frmGerarBimestral->btnGeraArq->click(); });
     }},
    {"ModalDialog", QStringLiteral("Alteração Salva Com Sucesso [Bimestral/Anual - Exercicio Atual]"),
     [](Program &p, const Check &check) {
         // The answer is registered before the menu trigger below, because the dialog runs modally
         // inside that trigger.
         answerModal<TFRelacionar>([&](TFRelacionar &dialog) {
             check(dialog, [&dialog] { dialog.btnOK->click(); });
             // Cancel closes the dialog so the modal call started by the trigger returns.
             dialog.btncancelar->click();
         });
         p.window->RelacionamentodaDespesaAdmDireta1->trigger();
     }},
    {"MainWindowEntry", QStringLiteral("Existem Fichas de Despesa que não possuem a Fonte STN, por favor relacione!!"),
     [](Program &p, const Check &check) {
         // With no source on ficha 103, the report entry stops with the missing-source box, which
         // is this kind's ownBox.
         runSql(p.year2019(), {QStringLiteral("UPDATE DESDIS SET FONTE_STN = NULL WHERE FICHA = 103")});
         check(*p.window, [&p] { p.window->Relatrio20181->trigger(); });
     }},
    {"SmallDialog", QStringLiteral("Parâmetros Salvos Com Sucesso!"),
     [](Program &p, const Check &check) {
         answerModal<TFrmVinculo>([&](TFrmVinculo &dialog) {
             // One vinculo is checked so that OK has something to save on the second try.
             dialog.CheckVINCULO->item(0)->setCheckState(Qt::Checked);
             check(dialog, [&dialog] { dialog.btnOk->click(); });
             // A successful OK may already have closed the dialog, so cancel is clicked only if it
             // is still up.
             if (dialog.isVisible())
                 dialog.btnCancel->click();
         });
         // The first action of the Parâmetros menu opens the vinculo chooser.
         p.window->Parmetros1->actions().constFirst()->trigger();
     }},
    {"PreviewAction", QStringLiteral("Texto \"nada disto\" não encontrado."),
     [](Program &p, const Check &check) {
         answerModal<TfrmRelSiops>([&](TfrmRelSiops &dialog) {
             dialog.cboReferencia->setCurrentIndex(5);
             dialog.rbExpense->setChecked(true);
             answerModal<ReportPreviewDialog>([&](ReportPreviewDialog &preview) {
                 // A search text that is not in the report makes Localizar show the not-found box,
                 // this kind's ownBox.
                 preview.findChild<QLineEdit *>()->setText(QStringLiteral("nada disto"));
                 check(preview, [&preview] { toolAction(preview, QStringLiteral("Localizar"))->trigger(); });
                 toolAction(preview, QStringLiteral("Fechar"))->trigger();
             });
             dialog.BtnImprimir->click();
             dialog.btnClose->click();
         });
         p.window->Relatrio20181->trigger();
     }},
};

class ActionErrorTest : public ::testing::TestWithParam<ScreenKind>
{
};

INSTANTIATE_TEST_SUITE_P(Screens, ActionErrorTest, ::testing::ValuesIn(kScreenKinds),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_P(ActionErrorTest, ErrorIsShownWhereTheUserActedAndTheScreenStaysUsable)
{
    Program program;
    // Stays false if withScreen never reached the check, for example when an ASSERT inside its
    // lambda failed.
    bool checked = false;
    GetParam().withScreen(program, [&](QWidget &screen, const std::function<void()> &act) {
        checked = true;
        RecordingMessageService &boxes = RecordingMessageService::current();
        boxes.clear();
        // The next box the recorder is asked to show fails with kFailure; this stands for anything
        // in the action that throws.
        boxes.failNextBox(kFailure);
        EXPECT_NO_THROW(act());
        // Exactly one box, the error box, must appear; on failure every recorded text is printed
        // joined by bars.
        ASSERT_EQ(boxes.texts().size(), 1) << boxes.texts().join(QStringLiteral(" | ")).toStdString();
        EXPECT_TRUE(boxes.texts().constFirst().contains(kFailure)) << boxes.texts().constFirst().toStdString();
        EXPECT_TRUE(screen.isVisible());

        // A second try with no failure armed must run normally and show the action's own box,
        // which proves the screen still answers.
        boxes.clear();
        EXPECT_NO_THROW(act());
        EXPECT_TRUE(boxes.texts().contains(GetParam().ownBox))
            << boxes.texts().join(QStringLiteral(" | ")).toStdString();
    });
    EXPECT_TRUE(checked);
}

}
