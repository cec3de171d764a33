/*
 * Checks db::TransactionScope on a fresh database holding the single table UF. A scope that finds
 * no transaction starts the connection's own, ends it at commit(), and rolls it back when it is
 * left without one, as when an exception unwinds it. A scope opened while another is active
 * reports started() false and leaves the transaction to the outer scope, whether or not it calls
 * commit().
 */
#include <stdexcept>

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "db/Connection.h"
#include "db/Query.h"
#include "db/TransactionScope.h"
#include "support/TestDatabase.h"

namespace {

class TransactionScopeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        path = dir.path() + QStringLiteral("/T.FDB");
        // SIGLA is the primary key, so each insert in a test uses a different two-letter code.
        TestDatabase::createFromScript(path, QStringLiteral("CREATE TABLE UF (SIGLA CHAR(2) NOT NULL PRIMARY KEY);\n"));
        connection.setDatabase(path);
    }

    void insert(const char *code)
    {
        db::Query q(connection);
        // The code is spliced into the statement text, so callers pass fixed literals without
        // quotes.
        q.setSql(QStringLiteral("INSERT INTO UF (SIGLA) VALUES ('%1')").arg(QLatin1String(code)));
        q.execute();
    }

    // What another attachment sees: only committed rows.
    int committedRows() const
    {
        return TestDatabase::firstValue(path, QStringLiteral("SELECT COUNT(*) FROM UF")).toInt();
    }

    QTemporaryDir dir;
    QString path;
    db::Connection connection;
};

TEST_F(TransactionScopeTest, StartsTheSharedTransactionAndCommitsOnlyOnRequest)
{
    {
        db::TransactionScope work(connection);
        EXPECT_TRUE(work.started());
        EXPECT_TRUE(connection.inTransaction());
        insert("GO");
        work.commit();
        EXPECT_FALSE(connection.inTransaction());
    }
    EXPECT_EQ(committedRows(), 1);

    // Example: GO was committed above; SP is inserted, the throw unwinds the scope before
    // commit(), and the count stays at 1.
    try {
        db::TransactionScope work(connection);
        insert("SP");
        throw std::runtime_error("a failure before the commit");
    } catch (const std::runtime_error &) {}
    EXPECT_FALSE(connection.inTransaction()) << "what it started ends with it";
    EXPECT_EQ(committedRows(), 1) << "rolled back";
}

// A transaction that was active before is its owner's: an inner scope neither
// commits it nor rolls it back, whatever happens inside.
class TransactionScopeInnerTest : public TransactionScopeTest, public ::testing::WithParamInterface<bool>
{
};

TEST_P(TransactionScopeInnerTest, LeavesATransactionItDidNotStartToItsOwner)
{
    const bool innerCommits = GetParam();
    {
        db::TransactionScope outer(connection);
        {
            db::TransactionScope inner(connection);
            EXPECT_FALSE(inner.started());
            insert(innerCommits ? "RS" : "PR");
            if (innerCommits)
                inner.commit();
        }
        EXPECT_TRUE(connection.inTransaction());
        EXPECT_EQ(committedRows(), 0);
    }
    EXPECT_FALSE(connection.inTransaction());
    EXPECT_EQ(committedRows(), 0) << "the outer scope ended without a commit";
}

// Runs the test once with each bool, named after what the inner scope does.
INSTANTIATE_TEST_SUITE_P(, TransactionScopeInnerTest, ::testing::Bool(),
                         [](const auto &info) { return info.param ? "InnerCommits" : "InnerEndsWithoutACommit"; });

}
