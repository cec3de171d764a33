/*
 * Checks GravaLog, which inserts one LOG row through a query the caller passes in. The row holds
 * the user read from the ini, a word mapped from the action code, the type and code texts, and the
 * date and time of the write. The fixture writes a 2019 local installation with its year database
 * and points the connection at it. rows() reads the table back in ID order over a second
 * connection. Tests cover the action table, cuts to column length, rereading the user per call,
 * the caller's transaction and error propagation.
 */
#include <QDateTime>
#include <gtest/gtest.h>

#include "data/DataTestSupport.h"
#include "data/GravaLog.h"
#include "data/Tdm.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "support/CaseName.h"

namespace {

struct LogRow
{
    QString userName, action, type, code;
    QDate data;
    QTime hora;
};

class GravaLogTest : public ::testing::Test
{
protected:
    // The ini and year database exist before the connection is pointed at the file, so every test
    // starts with an empty LOG.
    void SetUp() override
    {
        install.writeLocalIni(QStringLiteral("2019"));
        path = install.addYearDatabase(2019);
        connection.setDatabase(path);
    }

    // Writes the year and a [LOGIN] user; GravaLog takes its user name from that key.
    void writeUser(const QString &user)
    {
        install.writeIni({{QStringLiteral("MERU"), {{QStringLiteral("Ano"), QStringLiteral("2019")}}},
                          {QStringLiteral("LOGIN"), {{QStringLiteral("Usuario"), user}}}});
    }

    std::vector<LogRow> rows()
    {
        // The read goes over its own connection, apart from the one under test.
        db::Connection reader;
        reader.setDatabase(path);
        db::Query q(reader);
        q.setSql(QStringLiteral("SELECT USUARIO, ACAO, TIPO, CODIGO, DATA, HORA FROM LOG ORDER BY ID"));
        std::vector<LogRow> result;
        for (q.open(); q.next();)
            result.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                              q.value(3).toString(), q.value(4).toDate(), q.value(5).toTime()});
        return result;
    }

    TestInstallation install;
    QString path;
    db::Connection connection;
};

TEST_F(GravaLogTest, WritesOneRowWithTheActionWordAndTheServerMoment)
{
    writeUser(QStringLiteral("MARIA"));
    db::Query query(connection);
    // A two-second margin on each side of the call brackets the moment the row records.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-2);
    GravaLog(query, QStringLiteral("A"), QStringLiteral("CADCLI"), QStringLiteral("SIOPS_FONTE = S"));
    const QDateTime after = QDateTime::currentDateTime().addSecs(2);
    // GravaLog leaves the query closed after its insert.
    EXPECT_FALSE(query.isOpen());

    const std::vector<LogRow> log = rows();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].userName, QStringLiteral("MARIA"));
    EXPECT_EQ(log[0].action, QStringLiteral("ALTEROU "));
    EXPECT_EQ(log[0].type, QStringLiteral("CADCLI"));
    EXPECT_EQ(log[0].code, QStringLiteral("SIOPS_FONTE = S"));
    // The embedded server runs on this machine's clock.
    const QDateTime written(log[0].data, log[0].hora);
    EXPECT_GE(written, before);
    EXPECT_LE(written, after);
}

struct ActionCase
{
    const char *name;
    const char *code;
    const char *word;
};

// Codes map whole and case-sensitively: "a", "IN" and the empty code all give an empty word. The
// first three words keep a trailing space that the later ones lack.
const ActionCase kActionCases[] = {
    {"I", "I", "INCLUIU "},    {"A", "A", "ALTEROU "}, {"E", "E", "EXCLUIU "},
    {"X", "X", "ESTORNOU"},    {"P", "P", "PAGOU"},    {"AN", "AN", "ANULOU"},
    {"lower-case a", "a", ""}, {"IN", "IN", ""},       {"empty", "", ""},
};

class GravaLogActionTest : public GravaLogTest, public ::testing::WithParamInterface<ActionCase>
{
};

TEST_P(GravaLogActionTest, ActionCodesCompareWholeAndCaseSensitive)
{
    const ActionCase &c = GetParam();
    db::Query query(connection);
    GravaLog(query, QString::fromLatin1(c.code), QStringLiteral("T"), QString::fromLatin1(c.code));
    const std::vector<LogRow> log = rows();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].action, QString::fromLatin1(c.word));
    EXPECT_EQ(log[0].userName, QStringLiteral("ADMIN")); // "MERU.INI" without [LOGIN]
}

INSTANTIATE_TEST_SUITE_P(, GravaLogActionTest, ::testing::ValuesIn(kActionCases), NameOfCase());

TEST_F(GravaLogTest, LongTextsAreCutToTheirColumns)
{
    // Each text is over its column: a 45-character user is cut to 40 and a 60-character type to
    // 50. A 44-character code is cut to 40, which drops the accented tail.
    writeUser(QString(45, QLatin1Char('u')));
    db::Query query(connection);
    GravaLog(query, QStringLiteral("I"), QString(60, QLatin1Char('t')),
             QString(41, QLatin1Char('c')) + QStringLiteral("ção"));
    const std::vector<LogRow> log = rows();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].userName, QString(40, QLatin1Char('u')));
    EXPECT_EQ(log[0].type, QString(50, QLatin1Char('t')));
    EXPECT_EQ(log[0].code, QString(40, QLatin1Char('c')));
}

TEST_F(GravaLogTest, UserIsReadAnewOnEveryCall)
{
    setClientState(path, QStringLiteral("GO"));
    Tdm module;
    writeUser(QStringLiteral("JOSÉ"));
    // Both calls use the same module query, and only the ini changes between them. So the second
    // name proves the user is not cached.
    GravaLog(module.qrAtu, QStringLiteral("I"), QStringLiteral("T"), QStringLiteral("1"));
    writeUser(QStringLiteral("ANA"));
    GravaLog(module.qrAtu, QStringLiteral("E"), QStringLiteral("T"), QStringLiteral("2"));
    const std::vector<LogRow> log = rows();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].userName, QStringLiteral("JOSÉ"));
    EXPECT_EQ(log[1].userName, QStringLiteral("ANA"));
}

TEST_F(GravaLogTest, RowBelongsToTheCallersTransaction)
{
    db::Query query(connection);
    // The insert runs inside the caller's transaction, and the rollback discards it, showing that
    // GravaLog does not commit on its own.
    connection.startTransaction();
    GravaLog(query, QStringLiteral("A"), QStringLiteral("CADCLI"), QStringLiteral("x"));
    connection.rollback();
    EXPECT_TRUE(rows().empty());
}

TEST_F(GravaLogTest, ErrorsReachTheCaller)
{
    // Dropping LOG makes the insert fail, and the DbError propagates rather than being caught
    // inside GravaLog.
    runSql(path, {QStringLiteral("DROP TABLE LOG")});
    db::Query query(connection);
    EXPECT_THROW(GravaLog(query, QStringLiteral("A"), QStringLiteral("CADCLI"), QStringLiteral("x")), db::DbError);
}

}
