/*
 * Tests ParallelFetch, which starts named statements against a database file and later delivers
 * their DataPackets through take, or fills a dataset through open. Each test builds a small
 * database with CONTA and LANC tables in a temporary directory. Results are compared with what a
 * DataSetProvider fetches over the fixture's connection. The cases cover several areas. Reads are
 * matched by name, statement text and parameters, and each has its own read-only attachment. An
 * error reaches only the take of its statement, and unfinished reads are cancelled when the object
 * goes away. Timers keep running during a wait, and a termination signal ends it. The last tests
 * cover the environment switch behind allowed and the path check behind suits.
 */
#include <csignal>

#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include "dataset/ClientDataSet.h"
#include "dataset/DataSetProvider.h"
#include "dataset/ParallelFetch.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "dataset/DatasetError.h"
#include "db/Query.h"
#include "platform/AppError.h"
#include "platform/ApplicationControl.h"
#include "platform/ShutdownRequested.h"
#include "platform/SilentAbort.h"
#include "platform/TerminationSignals.h"
#include "support/CaseName.h"
#include "support/LeftoverGuard.h"
#include "support/ReadGate.h"
#include "support/ShutdownReset.h"
#include "support/TestDatabase.h"

namespace {

class ParallelFetchTest : public ::testing::Test
{
protected:
    // The three CONTA rows carry a NULL code, value or date, non-ASCII names and a two-decimal
    // NUMERIC, so the packet comparison covers types and nulls. LANC has two rows for FICHA 1 and
    // one for FICHA 3, so the join groups them. The file is created before the connection is
    // pointed at it.
    void SetUp() override
    {
        path = dir.path() + QStringLiteral("/T.FDB");
        TestDatabase::createFromScript(
            path,
            QStringLiteral("CREATE TABLE CONTA (FICHA INTEGER NOT NULL PRIMARY KEY, CODIGO CHAR(10), NOME VARCHAR(40),"
                           " VALOR NUMERIC(15,2), DATA DATE);\n"
                           "CREATE TABLE LANC (FICHA INTEGER, VALOR DOUBLE PRECISION);\n"
                           "INSERT INTO CONTA VALUES (1, '1112500100', 'Imposto São João', 1000.10, '2019-01-31');\n"
                           "INSERT INTO CONTA VALUES (2, '1718010100', 'Cota-Parte', NULL, NULL);\n"
                           "INSERT INTO CONTA VALUES (3, NULL, 'Ação €', -5.5, '2019-12-31');\n"
                           "INSERT INTO LANC VALUES (1, 10.25);\n"
                           "INSERT INTO LANC VALUES (1, 20.5);\n"
                           "INSERT INTO LANC VALUES (3, 7);\n"));
        connection.setDatabase(path);
    }

    // The sequential reference: a provider on the fixture's connection, fetching with no
    // parameters.
    DataPacket fetched(const QString &sql)
    {
        DataSetProvider provider(connection);
        return provider.fetch(sql, {});
    }

    // Compares field definitions by name, type and size, then row values in order. ASSERT on the
    // counts stops the test before indexing past the shorter vector.
    static void expectSame(const DataPacket &a, const DataPacket &b)
    {
        ASSERT_EQ(a.fields.size(), b.fields.size());
        for (size_t f = 0; f < a.fields.size(); ++f) {
            EXPECT_EQ(a.fields[f].name, b.fields[f].name);
            EXPECT_EQ(a.fields[f].type, b.fields[f].type);
            EXPECT_EQ(a.fields[f].size, b.fields[f].size);
        }
        ASSERT_EQ(a.rows.size(), b.rows.size());
        for (size_t r = 0; r < a.rows.size(); ++r)
            EXPECT_EQ(a.rows[r].values, b.rows[r].values) << "row " << r;
    }

    QTemporaryDir dir;
    QString path;
    db::Connection connection;
};

TEST_F(ParallelFetchTest, PacketsAreWhatTheProviderFetches)
{
    const QStringList statements{
        QStringLiteral("SELECT * FROM CONTA ORDER BY FICHA"),
        QStringLiteral(
            "SELECT C.CODIGO, SUM(L.VALOR) AS TOTAL, COUNT(*) FROM CONTA C INNER JOIN LANC L ON L.FICHA = C.FICHA "
            "GROUP BY 1 ORDER BY 1"),
        QStringLiteral("SELECT FICHA, FICHA FROM CONTA WHERE FICHA > 9"),
    };
    // The three statements cover a SELECT *, an aggregate join with an unnamed COUNT(*) column,
    // and a query with a repeated column and no rows. They are started in order and taken in
    // reverse. Each take names its statement, so each must return its own rows whatever order they
    // finish in.
    ParallelFetch reads;
    for (int i = 0; i < statements.size(); ++i)
        reads.start({QString::number(i), statements[i]}, path);
    // Taken in another order than started.
    for (int i = statements.size() - 1; i >= 0; --i) {
        SCOPED_TRACE(statements[i].toStdString());
        expectSame(reads.take({QString::number(i), statements[i]}), fetched(statements[i]));
    }
}

TEST_F(ParallelFetchTest, ParametersAndDatasetsNamedAfterTheirStatements)
{
    DataSetProvider provider(connection);
    ClientDataSet lidos;
    lidos.setName(QStringLiteral("lidos"));
    lidos.setProvider(&provider);
    lidos.setCommandText(QStringLiteral("SELECT FICHA, NOME FROM CONTA WHERE DATA <= :FIM ORDER BY FICHA"));
    lidos.setParam(QStringLiteral("FIM"), QDate(2019, 6, 30));
    ClientDataSet outro;
    outro.setName(QStringLiteral("outro"));
    outro.setProvider(&provider);
    outro.setCommandText(QStringLiteral("SELECT COUNT(*) FROM LANC"));

    ParallelFetch reads;
    // The read's parameter is named 'fim' while the dataset sets 'FIM', and open still hands the
    // dataset the side-by-side rows. Only FICHA 1 (2019-01-31) falls on or before 2019-06-30,
    // hence one record. outro has no started read, so its count of 3 comes from LANC through its
    // provider.
    reads.start({lidos.Name(), lidos.CommandText(), {{QStringLiteral("fim"), QDate(2019, 6, 30)}}}, path);
    reads.open(lidos);
    reads.open(outro); // not read side by side: through its provider
    ASSERT_EQ(lidos.RecordCount(), 1);
    EXPECT_EQ(lidos.FieldByName(QStringLiteral("NOME")).AsString(), QStringLiteral("Imposto São João"));
    EXPECT_EQ(outro.Fields(0).Value().toInt(), 3);
}

TEST_F(ParallelFetchTest, EachStatementHasAnAttachmentAndAReadOnlyReadCommittedTransactionOfItsOwn)
{
    const QString sql =
        QStringLiteral("SELECT CURRENT_CONNECTION, T.MON$READ_ONLY, T.MON$ISOLATION_MODE FROM MON$TRANSACTIONS T "
                       "WHERE T.MON$TRANSACTION_ID = CURRENT_TRANSACTION");
    // The fixture connection is opened first so its own CURRENT_CONNECTION can be compared with
    // the reads'.
    connection.open();
    ParallelFetch reads;
    reads.start({QStringLiteral("a"), sql}, path);
    reads.start({QStringLiteral("b"), sql}, path);
    const DataPacket a = reads.take({QStringLiteral("a"), sql});
    const DataPacket b = reads.take({QStringLiteral("b"), sql});
    ASSERT_EQ(a.rows.size(), 1u);
    ASSERT_EQ(b.rows.size(), 1u);
    // Distinct CURRENT_CONNECTION values show the two reads used separate attachments. The next
    // query shows neither used the fixture's.
    EXPECT_NE(a.rows[0].values[0], b.rows[0].values[0]);
    db::Query own(connection);
    own.setSql(QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE"));
    own.open();
    ASSERT_TRUE(own.next());
    EXPECT_NE(a.rows[0].values[0].toLongLong(), own.value(0).toLongLong());
    for (const DataPacket *packet : {&a, &b}) {
        EXPECT_EQ(packet->rows[0].values[1].toInt(), 1); // read-only
        EXPECT_EQ(packet->rows[0].values[2].toInt(), 2); // read committed, record version
    }
}

TEST_F(ParallelFetchTest, AnErrorReachesTheTakeOfItsStatementOnly)
{
    // Fetching the missing table sequentially captures the message the side-by-side read must
    // reproduce exactly.
    const QString missing = QStringLiteral("SELECT * FROM NAO_EXISTE");
    QString sequential;
    try {
        fetched(missing);
    } catch (const db::DbError &e) {
        sequential = e.message();
    }
    ASSERT_FALSE(sequential.isEmpty());

    const ParallelFetch::Statement falha{QStringLiteral("falha"), missing};
    const ParallelFetch::Statement boa{QStringLiteral("boa"), QStringLiteral("SELECT FICHA FROM CONTA")};
    const ParallelFetch::Statement semBase{QStringLiteral("sem base"), QStringLiteral("SELECT 1 FROM RDB$DATABASE")};
    const ParallelFetch::Statement antes{QStringLiteral("antes"), QStringLiteral("SELECT 2 FROM RDB$DATABASE")};
    // Four reads cover a missing table, a good query, a database file that does not exist, and one
    // marked failed up front with fail. The good one is taken first and still delivers its three
    // rows. Each failure is thrown only by its own take: DbError keeps the message and statement,
    // and SilentAbort keeps its type.
    ParallelFetch reads;
    reads.start(falha, path);
    reads.start(boa, path);
    reads.start(semBase, dir.path() + QStringLiteral("/NAO.FDB"));
    reads.fail(antes, std::make_exception_ptr(SilentAbort()));

    EXPECT_EQ(reads.take(boa).rows.size(), 3u);
    try {
        reads.take(falha);
        ADD_FAILURE() << "no error";
    } catch (const db::DbError &e) {
        EXPECT_EQ(e.message(), sequential);
        EXPECT_EQ(e.statement(), missing);
    }
    try {
        reads.take(semBase);
        ADD_FAILURE() << "no error";
    } catch (const db::DbError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("NAO.FDB"))) << e.message().toStdString();
    }
    EXPECT_THROW(reads.take(antes), SilentAbort);
}

// A run that stops at an error gives up the statements still running: they
// are cancelled, not waited for (a statement of hours would hang this test).
TEST_F(ParallelFetchTest, GivingUpCancelsTheStatementsStillRunning)
{
    {
        // The four-way cross join of RDB$FIELDS is meant to outlast this block. Leaving the block
        // destroys reads while it runs, and the test must end promptly. The query after the block
        // shows the fixture connection can still read the database.
        ParallelFetch reads;
        reads.start({QStringLiteral("longa"),
                     QStringLiteral("SELECT COUNT(*) FROM RDB$FIELDS A, RDB$FIELDS B, RDB$FIELDS C, RDB$FIELDS D")},
                    path);
        const ParallelFetch::Statement curta{QStringLiteral("curta"), QStringLiteral("SELECT FICHA FROM CONTA")};
        reads.start(curta, path);
        EXPECT_EQ(reads.take(curta).rows.size(), 3u);
    }
    db::Query query(connection);
    query.setSql(QStringLiteral("SELECT COUNT(*) FROM CONTA"));
    query.open();
    ASSERT_TRUE(query.next());
    EXPECT_EQ(query.value(0).toInt(), 3);
}

// A second start, or a fail, under a name already started throws AppError and leaves the first
// read in place.
TEST_F(ParallelFetchTest, TwoReadsOfOneNameAreRefused)
{
    const ParallelFetch::Statement accounts{QStringLiteral("contas"), QStringLiteral("SELECT FICHA FROM CONTA")};
    ParallelFetch reads;
    reads.start(accounts, path);
    EXPECT_THROW(reads.start({accounts.name, QStringLiteral("SELECT FICHA FROM LANC")}, path), AppError);
    EXPECT_THROW(reads.fail(accounts, std::make_exception_ptr(SilentAbort())), AppError);
    // The first read is the one delivered.
    EXPECT_EQ(reads.take(accounts).rows.size(), 3u);
}

// A read is taken only by the statement it was started with: a dataset whose
// statement changed after the read began gets an error, never the other rows.
const QString kLidosSql = QStringLiteral("SELECT FICHA, NOME FROM CONTA WHERE DATA <= :FIM ORDER BY FICHA");
// Together with kLidosSql, this is the statement every StatementCase starts. Each case then varies
// the dataset's text or parameters.
const QDate kLidosFim(2019, 6, 30);

// params are set on the dataset one by one. delivered says whether open must accept the started
// read or refuse it.
struct StatementCase
{
    const char *name;
    QString sql;
    std::map<QString, QVariant> params;
    bool delivered;
};

// Only a difference in the letter case of a parameter name is accepted. Another text, another
// value, an extra parameter, or no parameters each count as a different statement.
const StatementCase kStatementCases[] = {
    {"the same, parameter names in another letter case", kLidosSql, {{QStringLiteral("Fim"), kLidosFim}}, true},
    {"another text", kLidosSql + QStringLiteral(" DESC"), {{QStringLiteral("FIM"), kLidosFim}}, false},
    {"another parameter value", kLidosSql, {{QStringLiteral("FIM"), kLidosFim.addDays(1)}}, false},
    {"a parameter more", kLidosSql, {{QStringLiteral("FIM"), kLidosFim}, {QStringLiteral("INICIO"), kLidosFim}}, false},
    {"no parameters", kLidosSql, {}, false},
};

class ParallelFetchStatementTest : public ParallelFetchTest, public ::testing::WithParamInterface<StatementCase>
{
};

TEST_P(ParallelFetchStatementTest, AStatementThatDiffersFromItsReadFailsLoudly)
{
    const StatementCase &c = GetParam();
    DataSetProvider provider(connection);
    ParallelFetch reads;
    // The read is always started with FIM = 2019-06-30, and the dataset then differs as the case
    // says. A refused open throws AppError naming the dataset in quotes, and leaves the dataset
    // inactive.
    reads.start({QStringLiteral("lidos"), kLidosSql, {{QStringLiteral("FIM"), kLidosFim}}}, path);
    ClientDataSet lidos;
    lidos.setName(QStringLiteral("lidos"));
    lidos.setProvider(&provider);
    lidos.setCommandText(c.sql);
    for (const auto &[name, value] : c.params)
        lidos.setParam(name, value);
    if (c.delivered) {
        reads.open(lidos);
        EXPECT_EQ(lidos.RecordCount(), 1);
        return;
    }
    try {
        reads.open(lidos);
        ADD_FAILURE() << "opened with the rows of another statement";
    } catch (const AppError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("\"lidos\""))) << e.message().toStdString();
    }
    EXPECT_FALSE(lidos.Active());
}

INSTANTIATE_TEST_SUITE_P(, ParallelFetchStatementTest, ::testing::ValuesIn(kStatementCases), NameOfCase());

// Rows read side by side never went through the dataset's provider: changed
// in memory (the reports fill their code columns so), they cannot be applied.
TEST_F(ParallelFetchTest, ADatasetFilledSideBySideRefusesToApplyItsChanges)
{
    DataSetProvider provider(connection);
    // FICHA is the provider's key field, used when the second, provider-read copy applies its
    // change.
    provider.setKeyFields(QStringLiteral("FICHA"));
    ClientDataSet accounts;
    accounts.setName(QStringLiteral("contas"));
    accounts.setProvider(&provider);
    accounts.setCommandText(QStringLiteral("SELECT FICHA, NOME FROM CONTA ORDER BY FICHA"));
    const auto rename = [&accounts] {
        accounts.First();
        accounts.Edit();
        accounts.FieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("Renomeada"));
        accounts.Post();
    };
    // Reads the stored name over the fixture connection, independently of the dataset, or an empty
    // string if FICHA 1 is missing.
    const auto stored = [this] {
        db::Query query(connection);
        query.setSql(QStringLiteral("SELECT NOME FROM CONTA WHERE FICHA = 1"));
        query.open();
        return query.next() ? query.value(0).toString() : QString();
    };

    // Opened from the side-by-side read, the dataset is Detached. ApplyUpdates must throw a
    // DatasetError prefixed with the dataset's name, and the stored name must stay as inserted.
    ParallelFetch reads;
    reads.start({accounts.Name(), accounts.CommandText()}, path);
    reads.open(accounts);
    EXPECT_TRUE(accounts.Detached());
    rename();
    try {
        accounts.ApplyUpdates(0);
        ADD_FAILURE() << "applied";
    } catch (const DatasetError &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("contas: os dados foram lidos à parte do provedor")))
            << e.message().toStdString();
    }
    EXPECT_EQ(stored(), QStringLiteral("Imposto São João"));

    // Read again through its provider, the same change is applied.
    accounts.Close();
    // Reopening goes through the provider and clears Detached. The same rename then applies,
    // ApplyUpdates returns 0, and the table holds the new name.
    accounts.Open();
    EXPECT_FALSE(accounts.Detached());
    rename();
    EXPECT_EQ(accounts.ApplyUpdates(0), 0);
    EXPECT_EQ(stored(), QStringLiteral("Renomeada"));
}

// Waiting for a read on the GUI thread, the screen goes on: timers run (the
// one here is what lets the read end).
TEST_F(ParallelFetchTest, WaitingForAReadLetsTimersRun)
{
    // The gate keeps its statement from finishing until open is called. The single-shot timer is
    // the only caller here, so take can return only if the wait lets timer events run.
    // openedByWatchdog being false confirms that the timer is what released it.
    ReadGate gate(path);
    const ParallelFetch::Statement lenta{QStringLiteral("lenta"), ReadGate::statement()};
    ParallelFetch reads;
    reads.start(lenta, path);
    bool timerRan = false;
    QTimer::singleShot(30, &LeftoverGuard::testLifetime(), [&] {
        timerRan = true;
        gate.open();
    });
    EXPECT_EQ(reads.take(lenta).rows.size(), 1u);
    EXPECT_TRUE(timerRan);
    EXPECT_FALSE(gate.openedByWatchdog());
}

// A termination signal during the wait ends it at once; the read, still
// running, is cancelled when the reads are given up.
TEST_F(ParallelFetchTest, ATerminationSignalEndsTheWait)
{
    ReadGate gate(path);
    const ParallelFetch::Statement lenta{QStringLiteral("lenta"), ReadGate::statement()};
    // The handler turns a signal into a shutdown with exit code 128 plus the signal number. take
    // must throw ShutdownRequested, and the gate is never opened, because the reads end with the
    // block. The watcher is then cleared and the shutdown state reset, so later tests start clean.
    TerminationSignals::watch([](int signalNumber) { ApplicationControl::shutDown(128 + signalNumber); });
    {
        ParallelFetch reads;
        reads.start(lenta, path);
        QTimer::singleShot(30, &LeftoverGuard::testLifetime(), [] { ::raise(SIGTERM); });
        EXPECT_THROW(reads.take(lenta), ShutdownRequested);
        EXPECT_EQ(ApplicationControl::shutdownExitCode(), 128 + SIGTERM);
    }
    TerminationSignals::watch({});
    resetShutdown();
    EXPECT_FALSE(gate.opened());
}

TEST(ParallelFetchSwitch, OnUnlessTheEnvironmentSaysOtherwise)
{
    // The current value is saved and restored afterwards, or left unset if it was null, so other
    // tests see the environment they started with.
    const QByteArray saved = qgetenv("MERU_SEQUENTIAL_READS");
    // An unset variable or "0" keeps parallel reads allowed. The other values shown, "1" and
    // "sim", turn them off.
    const std::pair<const char *, bool> cases[] = {{nullptr, true}, {"0", true}, {"1", false}, {"sim", false}};
    for (const auto &[value, allowed] : cases) {
        if (value)
            qputenv("MERU_SEQUENTIAL_READS", value);
        else
            qunsetenv("MERU_SEQUENTIAL_READS");
        EXPECT_EQ(ParallelFetch::allowed(), allowed) << (value ? value : "unset");
    }
    if (saved.isNull())
        qunsetenv("MERU_SEQUENTIAL_READS");
    else
        qputenv("MERU_SEQUENTIAL_READS", saved);
}

TEST(ParallelFetchSuits, LocalFilesOnly)
{
    // Local paths in Unix or Windows form suit, and a one-letter drive before the colon does not
    // count as a host. A host prefix such as 'SRV:' or 'localhost:' does not suit, nor does an
    // empty path.
    const std::pair<QString, bool> cases[] = {
        {QStringLiteral("/srv/MERU_8/ARQ2019/MERU2019.FDB"), true},
        {QStringLiteral("C:\\MERU_8\\ARQ2019\\MERU2019.FDB"), true},
        {QStringLiteral("SRV:/srv/MERU_8/ARQ2019/MERU2019.FDB"), false},
        {QStringLiteral("localhost:C:\\MERU_8\\MERU2019.FDB"), false},
        {QString(), false},
    };
    for (const auto &[database, suits] : cases)
        EXPECT_EQ(ParallelFetch::suits(database), suits) << database.toStdString();
}

} // namespace
