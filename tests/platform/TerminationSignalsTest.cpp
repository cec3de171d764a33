#include <csignal>
#include <vector>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

#include "platform/TerminationSignals.h"

namespace {

// Processes events until something was received, for five seconds at most.
void processEventsUntil(const std::vector<int> &received)
{
    QElapsedTimer timer;
    timer.start();
    while (received.empty() && timer.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

// The handler runs from the event loop, never inside the signal handler,
// where nearly nothing is safe to do.
TEST(TerminationSignalsTest, SignalReachesTheHandlerFromTheEventLoop)
{
    for (int signalNumber : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signalNumber);
        std::vector<int> received;
        TerminationSignals::watch([&](int number) { received.push_back(number); });
        ::raise(signalNumber);
        EXPECT_TRUE(received.empty());
        processEventsUntil(received);
        EXPECT_EQ(received, std::vector<int>{signalNumber});
    }
    TerminationSignals::watch({});
}

} // namespace
