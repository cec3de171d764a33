/*
 * Tests db::Query and db::Connection against a database that QueryTest::SetUp builds from a
 * script. The database has a table UF holding one row 'GO', a table FILHO that refers to it, a
 * trigger that raises E_TESTE for negative ids, and a procedure that counts the days between two
 * dates. The cases check the QVariant types values come back as, binding of named parameters, the
 * message, codes and statement a server error carries, rollback of an explicit transaction, and
 * how paths are given to the client library.
 */
#include <QDateTime>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "support/CaseName.h"
#include "support/TestDatabase.h"

namespace {

class QueryTest : public ::testing::Test
{
protected:
    // Each test gets its own directory and file, so rows inserted by one test never reach another.
    // No test here calls open(): each query runs on a connection that was only given the path.
    void SetUp() override
    {
        path = dir.path() + QStringLiteral("/T.FDB");
        // SET TERM makes ^ the terminator while the trigger and the procedure are created, so the
        // semicolons inside their bodies do not end the statements; it is set back to ; before the
        // INSERT.
        TestDatabase::createFromScript(
            path,
            QStringLiteral(
                "CREATE TABLE UF (SIGLA CHAR(2) NOT NULL PRIMARY KEY, NOME VARCHAR(60), VALOR NUMERIC(15,2),"
                " DATA DATE, MOMENTO TIMESTAMP, OBS BLOB SUB_TYPE 1, FLAG BOOLEAN);\n"
                "CREATE TABLE FILHO (ID INTEGER NOT NULL PRIMARY KEY, UF CHAR(2) REFERENCES UF(SIGLA));\n"
                "CREATE EXCEPTION E_TESTE 'Atenção: operação inválida';\n"
                "SET TERM ^ ;\n"
                "CREATE TRIGGER T_BI FOR FILHO BEFORE INSERT AS BEGIN IF (NEW.ID < 0) THEN EXCEPTION E_TESTE; END^\n"
                "CREATE PROCEDURE P_SOMA (DATAINI DATE, DATAFIM DATE) RETURNS (DIAS INTEGER) AS BEGIN"
                " DIAS = DATAFIM - DATAINI; SUSPEND; END^\n"
                "SET TERM ; ^\n"
                "INSERT INTO UF (SIGLA, NOME, VALOR) VALUES ('GO', 'Goiás', 99.99);\n"));
        connection.setDatabase(path);
    }

    // Members are destroyed in reverse order, so connection goes before dir removes the folder
    // holding the database file.
    QTemporaryDir dir;
    QString path;
    db::Connection connection;
};

TEST_F(QueryTest, CharValuesComeBackAsStoredAndNumericAsNearestDouble)
{
    db::Query q(connection);
    q.setSql(QStringLiteral("SELECT SIGLA, NOME, VALOR, COUNT(*) AS N FROM UF GROUP BY SIGLA, NOME, VALOR"));
    q.open();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("GO"));
    EXPECT_EQ(q.value(QStringLiteral("nome")).toString(), QStringLiteral("Goiás"));
    // VALOR is NUMERIC(15,2), so 99.99 comes back as the nearest double and compares equal to the
    // literal 99.99.
    EXPECT_EQ(q.value(2).toDouble(), 99.99);
    EXPECT_EQ(q.value(3).toInt(), 1);
    EXPECT_EQ(q.columns()[0].relation, QStringLiteral("UF"));
    EXPECT_FALSE(q.next());
}

TEST_F(QueryTest, IntegersOfEveryWidthComeBackWholeAndScaledOnesAsDoubles)
{
    db::Query q(connection);
    q.setSql(QStringLiteral("SELECT CAST(-5 AS SMALLINT), CAST(70000 AS INTEGER), CAST(5000000000 AS BIGINT),"
                            " CAST(-12.34 AS NUMERIC(4,2)), CAST(1234.56 AS NUMERIC(9,2)),"
                            " CAST(123456789.01 AS NUMERIC(18,2)) FROM RDB$DATABASE"));
    q.open();
    ASSERT_TRUE(q.next());
    // SMALLINT and INTEGER come back as int, 5000000000 exceeds 32 bits and comes back as
    // qlonglong, and each NUMERIC with a scale comes back as double. The typeId check catches a
    // right value carried in the wrong type.
    const QVariant expected[] = {QVariant(-5),     QVariant(70000),   QVariant(qlonglong(5000000000)),
                                 QVariant(-12.34), QVariant(1234.56), QVariant(123456789.01)};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(q.value(i).typeId(), expected[i].typeId());
        EXPECT_EQ(q.value(i), expected[i]);
    }
}

TEST_F(QueryTest, AccentedTextRoundTripsThroughIsql)
{
    {
        db::Query q(connection);
        q.setSql(QStringLiteral("INSERT INTO UF (SIGLA, NOME, OBS, DATA, FLAG) VALUES (:S, :N, :O, :D, :F)"));
        q.setParam(QStringLiteral("S"), QStringLiteral("SP"));
        q.setParam(QStringLiteral("N"), QStringLiteral("São João"));
        q.setParam(QStringLiteral("O"), QStringLiteral("memo ção"));
        q.setParam(QStringLiteral("D"), QDate(2019, 2, 28));
        q.setParam(QStringLiteral("F"), true);
        EXPECT_EQ(q.execute(), 1);

        // :S and :D are not set again: the values bound before setSql still apply to the new
        // statement.
        q.setSql(QStringLiteral("SELECT NOME, OBS, DATA, FLAG FROM UF WHERE SIGLA = :S AND DATA = :D"));
        q.open();
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), QStringLiteral("São João"));
        EXPECT_EQ(q.value(1).toString(), QStringLiteral("memo ção"));
        EXPECT_EQ(q.value(2).toDate(), QDate(2019, 2, 28));
        EXPECT_TRUE(q.value(3).toBool());
    }
    // The connection is closed before isql reads the same file from another process, which must
    // show the accents as they were written.
    connection.close();
    const QString out = TestDatabase::runIsql(path, QStringLiteral("SELECT NOME FROM UF WHERE SIGLA = 'SP';"));
    EXPECT_TRUE(out.contains(QStringLiteral("São João"))) << out.toStdString();
}

TEST_F(QueryTest, DateAndTimeValuesBindIntoColumnsOfOtherWidths)
{
    db::Query q(connection);
    q.setSql(QStringLiteral("INSERT INTO UF (SIGLA, DATA, MOMENTO) VALUES ('MT', :D, :M)"));
    // A date-time bound to a DATE column loses its time (15:45), and a date bound to a TIMESTAMP
    // reads back at midnight.
    q.setParam(QStringLiteral("D"), QDateTime(QDate(2019, 6, 30), QTime(15, 45)));
    q.setParam(QStringLiteral("M"), QDate(2019, 7, 1));
    q.execute();
    q.setSql(QStringLiteral("SELECT DATA, MOMENTO FROM UF WHERE SIGLA = 'MT'"));
    q.open();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toDate(), QDate(2019, 6, 30));
    EXPECT_EQ(q.value(1).toDateTime(), QDateTime(QDate(2019, 7, 1), QTime(0, 0)));
}

TEST_F(QueryTest, DatesAreBoundAsDatesInProcedures)
{
    db::Query q(connection);
    q.setSql(QStringLiteral("SELECT DIAS FROM P_SOMA(:DATAINI, :DATAFIM)"));
    q.setParam(QStringLiteral("DATAINI"), QDate(2019, 1, 1));
    q.setParam(QStringLiteral("DATAFIM"), QDate(2019, 3, 1));
    q.open();
    ASSERT_TRUE(q.next());
    // From 2019-01-01 to 2019-03-01 is 31 + 28 = 59 days.
    EXPECT_EQ(q.value(0).toInt(), 59);
}

struct ServerErrorCase
{
    const char *name;
    QString sql;
    QString expected;
};

// 'GO' is already in UF, 'XX' is not, and id -1 makes trigger T_BI raise E_TESTE, whose name and
// text come on separate lines.
const ServerErrorCase kQueryServerErrorCases[] = {
    {"unknown table", QStringLiteral("SELECT * FROM NAO_EXISTE"), QStringLiteral("Table unknown\nNAO_EXISTE")},
    {"primary key", QStringLiteral("INSERT INTO UF (SIGLA) VALUES ('GO')"),
     QStringLiteral("violation of PRIMARY or UNIQUE KEY constraint")},
    {"foreign key", QStringLiteral("INSERT INTO FILHO (ID, UF) VALUES (1, 'XX')"),
     QStringLiteral("violation of FOREIGN KEY constraint")},
    {"trigger exception", QStringLiteral("INSERT INTO FILHO (ID) VALUES (-1)"),
     QStringLiteral("E_TESTE\nAtenção: operação inválida")},
};

class QueryServerErrorTest : public QueryTest, public ::testing::WithParamInterface<ServerErrorCase>
{
};

TEST_P(QueryServerErrorTest, ServerErrorsCarryTheirLinesAndCodes)
{
    const ServerErrorCase &c = GetParam();
    db::Query q(connection);
    q.setSql(c.sql);
    try {
        q.execute();
        ADD_FAILURE() << "no error";
    } catch (const db::DbError &e) {
        EXPECT_TRUE(e.message().contains(c.expected)) << e.message().toStdString();
        // No line of the message may begin with a dash.
        EXPECT_FALSE(e.message().contains(QStringLiteral("\n-")));
        EXPECT_FALSE(e.codes().empty());
        EXPECT_EQ(e.statement(), c.sql);
    }
}

INSTANTIATE_TEST_SUITE_P(, QueryServerErrorTest, ::testing::ValuesIn(kQueryServerErrorCases), NameOfCase());

TEST_F(QueryTest, SharedTransactionRollsBackAndOwnTransactionsCommit)
{
    // RS is inserted inside the explicit transaction and undone by rollback(). PR is inserted
    // afterwards with no transaction started and stays, so the count is GO plus PR, 2.
    connection.startTransaction();
    db::Query q(connection);
    q.setSql(QStringLiteral("INSERT INTO UF (SIGLA) VALUES ('RS')"));
    q.execute();
    connection.rollback();

    q.setSql(QStringLiteral("INSERT INTO UF (SIGLA) VALUES ('PR')"));
    q.execute();

    db::Query count(connection);
    count.setSql(QStringLiteral("SELECT COUNT(*) FROM UF"));
    count.open();
    ASSERT_TRUE(count.next());
    EXPECT_EQ(count.value(0).toInt(), 2);
}

TEST(ConnectionTest, MissingFileFailsWithTheServerText)
{
    db::Connection connection;
    connection.setDatabase(QStringLiteral("/nao/existe/MERU2019.FDB"));
    try {
        connection.open();
        FAIL();
    } catch (const db::DbError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("I/O error during \"open\""))) << e.message().toStdString();
    }
    EXPECT_FALSE(connection.connected());
}

TEST(ConnectionTest, ServerFormsPassAsTheyStand)
{
    EXPECT_EQ(db::Connection::clientPath(QStringLiteral("SRV:C:\\MERU_8\\ARQ2019\\MERU2019.FDB")),
              QStringLiteral("SRV:C:\\MERU_8\\ARQ2019\\MERU2019.FDB"));
    EXPECT_EQ(db::Connection::clientPath(QStringLiteral("localhost:/srv/a.fdb")),
              QStringLiteral("localhost:/srv/a.fdb"));
    // Forms with a host pass unchanged; a path written with backslashes and no host becomes a
    // slash path.
    EXPECT_EQ(db::Connection::clientPath(QStringLiteral("\\tmp\\x.fdb")), QStringLiteral("/tmp/x.fdb"));
    EXPECT_EQ(db::Connection::clientPath(QStringLiteral("127.0.0.1/3051:/srv/a.fdb")),
              QStringLiteral("127.0.0.1/3051:/srv/a.fdb"));
    EXPECT_TRUE(db::Connection::isServerDatabase(QStringLiteral("SRV/3051:C:\\MERU_8\\A.FDB")));
    // A folder whose name holds a colon is no server with a port.
    EXPECT_FALSE(db::Connection::isServerDatabase(QStringLiteral("dados/x:y.fdb")));
    // A path that starts with a slash is no host with a port, even with digits before its colon.
    EXPECT_FALSE(db::Connection::isServerDatabase(QStringLiteral("/srv/3051:a.fdb")));
}

}
