#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "platform/ApplicationControl.h"
#include "siops/common/BimesterCombo.h"
#include "siops/export/AnnualGeneration.h"
#include "siops/export/TdmGeraBimestral.h"
#include "siops/export/TfrmGerarAnual.h"
#include "siops/export/TfrmGerarBimestral.h"
#include "siops/support/AnnualFixture.h"
#include "siops/support/BimonthlyFixture.h"
#include "support/RecordingMessageService.h"
#include "support/ShutdownReset.h"

// The program ends while a generation runs (a termination signal): the run
// stops at its next status update as on an error, without a word, the files
// it had written stay whole and the one it was about to write is not begun.
namespace {

class ShutdownDuringARunTest : public ::testing::Test
{
protected:
    // The application is asked to end when the screen's status list gets its row-th row.
    static void shutDownAtRow(QWidget &screen, int row)
    {
        QTreeWidget *list = screen.findChild<QTreeWidget *>();
        ASSERT_NE(list, nullptr);
        QObject::connect(list->model(), &QAbstractItemModel::rowsInserted, list, [list, row] {
            if (list->topLevelItemCount() == row)
                ApplicationControl::shutDown(143);
        });
    }

    void TearDown() override
    {
        resetShutdown();
        RecordingMessageService::current().clear();
    }
};

TEST_F(ShutdownDuringARunTest, BimonthlyRunStopsBeforeItsNextFile)
{
    BimonthlyFixture f;
    f.openModule();
    TfrmGerarBimestral screen;
    screen.dataModule().decimalSeparator = QStringLiteral(",");
    screen.show();
    screen.cboReferencia->setCurrentIndex(0);
    screen.edCaminho->setText(f.output());
    shutDownAtRow(screen, 2);
    RecordingMessageService::current().clear();

    screen.btnGeraArq->click();

    EXPECT_EQ(RecordingMessageService::current().texts(), QStringList());
    EXPECT_EQ(f.outputFiles(), QStringList{QStringLiteral("1º_Bimestre_") + Impt::revenue});
    EXPECT_EQ(f.outputFile(QStringLiteral("1º_Bimestre_") + Impt::revenue),
              BimonthlyFixture::golden(QStringLiteral("b1/receita.IMPT")));
    EXPECT_EQ(QDir(f.output()).entryList(QDir::Hidden | QDir::Files).size(), 1);
    EXPECT_FALSE(screen.running());
    EXPECT_TRUE(screen.btnGeraArq->isEnabled());
}

TEST_F(ShutdownDuringARunTest, AnnualRunStopsAtItsNextPass)
{
    AnnualFixture f;
    f.openModule();
    TfrmGerarAnual screen;
    screen.generation().locale = QLocale(QLocale::Portuguese, QLocale::Brazil);
    screen.show();
    screen.edCaminho->setText(f.output());
    screen.edIBGE->setText(AnnualFixture::ibge);
    screen.edVersao->setText(QStringLiteral("1.4.0"));
    screen.edEmpresa->clear();
    shutDownAtRow(screen, 2);
    RecordingMessageService::current().clear();

    screen.btnGeraArq->click();

    EXPECT_EQ(RecordingMessageService::current().texts(), QStringList());
    EXPECT_EQ(f.outputFiles(), QStringList());
    // The work file of the pass done is whole; nothing is left half written beside it.
    EXPECT_EQ(QDir(f.dataFolder()).entryList({QStringLiteral(".*")}, QDir::Hidden | QDir::Files), QStringList());
    EXPECT_FALSE(screen.running());
    EXPECT_TRUE(screen.btnGeraArq->isEnabled());
}

} // namespace
