/*
 * Tests the dialog that links revenue groups to SIOPS through CADCLI.SIOPS_VINCULO, which holds
 * the chosen three-character group codes joined end to end. SetUp makes four groups but gives
 * revenue records only to 001, 002 and 003, so the list shows three lines. open() stores a value
 * before building the dialog, and ticked() and tick() read and set the check marks. The cases
 * follow the stored value through listing, saving in list order, saving with nothing ticked, and
 * clearing.
 */
#include <QCoreApplication>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

#include "data/Tdm.h"
#include "siops/shell/TFrmVinculo.h"
#include "support/CaseName.h"
#include "support/RecordingMessageService.h"
#include "support/TestDatabase.h"
#include "support/TestInstallation.h"

namespace {

class VinculoDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RecordingMessageService::current().clear();
        install.writeLocalIni(QStringLiteral("2019"));
        path = install.addYearDatabase(2019);
        // Group 004 has no revenue record and group 001 has two, so the list holds exactly 001,
        // 002 and 003, each once.
        run({QStringLiteral("INSERT INTO CADCLI (EST, MEXER, CLNT1) VALUES ('GO', 2019, 'Prefeitura')"),
             QStringLiteral("INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('001', 'PRÓPRIOS')"),
             QStringLiteral("INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('002', 'SAÚDE')"),
             QStringLiteral("INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('003', 'EDUCAÇÃO')"),
             QStringLiteral("INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('004', 'SEM RECEITA')"),
             QStringLiteral("INSERT INTO RECDIS (FICHA, CODRE, VINGRUPO) VALUES (1, '1', '002')"),
             QStringLiteral("INSERT INTO RECDIS (FICHA, CODRE, VINGRUPO) VALUES (2, '2', '001')"),
             QStringLiteral("INSERT INTO RECDIS (FICHA, CODRE, VINGRUPO) VALUES (3, '3', '003')"),
             QStringLiteral("INSERT INTO RECDIS (FICHA, CODRE, VINGRUPO) VALUES (4, '4', '001')")});
        module = std::make_unique<Tdm>();
    }

    void TearDown() override
    {
        dialog.reset();
        module.reset();
    }

    void run(const QStringList &statements) { runSql(path, statements); }

    QVariant stored() { return TestDatabase::firstValue(path, QStringLiteral("SELECT SIOPS_VINCULO FROM CADCLI")); }

    TFrmVinculo &open(const QString &value)
    {
        // A null QString stores SQL NULL; any other value is stored quoted.
        run({value.isNull() ? QStringLiteral("UPDATE CADCLI SET SIOPS_VINCULO = NULL")
                            : QStringLiteral("UPDATE CADCLI SET SIOPS_VINCULO = '%1'").arg(value)});
        dialog = std::make_unique<TFrmVinculo>();
        dialog->show();
        return *dialog;
    }

    // Texts of the checked lines, in list order.
    QStringList ticked() const
    {
        QStringList lines;
        for (int i = 0; i < dialog->CheckVINCULO->count(); ++i)
            if (dialog->CheckVINCULO->item(i)->checkState() == Qt::Checked)
                lines << dialog->CheckVINCULO->item(i)->text();
        return lines;
    }

    void tick(int row) { dialog->CheckVINCULO->item(row)->setCheckState(Qt::Checked); }

    TestInstallation install;
    QString path;
    std::unique_ptr<Tdm> module;
    std::unique_ptr<TFrmVinculo> dialog;
};

struct StoredCase
{
    QString value;
    QStringList ticked;
};

// "00100" ticks only 001, because its trailing "00" matches no code; "003001" shows that the
// stored order does not matter; "004" names a group that is not listed, so nothing is ticked.
const StoredCase kVinculoDialogListCases[] = {
    {QString(), {}},
    {QStringLiteral("001002"), {QStringLiteral("001 - PRÓPRIOS"), QStringLiteral("002 - SAÚDE")}},
    {QStringLiteral("00100"), {QStringLiteral("001 - PRÓPRIOS")}},
    {QStringLiteral("003001"), {QStringLiteral("001 - PRÓPRIOS"), QStringLiteral("003 - EDUCAÇÃO")}},
    {QStringLiteral("004"), {}},
};

class VinculoDialogListTest : public VinculoDialogTest, public ::testing::WithParamInterface<StoredCase>
{
};

TEST_P(VinculoDialogListTest, ListsTheGroupsOfTheRevenueRecordsAndTicksTheStoredOnes)
{
    const StoredCase &c = GetParam();
    TFrmVinculo &d = open(c.value);
    ASSERT_EQ(d.CheckVINCULO->count(), 3);
    EXPECT_EQ(d.CheckVINCULO->item(0)->text(), QStringLiteral("001 - PRÓPRIOS"));
    EXPECT_EQ(d.CheckVINCULO->item(2)->text(), QStringLiteral("003 - EDUCAÇÃO"));
    EXPECT_EQ(ticked(), c.ticked);
}

INSTANTIATE_TEST_SUITE_P(, VinculoDialogListTest, ::testing::ValuesIn(kVinculoDialogListCases),
                         [](const auto &info) { return literalCaseName(info.param.value.toStdString()); });

TEST_F(VinculoDialogTest, SalvarStoresTheTickedCodesInListOrder)
{
    TFrmVinculo &d = open(QStringLiteral("002"));
    // Ticking 2 then 0 on top of the stored 002 leaves all three ticked.
    tick(2);
    tick(0);
    d.btnOk->click();
    // Codes are joined in list order, not in the order they were ticked.
    EXPECT_EQ(stored(), QVariant(QStringLiteral("001002003")));
    EXPECT_EQ(d.result(), QDialog::Accepted);
    ASSERT_EQ(RecordingMessageService::current().shown().size(), 1u);
    EXPECT_EQ(RecordingMessageService::current().shown()[0].text, QStringLiteral("Parâmetros Salvos Com Sucesso!"));
    // The box's caption is the application name.
    EXPECT_EQ(RecordingMessageService::current().shown()[0].caption, QCoreApplication::applicationName());
}

TEST_F(VinculoDialogTest, SalvarWithNothingTickedKeepsTheStoredValue)
{
    TFrmVinculo &d = open(QStringLiteral("001"));
    // The one stored group is unticked, leaving nothing ticked.
    d.CheckVINCULO->item(0)->setCheckState(Qt::Unchecked);
    d.btnOk->click();
    // Saving with nothing ticked keeps the stored value, yet still shows the success box.
    EXPECT_EQ(stored(), QVariant(QStringLiteral("001")));
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(RecordingMessageService::current().texts(),
              QStringList{QStringLiteral("Parâmetros Salvos Com Sucesso!")});
}

TEST_F(VinculoDialogTest, ApagarClearsTheStoredValueAtOnce)
{
    TFrmVinculo &d = open(QStringLiteral("001003"));
    // Button1 clears the stored value and every tick at once, and the dialog stays open.
    d.Button1->click();
    EXPECT_TRUE(stored().isNull());
    EXPECT_TRUE(ticked().isEmpty());
    EXPECT_TRUE(d.isVisible());
    d.btnCancel->click();
    EXPECT_EQ(d.result(), QDialog::Rejected);
    // Cancelling afterwards does not bring the cleared value back.
    EXPECT_TRUE(stored().isNull());
    EXPECT_TRUE(RecordingMessageService::current().shown().empty());
}

}
