#include <functional>

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "support/FirebirdServer.h"
#include "support/TestDatabase.h"

// Server mode: a restart of the Firebird server drops every attachment. The
// connection notices a dead attachment and attaches again, once, at its next use.
namespace {

class ServerRestartTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QString why;
        server = FirebirdServer::start(&why);
        if (!server)
            GTEST_SKIP() << why.toStdString();
        path = dir.path() + QStringLiteral("/MERU2019.FDB");
        TestDatabase::copyAccountingTemplate(path);
        connection.setDatabase(FirebirdServer::database(path));
        connection.setBeforeConnect([this](db::Connection &) { ++connects; });
    }

    int count()
    {
        db::Query q(connection);
        q.setSql(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'CADCLI'"));
        q.open();
        return q.next() ? q.value(0).toInt() : -1;
    }

    // The statement fails, with an error that tells of the lost connection.
    static void expectLost(const std::function<void()> &statement)
    {
        try {
            statement();
            ADD_FAILURE() << "no error";
        } catch (const db::DbError &e) {
            EXPECT_TRUE(e.connectionLost()) << e.message().toStdString();
        }
    }

    QTemporaryDir dir;
    QString path;
    std::unique_ptr<FirebirdServer> server;
    db::Connection connection;
    int connects = 0;
};

TEST_F(ServerRestartTest, StatementAfterARestartAttachesAgain)
{
    ASSERT_EQ(count(), 1);
    server->restart();
    try {
        EXPECT_EQ(count(), 1);
    } catch (const db::DbError &e) {
        FAIL() << e.message().toStdString();
    }
    EXPECT_EQ(connects, 2);
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(connects, 2);
}

// A restart in the middle of a transaction loses it: the error says so, and
// nothing takes the attachment's place until the transaction has been ended,
// so its owner never goes on unknowingly on a new one.
TEST_F(ServerRestartTest, RestartInsideATransactionFailsUntilTheTransactionIsEnded)
{
    connection.startTransaction();
    ASSERT_EQ(count(), 1);
    server->restart();
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        expectLost([&] { count(); });
        EXPECT_FALSE(connection.inTransaction());
        EXPECT_EQ(connects, 1);
    }
    EXPECT_NO_THROW(connection.rollback());
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(connects, 2);
}

// A cursor left open on the attachment that died fails at its next fetch
// instead of ending as if it had read every row.
TEST_F(ServerRestartTest, CursorOpenAcrossARestartFailsItsNextFetch)
{
    db::Query reader(connection);
    reader.setSql(QStringLiteral("SELECT RDB$RELATION_NAME FROM RDB$RELATIONS"));
    reader.open();
    ASSERT_TRUE(reader.next());
    server->restart();
    EXPECT_EQ(count(), 1);
    expectLost([&] { reader.next(); });
    EXPECT_FALSE(reader.next());
}

// With the server down, each use tries one new attachment and fails with the
// server's word for it; nothing loops.
TEST_F(ServerRestartTest, ServerDownFailsEachUseOnce)
{
    ASSERT_EQ(count(), 1);
    server->stop();
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        expectLost([&] { count(); });
    }
    EXPECT_EQ(connects, 3);
}

} // namespace
