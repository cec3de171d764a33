/*
 * Tests the relating dialog's save against a Firebird server that is stopped while the save's
 * commit is held by the CommitTraps wait trigger. ServerStoppedAtCommit runs the server on its own
 * thread, sharing a step with the test thread under a mutex and condition variable. The step goes
 * from Starting to Armed once a second connection holds the gate row, to Stopped after the waiting
 * commit shows up and the server stops, to Restarted on request, and to Finish on destruction. The
 * test codes two categories, clicks Salvar, checks that nothing was written and the edits stay
 * pending, then restarts the server and saves through Fechar.
 */
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <QPushButton>
#include <QThread>
#include <gtest/gtest.h>

#include "data/Tdm.h"
#include "db/Connection.h"
#include "db/Query.h"
#include "platform/ApplicationControl.h"
#include "siops/relate/CommitTraps.h"
#include "siops/relate/RelatingFixture.h"
#include "siops/relate/TFRelacionar.h"
#include "support/FirebirdServer.h"
#include "support/RecordingMessageService.h"

namespace {

// The test server, on a thread of its own that stops it while a save's commit
// waits in the commit trap: the connection is lost at the commit. The thread
// owns the server from start to end, as the server's process is its own.
class ServerStoppedAtCommit
{
public:
    // m_thread is declared last, so run() starts only after the mutex, the step and m_database
    // exist.
    explicit ServerStoppedAtCommit(const QString &databaseFile)
        : m_database(FirebirdServer::database(databaseFile))
        , m_thread([this] { run(); })
    {}

    ~ServerStoppedAtCommit()
    {
        // Finish sticks: moveTo ignores every later step once it is set.
        moveTo(Step::Finish);
        m_thread.join();
    }

    // Waits until the server runs with the trap's gate held; false, with the reason, when that cannot be.
    bool armed(QString *whyNot)
    {
        // Returns on the first step after Starting; m_whyNot is read after the wait, once start()
        // or the catch block has set it.
        const Step reached = waitPast(Step::Starting);
        *whyNot = m_whyNot;
        return reached == Step::Armed;
    }
    // Stopped means the server went down at the trap; any other step after Armed means it did not.
    bool stopped() { return waitPast(Step::Armed) == Step::Stopped; }
    void restart()
    {
        moveTo(Step::Restart);
        // Returns on Restarted, or on Failed if restarting threw.
        waitPast(Step::Restart);
    }

private:
    enum class Step { Starting, Armed, Stopped, Restart, Restarted, Failed, Finish };

    void run()
    {
        std::unique_ptr<FirebirdServer> server;
        try {
            server = FirebirdServer::start(&m_whyNot);
            if (!server) {
                moveTo(Step::Failed);
                return;
            }
            // Returns only after server.stop(): a commit reached the gate, 60 seconds passed, or
            // Finish was asked.
            stopAtTheWaitingCommit(*server);
            moveTo(Step::Stopped);
            // The server restarts only if the test asks; a Finish instead skips straight to
            // teardown.
            if (waitPast(Step::Stopped) == Step::Restart) {
                server->restart();
                moveTo(Step::Restarted);
            }
        } catch (const std::exception &error) {
            m_whyNot = QString::fromUtf8(error.what());
            moveTo(Step::Failed);
        }
        // Keeps the thread, and the server object, alive until Finish.
        while (waitPast(Step::Restarted) != Step::Finish) {}
    }

    void stopAtTheWaitingCommit(FirebirdServer &server)
    {
        db::Connection gate;
        gate.setDatabase(m_database);
        // This transaction stays open, so its lock on the gate row lasts until the server stops.
        gate.startTransaction();
        db::Query hold(gate);
        hold.setSql(CommitTraps::holdGate());
        hold.execute();
        // Armed is signalled only after the UPDATE has run, so the lock is in place before the
        // test saves.
        moveTo(Step::Armed);
        db::Query waiting(gate);
        waiting.setSql(CommitTraps::waitingCommits());
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < deadline && !finishing()) {
            // The autonomous insert in the trigger makes the count rise while the commit is still
            // blocked.
            waiting.open();
            const bool reached = waiting.next() && waiting.value(0).toInt() > 0;
            waiting.close();
            if (reached)
                break;
            QThread::msleep(50);
        }
        server.stop();
    }

    void moveTo(Step step)
    {
        {
            const std::lock_guard lock(m_mutex);
            if (m_step == Step::Finish)
                return;
            m_step = step;
        }
        m_changed.notify_all();
    }

    Step waitPast(Step step)
    {
        std::unique_lock lock(m_mutex);
        // Wakes on any step other than the given one, not only on the next one.
        m_changed.wait(lock, [&] { return m_step != step; });
        return m_step;
    }

    bool finishing()
    {
        const std::lock_guard lock(m_mutex);
        return m_step == Step::Finish;
    }

    const QString m_database;
    QString m_whyNot;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    Step m_step = Step::Starting;
    std::thread m_thread;
};

// In server mode, the server goes away while "Salvar" commits: the codes stay
// pending, "Fechar" asks about them, and once the server is back the save
// that follows writes them.
TEST(RelatingServerTest, ConnectionLostAtTheCommitKeepsEveryCodePending)
{
    RecordingMessageService::current().clear();
    ApplicationControl::reset();
    // Only the 2019 database is built.
    RelatingFixture fixture(false);
    const QString path2019 = fixture.path(2019);
    // The trap goes on TABCATEC, the table whose CONTA_SIOPS_2016 holds the expense codes, before
    // the server starts.
    fixture.execute(2019, CommitTraps::wait(QStringLiteral("TABCATEC")));
    // Points the module at the server, which the assertion below confirms by the host prefix.
    fixture.install().writeServerIni(QStringLiteral("2019"));
    ServerStoppedAtCommit server(path2019);
    QString why;
    if (!server.armed(&why))
        GTEST_SKIP() << why.toStdString();
    // Opens a fresh connection through the server on each call, so it sees only committed data.
    const auto stored = [&](const char *catec) {
        db::Connection connection;
        connection.setDatabase(FirebirdServer::database(path2019));
        db::Query query(connection);
        query.setSql(
            QStringLiteral("SELECT CONTA_SIOPS_2016 FROM TABCATEC WHERE CATEC = '%1'").arg(QLatin1String(catec)));
        query.open();
        return query.next() ? query.value(0) : QVariant();
    };

    fixture.openModule();
    ASSERT_TRUE(dm->Conexao.database().startsWith(QLatin1String("127.0.0.1")));
    {
        TFRelacionar dialog;
        dialog.openPage(RelatingPage::Expense);
        dialog.show();
        ClientDataSet &ds = dialog.cdsDESPESA();
        for (const auto &[catec, code] : {std::pair{"31901100", "3190110000"}, std::pair{"33903000", "3390300000"}}) {
            ASSERT_TRUE(ds.Locate(QStringLiteral("CATEC"), QLatin1String(catec)));
            ds.Edit();
            ds.FieldByName(QStringLiteral("CONTA_SIOPS_2016")).setAsString(QLatin1String(code));
            ds.Post();
        }

        // The save's commit blocks in the trigger until the server thread stops the server.
        dialog.btnOK->click();
        ASSERT_TRUE(server.stopped());
        // The handler's reconnect found no server, and said so as the connection's rule says.
        ApplicationControl::reset();
        const QStringList told = RecordingMessageService::current().texts();
        EXPECT_TRUE(told.contains(QStringLiteral("Nenhuma alteração foi gravada: as alterações continuam pendentes e "
                                                 "podem ser salvas de novo.")))
            << told.join(u'|').toStdString();
        EXPECT_FALSE(told.contains(QStringLiteral("Alteração Salva Com Sucesso [Bimestral/Anual - Exercicio Atual]")));
        EXPECT_EQ(ds.ChangeCount(), 2) << "every code is still pending";

        server.restart();
        // Still NULL after the restart, so the blocked commit was not applied.
        EXPECT_TRUE(stored("31901100").isNull()) << "the commit never happened";
        RecordingMessageService::current().clear();
        // The queued Yes answers the close prompt, so closing saves the pending codes.
        RecordingMessageService::current().answer(ButtonYes);
        dialog.btncancelar->click();
        EXPECT_EQ(RecordingMessageService::current().texts(),
                  QStringList{QStringLiteral("Existem Dados Sem Gravar, Deseja Gravar Antes de Fechar?")});
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(ds.ChangeCount(), 0);
    }
    EXPECT_EQ(stored("31901100").toString(), QStringLiteral("3190110000"));
    EXPECT_EQ(stored("33903000").toString(), QStringLiteral("3390300000"));
    fixture.closeModule();
}

}
