#include <chrono>
#include <csignal>
#include <future>
#include <vector>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/TerminationSignals.h"
#include "support/CaseName.h"
#include "support/TestDatabase.h"

namespace {

// Raises signalNumber and processes events until the handler has had it, for
// five seconds at most; what the handler received.
std::vector<int> raiseAndWait(int signalNumber)
{
    std::vector<int> received;
    // Under a test runner started through nohup the hang-up is ignored, and watch() leaves it so.
    if (signalNumber == SIGHUP)
        ::signal(SIGHUP, SIG_DFL);
    TerminationSignals::watch([&](int number) { received.push_back(number); });
    ::raise(signalNumber);
    // The handler runs from the event loop, never inside the signal handler,
    // where nearly nothing is safe to do.
    EXPECT_TRUE(received.empty());
    QElapsedTimer timer;
    timer.start();
    while (received.empty() && timer.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    TerminationSignals::watch({});
    return received;
}

class TerminationSignalsRaiseTest : public ::testing::TestWithParam<int>
{
};

TEST_P(TerminationSignalsRaiseTest, SignalReachesTheHandlerFromTheEventLoop)
{
    EXPECT_EQ(raiseAndWait(GetParam()), std::vector<int>{GetParam()});
}

INSTANTIATE_TEST_SUITE_P(, TerminationSignalsRaiseTest, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const auto &info) { return signalCaseName(info.param); });

// The urgent handler runs at once on a thread of its own, while the thread
// that watches is blocked and runs no loop (a statement, a file that does not
// open); the other handler waits for that loop, and runs once it does.
TEST(TerminationSignalsTest, UrgentHandlerRunsWhileTheWatchingThreadIsBlocked)
{
    std::promise<int> urgent;
    std::future<int> taken = urgent.get_future();
    std::vector<int> received;
    struct Unwatch
    {
        ~Unwatch() { TerminationSignals::watch({}); }
    } unwatch;
    TerminationSignals::watch([&](int number) { received.push_back(number); },
                              [&](int number) { urgent.set_value(number); });
    ::raise(SIGTERM);
    ASSERT_EQ(taken.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    EXPECT_EQ(taken.get(), SIGTERM);
    EXPECT_TRUE(received.empty());

    QElapsedTimer timer;
    timer.start();
    while (received.empty() && timer.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(received, std::vector<int>{SIGTERM});
}

// The Firebird client puts its own handlers in place at the first attachment;
// they shut the engine down and leave the process running with every
// database gone. Watched again after it, a signal reaches the program's
// handler alone, and the databases stay there for it to close.
TEST(TerminationSignalsTest, SignalAfterTheFirstAttachmentLeavesTheEngineRunning)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/MERU2019.FDB");
    TestDatabase::copyAccountingTemplate(path);
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'CADCLI'");
    ASSERT_EQ(TestDatabase::firstValue(path, sql).toInt(), 1);

    EXPECT_EQ(raiseAndWait(SIGTERM), std::vector<int>{SIGTERM});
    EXPECT_EQ(TestDatabase::firstValue(path, sql).toInt(), 1);
}

} // namespace
