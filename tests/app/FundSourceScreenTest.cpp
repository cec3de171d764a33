/*
 * Drives the STN fund-source relating screen of the real main window over the demo installation.
 * SetUp installs the demo and clears the recorded boxes. A test calls open() only after any SQL
 * changes, so the module and window read the changed database. TearDown frees the window, flushes
 * deferred deletions, then frees the module. pickSource registers an answer for the source search
 * dialog, and the F2 press that follows opens that dialog. The tests then check the sources stored
 * in DESDIS and which MDI child ends up active.
 */
#include <functional>
#include <memory>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "data/Tdm.h"
#include "siops/export/TfrmGerarBimestral.h"
#include "siops/relate/TFrmFonteSTN.h"
#include "siops/relate/TfrmRelacionaFONTESTN.h"
#include "siops/reports/TdmRelatorio.h"
#include "siops/shell/TfrmPrincipalSIOPS2019.h"
#include "support/DemoInstallation.h"
#include "support/ModalAnswer.h"
#include "support/QtPrint.h"
#include "support/RecordingMessageService.h"
#include "support/TestDatabase.h"
#include "support/TestInstallation.h"
#include "ScreenWiring.h"

namespace {

// Box shown when expense records lack their STN source.
const QString kWithoutSource =
    QStringLiteral("Existem Fichas de Despesa que não possuem a Fonte STN, por favor relacione!!");

// Picks a source in the search dialog by its code once the dialog is up.
void pickSource(const QString &digits)
{
    // digits is captured by value because the answer runs later, when the dialog opens, after this
    // function has returned.
    answerModal<TFrmFonteSTN>([digits](TFrmFonteSTN &search) {
        search.editcodigo->setFocus();
        QTest::keyClicks(search.editcodigo, digits);
        QTest::keyClick(search.editcodigo, Qt::Key_Return);
        search.btnConfirm->click();
    });
}

class FundSourceScreenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        installDemo(install);
        RecordingMessageService::current().clear();
    }
    void TearDown() override
    {
        // The window is reset and deferred deletions are flushed while the module still exists.
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        module.reset();
    }

    // Builds the program here rather than in SetUp so that a test can change the demo database
    // before the program reads it.
    TfrmPrincipalSIOPS2019 &open()
    {
        module = std::make_unique<Tdm>();
        window = std::make_unique<TfrmPrincipalSIOPS2019>(QStringList{QStringLiteral("siops")});
        wireScreens(*window);
        window->show();
        return *window;
    }
    QString year2019() const { return install.meruFolder() + QStringLiteral("ARQ2019/MERU2019.FDB"); }
    // STN source stored in DESDIS for one ficha, read directly from the 2019 database.
    QVariant source(int ficha) const
    {
        return TestDatabase::firstValue(year2019(),
                                        QStringLiteral("SELECT FONTE_STN FROM DESDIS WHERE FICHA = %1").arg(ficha));
    }
    QStringList messages() const { return RecordingMessageService::current().texts(); }

    TestInstallation install;
    std::unique_ptr<Tdm> module;
    std::unique_ptr<TfrmPrincipalSIOPS2019> window;
};

TEST_F(FundSourceScreenTest, TheSideButtonLeadsThroughTheSourcesToTheBimonthlyScreen)
{
    // With two fichas lacking a source, the side button must show the missing-source box and open
    // the relating screen listing just those two.
    runSql(year2019(), {QStringLiteral("UPDATE DESDIS SET FONTE_STN = NULL WHERE FICHA IN (103, 112)")});
    TfrmPrincipalSIOPS2019 &w = open();

    w.spGeraBim->click();
    EXPECT_EQ(messages(), QStringList{kWithoutSource});
    ASSERT_NE(frmRelacionaFONTESTN, nullptr);
    EXPECT_EQ(w.visibleActiveChild(), frmRelacionaFONTESTN);
    ClientDataSet &records = frmRelacionaFONTESTN->dataModule().cdsFichas;
    ASSERT_EQ(records.RecordCount(), 2);

    // For each record, F2 opens the search answered by pickSource with code 1211, which the record
    // then holds formatted as 1.211.0000.
    for (records.First(); !records.Eof(); records.Next()) {
        pickSource(QStringLiteral("1211"));
        QTest::keyClick(frmRelacionaFONTESTN->DBGrid1(), Qt::Key_F2);
        EXPECT_EQ(records.FieldByName(QStringLiteral("FONTE_STN")).AsString(), QStringLiteral("1.211.0000"));
    }
    RecordingMessageService::current().clear();
    // OK writes both records to DESDIS and reports the save.
    frmRelacionaFONTESTN->btnOK->click();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Alteração Salva Com Sucesso [Bimestral - Exercicio Atual]")});
    EXPECT_EQ(source(103), QVariant(QStringLiteral("1.211.0000")));
    EXPECT_EQ(source(112), QVariant(QStringLiteral("1.211.0000")));

    RecordingMessageService::current().clear();
    // With every source filled, the same button opens the bimonthly screen without a box; once
    // deferred deletions run, the relating screen and the report module are gone.
    w.spGeraBim->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(frmRelacionaFONTESTN, nullptr);
    EXPECT_EQ(dmRelatorio, nullptr);
    ASSERT_NE(frmGerarBimestral, nullptr);
    EXPECT_EQ(w.visibleActiveChild(), frmGerarBimestral);
}

TEST_F(FundSourceScreenTest, TheMenuListsEveryRecordAndAnotherScreenAsksBeforeClosingIt)
{
    TfrmPrincipalSIOPS2019 &w = open();
    w.RelacionamentodaFONTSTN1->trigger();
    ASSERT_NE(frmRelacionaFONTESTN, nullptr);
    ClientDataSet &records = frmRelacionaFONTESTN->dataModule().cdsFichas;
    // Opened from the menu, the screen lists every record, not only those missing a source.
    EXPECT_EQ(records.RecordCount(), 22) << "every health record of the demo";
    ASSERT_TRUE(records.Locate(QStringLiteral("FICHA"), 117));
    pickSource(QStringLiteral("1214"));
    QTest::keyClick(frmRelacionaFONTESTN->DBGrid1(), Qt::Key_F2);

    // The next question box is answered Yes, so the unsaved edit is saved when the relating screen
    // closes.
    RecordingMessageService::current().answer(ButtonYes);
    // Opening another screen closes the relating screen with an edit still unsaved, which asks
    // first.
    w.spGeraBim->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Existem Dados Sem Gravar, Deseja Gravar Antes de Fechar?")});
    EXPECT_EQ(source(117), QVariant(QStringLiteral("1.214.0000")));
    EXPECT_EQ(frmRelacionaFONTESTN, nullptr);
    EXPECT_EQ(w.visibleActiveChild(), frmGerarBimestral);
}

}
