/*
 * Tests the SIOPS settings dialog, whose one check box reflects and stores CADCLI.SIOPS_FONTE.
 * SetUp writes an ini naming the year, the server and the base folder, plus the logged-in user,
 * who is recorded in each audit row. open() makes the shared data module once per test and a fresh
 * dialog on every call, so a second open() in the same test uses the same module. log() reads the
 * LOG table in ID order, and sourceSetting() reads the stored setting straight from the base.
 */
#include <QCheckBox>
#include <QPushButton>
#include <gtest/gtest.h>

#include "data/Tdm.h"
#include "data/TfrmAppException.h"
#include "db/Query.h"
#include "platform/gui/MeruApplication.h"
#include "siops/shell/TFrmParamSIOPS.h"
#include "support/CaseName.h"
#include "support/RecordingMessageService.h"
#include "support/TestDatabase.h"
#include "support/TestInstallation.h"

namespace {

struct LogRow
{
    QString userName, action, type, code;
};

class SettingsDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RecordingMessageService::current().clear();
        install.writeIni({{QStringLiteral("MERU"),
                           {{QStringLiteral("Ano"), QStringLiteral("2019")},
                            {QStringLiteral("SO_Servidor"), QStringLiteral("LINUX")},
                            {QStringLiteral("Caminho_Base_Dados"), install.meruFolder()}}},
                          {QStringLiteral("LOGIN"), {{QStringLiteral("Usuario"), QStringLiteral("MARIA")}}}});
        path = install.addYearDatabase(2019);
        run({QStringLiteral("INSERT INTO CADCLI (EST, MEXER, CLNT1) VALUES ('GO', 2019, 'Prefeitura')")});
    }

    void TearDown() override
    {
        // The dialog is freed before the data module it uses.
        dialog.reset();
        module.reset();
        // One test installs the application's exception handler, so it is removed after every
        // test.
        MeruApplication::setExceptionHandler({});
    }

    void run(const QStringList &statements) { runSql(path, statements); }

    QVariant sourceSetting()
    {
        return TestDatabase::firstValue(path, QStringLiteral("SELECT SIOPS_FONTE FROM CADCLI"));
    }

    // Reads the audit rows in insertion order through a connection of its own, independent of the
    // dialog's module.
    std::vector<LogRow> log()
    {
        db::Connection c;
        c.setDatabase(path);
        db::Query q(c);
        q.setSql(QStringLiteral("SELECT USUARIO, ACAO, TIPO, CODIGO FROM LOG ORDER BY ID"));
        std::vector<LogRow> rows;
        for (q.open(); q.next();)
            rows.push_back(
                {q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()});
        return rows;
    }

    TFrmParamSIOPS &open()
    {
        // The module is made only once, so reopening the dialog keeps the same module and
        // connection.
        if (!module)
            module = std::make_unique<Tdm>();
        // Replacing the pointer frees any dialog from an earlier open().
        dialog = std::make_unique<TFrmParamSIOPS>();
        dialog->show();
        return *dialog;
    }

    TestInstallation install;
    QString path;
    std::unique_ptr<Tdm> module;
    std::unique_ptr<TFrmParamSIOPS> dialog;
};

struct BoxCase
{
    const char *name;
    // SQL text put into the UPDATE as it stands, so NULL is the SQL null and the others are quoted
    // literals.
    const char *value;
    bool ticked;
};

// Only an upper-case S ticks the box; NULL, N, an empty string and a lower-case s all leave it
// unticked.
const BoxCase kSettingsDialogBoxCases[] = {{"NULL", "NULL", false},
                                           {"N", "'N'", false},
                                           {"empty", "''", false},
                                           {"lower-case s", "'s'", false},
                                           {"S", "'S'", true}};

class SettingsDialogBoxTest : public SettingsDialogTest, public ::testing::WithParamInterface<BoxCase>
{
};

TEST_P(SettingsDialogBoxTest, BoxIsTickedOnlyForS)
{
    const BoxCase &c = GetParam();
    run({QStringLiteral("UPDATE CADCLI SET SIOPS_FONTE = %1").arg(QLatin1String(c.value))});
    TFrmParamSIOPS &d = open();
    EXPECT_EQ(d.chSIOPS_FONTE->isChecked(), c.ticked);
    EXPECT_EQ(d.chSIOPS_FONTE->text(), c.ticked ? QStringLiteral("Sim") : QStringLiteral("Não"));
    EXPECT_EQ(d.chSIOPS_FONTE->palette().color(QPalette::WindowText), c.ticked ? QColor(Qt::blue) : QColor(Qt::red));
    // Cancel after only opening writes no audit row.
    d.BitBtn2->click();
    EXPECT_TRUE(log().empty());
}

INSTANTIATE_TEST_SUITE_P(, SettingsDialogBoxTest, ::testing::ValuesIn(kSettingsDialogBoxCases), NameOfCase());

TEST_F(SettingsDialogTest, OkStoresTheChoiceWithOneAuditRowEachTime)
{
    TFrmParamSIOPS &d = open();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Na Geração.."));
    d.chSIOPS_FONTE->click();
    EXPECT_EQ(d.chSIOPS_FONTE->text(), QStringLiteral("Sim"));
    EXPECT_EQ(d.chSIOPS_FONTE->palette().color(QPalette::WindowText), QColor(Qt::blue));
    d.BitBtn1->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_FALSE(d.isVisible());
    // After Ok, the module's client query is closed again.
    EXPECT_FALSE(module->qrCliente.isOpen());
    EXPECT_EQ(sourceSetting(), QVariant(QStringLiteral("S")));

    // Reopening with no change still writes the setting and adds a second audit row.
    open().BitBtn1->click(); // nothing changed: still written and logged
    EXPECT_EQ(sourceSetting(), QVariant(QStringLiteral("S")));
    const std::vector<LogRow> rows = log();
    ASSERT_EQ(rows.size(), 2u);
    for (const LogRow &row : rows) {
        EXPECT_EQ(row.userName, QStringLiteral("MARIA"));
        // The action text ends with a space.
        EXPECT_EQ(row.action, QStringLiteral("ALTEROU "));
        EXPECT_EQ(row.type, QStringLiteral("CADCLI"));
        EXPECT_EQ(row.code, QStringLiteral("SIOPS_FONTE = S"));
    }
    EXPECT_TRUE(RecordingMessageService::current().shown().empty());
}

TEST_F(SettingsDialogTest, CancelaWritesNothing)
{
    TFrmParamSIOPS &d = open();
    d.chSIOPS_FONTE->click();
    d.BitBtn2->click();
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_FALSE(module->qrCliente.isOpen());
    EXPECT_TRUE(sourceSetting().isNull());
    EXPECT_TRUE(log().empty());
}

TEST_F(SettingsDialogTest, FailingAuditRowLeavesTheSettingAndKeepsTheDialogOpen)
{
    // The trigger raises an exception on every LOG insert, so the audit row cannot be written.
    run({QStringLiteral("UPDATE CADCLI SET SIOPS_FONTE = 'N'"),
         QStringLiteral("CREATE EXCEPTION E_LOG_FECHADO 'Auditoria fechada'"),
         QStringLiteral("CREATE TRIGGER LOG_BI FOR LOG BEFORE INSERT AS BEGIN EXCEPTION E_LOG_FECHADO; END")});
    // With the handler installed, the database error is shown as the single recorded box checked
    // below.
    InstalaTratamentoExcecao();
    TFrmParamSIOPS &d = open();
    d.chSIOPS_FONTE->click();
    d.BitBtn1->click();
    EXPECT_TRUE(d.isVisible());
    EXPECT_NE(d.result(), QDialog::Accepted);
    // The setting stays N: the failed audit insert also undoes the setting's write, and no
    // transaction is left open.
    EXPECT_EQ(sourceSetting(), QVariant(QStringLiteral("N")));
    EXPECT_TRUE(log().empty());
    ASSERT_EQ(RecordingMessageService::current().shown().size(), 1u);
    EXPECT_TRUE(RecordingMessageService::current().texts()[0].contains(QStringLiteral("Auditoria fechada")))
        << RecordingMessageService::current().texts()[0].toStdString();
    EXPECT_FALSE(module->Conexao.inTransaction());

    // Cancel still works after the failure and leaves the stored value as it was.
    d.BitBtn2->click();
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_EQ(sourceSetting(), QVariant(QStringLiteral("N")));
}

}
