/*
 * Checks how ApplyUpdates writes a ClientDataSet's change log into a table in a temporary database
 * and what stays pending afterwards. SetUp builds a CATEG table with a CHECK constraint, then
 * opens the dataset through a DataSetProvider keyed on CATEC, using a parameterised query over the
 * same connection. Each test edits rows in memory with setCode and calls ApplyUpdates, whose
 * argument is an error limit and whose result is the number of refused rows. Each refused row
 * reaches the fixture through the OnReconcileError handler, and stored() reads the table back
 * directly to show what was really written.
 */
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "dataset/ClientDataSet.h"
#include "dataset/DataSetProvider.h"
#include "db/Connection.h"
#include "db/Query.h"
#include "db/TransactionScope.h"
#include "support/TestDatabase.h"

namespace {

// Expense categories with their SIOPS code; the check refuses the code 'RUIM'.
class ApplyUpdatesTest : public ::testing::Test
{
protected:
    // The database file must exist before the connection points at it. Open comes last, after the
    // key fields, command text, parameter and reconcile handler are all set.
    void SetUp() override
    {
        const QString path = dir.path() + "/T.FDB";
        TestDatabase::createFromScript(
            path, QStringLiteral("CREATE TABLE CATEG (CATEC VARCHAR(12) NOT NULL PRIMARY KEY, NOME VARCHAR(60),"
                                 " CONTA_SIOPS_2016 VARCHAR(25) CHECK (CONTA_SIOPS_2016 <> 'RUIM'));\n"
                                 "INSERT INTO CATEG VALUES ('3.1.90.11', 'vencimentos', NULL);\n"
                                 "INSERT INTO CATEG VALUES ('3.3.90.30', 'material de consumo', NULL);\n"
                                 "INSERT INTO CATEG VALUES ('3.3.90.39', 'O''Brien serviços', NULL);\n"
                                 "INSERT INTO CATEG VALUES ('4.4.90.52', 'equipamentos', '44905200');\n"));
        connection.setDatabase(path);
        // CATEC is the table's primary key and the column the provider uses to identify a row when
        // it writes a change.
        provider.setKeyFields("CATEC");
        cds.setProvider(&provider);
        // NOME is the expression UPPER(T.NOME), not a table column. The in-memory names set by
        // setCode never show up in stored(), which keeps the lower-case originals.
        cds.setCommandText("SELECT T.CONTA_SIOPS_2016, T.CATEC, UPPER(T.NOME) AS NOME FROM CATEG AS T "
                           "WHERE T.CATEC <> :FORA ORDER BY T.CATEC");
        // No CATEC equals '9', so the filter excludes nothing and all four rows load, as the first
        // test asserts.
        cds.setParam("FORA", "9");
        // The handler only records each error, so failures gets one entry per refused row and the
        // apply goes on.
        cds.setOnReconcileError([this](ClientDataSet &, const ReconcileError &e) { failures.push_back(e); });
        cds.Open();
    }

    // ASSERT_TRUE here returns from this helper only. The calling test goes on after a failed
    // Locate, but with the failure already recorded.
    void setCode(const QString &catec, const QString &code)
    {
        ASSERT_TRUE(cds.Locate("CATEC", catec));
        cds.Edit();
        cds.FieldByName("CONTA_SIOPS_2016").setAsString(code);
        cds.FieldByName("NOME").setAsString("changed in memory only"); // an expression: never written
        cds.Post();
    }

    QStringList stored()
    {
        db::Query q(connection);
        q.setSql("SELECT CATEC, COALESCE(CONTA_SIOPS_2016, '-'), NOME FROM CATEG ORDER BY CATEC");
        QStringList rows;
        for (q.open(); q.next();)
            rows << q.value(0).toString() + "=" + q.value(1).toString() + "/" + q.value(2).toString();
        return rows;
    }

    QTemporaryDir dir;
    db::Connection connection;
    // Members are built in declaration order, so the temporary dir and connection exist before the
    // provider that takes the connection, and they are destroyed after it.
    DataSetProvider provider{connection};
    ClientDataSet cds;
    std::vector<ReconcileError> failures;
};

TEST_F(ApplyUpdatesTest, OneFailingRowOfThreeStaysPendingAndTheOthersAreCommitted)
{
    ASSERT_EQ(cds.RecordCount(), 4);
    setCode("3.1.90.11", "31901100");
    setCode("3.3.90.30", "RUIM");
    setCode("3.3.90.39", "33903900");
    ASSERT_EQ(cds.ChangeCount(), 3);

    // With -1 the apply does not stop at the refused row. It returns 1 error, and the two valid
    // rows are written.
    EXPECT_EQ(cds.ApplyUpdates(-1), 1);

    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].state, RowState::Modified);
    EXPECT_EQ(failures[0].values.value("CATEC").toString(), "3.3.90.30");
    EXPECT_TRUE(failures[0].error.message().contains("CHECK", Qt::CaseInsensitive))
        << failures[0].error.message().toStdString();
    // Three changes minus the two written rows leaves the one refused row in the log.
    EXPECT_EQ(cds.ChangeCount(), 1);
    EXPECT_EQ(stored(), (QStringList{"3.1.90.11=31901100/vencimentos", "3.3.90.30=-/material de consumo",
                                     "3.3.90.39=33903900/O'Brien serviços", "4.4.90.52=44905200/equipamentos"}));

    setCode("3.3.90.30", "33903000");
    // Only the corrected row is still pending, so this second apply writes just that row and
    // returns 0.
    EXPECT_EQ(cds.ApplyUpdates(-1), 0);
    EXPECT_EQ(cds.ChangeCount(), 0);
    EXPECT_EQ(stored()[1], "3.3.90.30=33903000/material de consumo");
}

// In the caller's transaction nothing leaves the change log before the
// caller's commit: a refused row, or a transaction that ends without a commit
// (a commit that failed, a lost connection), leaves every change pending.
TEST_F(ApplyUpdatesTest, InTheCallersTransactionTheLogStaysUntilTheCommitSucceeded)
{
    setCode("3.1.90.11", "31901100");
    setCode("3.3.90.30", "RUIM");
    {
        // The scope ends without commit, so the valid row written inside it is rolled back.
        // stored()[0] shows it still has no code.
        db::TransactionScope work(connection);
        EXPECT_EQ(cds.ApplyUpdates(-1), 1);
    }
    EXPECT_EQ(cds.ChangeCount(), 2) << "the rolled-back row must not look saved";
    EXPECT_EQ(stored()[0], "3.1.90.11=-/vencimentos");

    setCode("3.3.90.30", "33903000");
    {
        db::TransactionScope work(connection);
        EXPECT_EQ(cds.ApplyUpdates(-1), 0);
        // Inside the caller's transaction, a clean apply still leaves both changes in the log.
        EXPECT_EQ(cds.ChangeCount(), 2) << "applied, not yet committed";
    }
    EXPECT_EQ(cds.ChangeCount(), 2) << "never committed: still pending";
    EXPECT_EQ(stored()[1], "3.3.90.30=-/material de consumo");

    {
        db::TransactionScope work(connection);
        EXPECT_EQ(cds.ApplyUpdates(-1), 0);
        work.commit();
    }
    // After the caller's commit, the log is cleared by an explicit MergeChangeLog, not by
    // ApplyUpdates.
    cds.MergeChangeLog();
    EXPECT_EQ(cds.ChangeCount(), 0);
    EXPECT_EQ(stored()[0], "3.1.90.11=31901100/vencimentos");
    EXPECT_EQ(stored()[1], "3.3.90.30=33903000/material de consumo");
}

TEST_F(ApplyUpdatesTest, AnUpdateSetsOnlyTheChangedColumnsOfTheKeyedRow)
{
    setCode("4.4.90.52", "44905299");
    // This write goes straight to the table after the dataset read the row, so the dataset's copy
    // of NOME is now stale.
    db::Query other(connection);
    other.setSql("UPDATE CATEG SET NOME = 'mudado por outro' WHERE CATEC = '4.4.90.52'");
    other.execute();
    EXPECT_EQ(cds.ApplyUpdates(0), 0);
    EXPECT_EQ(stored()[3], "4.4.90.52=44905299/mudado por outro");
}

TEST_F(ApplyUpdatesTest, InsertsAndDeletesReachTheTable)
{
    ASSERT_TRUE(cds.Locate("CATEC", "3.1.90.11"));
    cds.Delete();
    // The appended row gets no NOME, so stored() shows nothing after the '/' for 3.3.90.36.
    cds.Append();
    cds.FieldByName("CATEC").setAsString("3.3.90.36");
    cds.FieldByName("CONTA_SIOPS_2016").setAsString("33903600");
    cds.Post();
    EXPECT_EQ(cds.ApplyUpdates(-1), 0);
    EXPECT_EQ(stored(), (QStringList{"3.3.90.30=-/material de consumo", "3.3.90.36=33903600/",
                                     "3.3.90.39=-/O'Brien serviços", "4.4.90.52=44905200/equipamentos"}));
}

TEST_F(ApplyUpdatesTest, PastTheErrorLimitNothingIsWritten)
{
    setCode("3.1.90.11", "RUIM");
    setCode("3.3.90.30", "33903000");
    EXPECT_EQ(cds.ApplyUpdates(0), 1);
    EXPECT_EQ(cds.ChangeCount(), 2);
    EXPECT_EQ(stored()[1], "3.3.90.30=-/material de consumo");
}

}
