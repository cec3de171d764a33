#include <csignal>
#include <vector>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "db/Connection.h"
#include "db/Query.h"
#include "platform/TerminationSignals.h"
#include "support/TestDatabase.h"

namespace {

// The Firebird client puts its own handlers in place at the first attachment;
// they shut the engine down and leave the process running with every
// database gone. Watched again after it, a signal reaches the program's
// handler alone, and the databases stay open for it to close.
TEST(TerminationSignalsEngineTest, SignalAfterTheFirstAttachmentLeavesTheEngineRunning)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/MERU2019.FDB");
    TestDatabase::copyAccountingTemplate(path);
    db::Connection connection;
    connection.setDatabase(path);
    db::Query query(connection);
    const auto count = [&] {
        query.setSql(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'CADCLI'"));
        query.open();
        const int result = query.next() ? query.value(0).toInt() : -1;
        query.close();
        return result;
    };
    ASSERT_EQ(count(), 1);

    std::vector<int> received;
    TerminationSignals::watch([&](int number) { received.push_back(number); });
    ::raise(SIGTERM);
    QElapsedTimer timer;
    timer.start();
    while (received.empty() && timer.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    TerminationSignals::watch({});

    EXPECT_EQ(received, std::vector<int>{SIGTERM});
    EXPECT_EQ(count(), 1);
}

} // namespace
