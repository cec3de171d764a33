#include <cerrno>
#include <thread>
#include <unistd.h>

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "db/Connection.h"
#include "support/TestDatabase.h"

namespace {

// A wait cut short by a signal leaves errno at EINTR on its thread (the event
// loop's, when a termination signal comes). Attaching to a file and detaching
// from it, the engine meets its shared files, where it retried an fstat for as
// long as errno said EINTR: the detach at the program's end spun until the
// bound on it. Each call into the client starts with errno clear, so both
// return, on the GUI thread and on a reader's thread alike.
//
// In a child process of its own, where this is the engine's first and last
// attachment to the file, and a call that spins is ended by an alarm.
void attachAndDetachAfterAnInterruptedWait(const QString &path)
{
    ::alarm(20);
    db::Connection connection;
    connection.setDatabase(path);
    errno = EINTR;
    connection.open();
    errno = EINTR;
    connection.close();
    ::_exit(0);
}

class ClientCallTest : public ::testing::TestWithParam<bool>
{
};

TEST_P(ClientCallTest, AttachAndDetachReturnAfterAWaitASignalCutShort)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("T.FDB"));
    TestDatabase::createFromScript(path, QString());
    const bool onAWorker = GetParam();
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            if (onAWorker)
                std::thread(attachAndDetachAfterAnInterruptedWait, path).join();
            else
                attachAndDetachAfterAnInterruptedWait(path);
        },
        ::testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(, ClientCallTest, ::testing::Bool(),
                         [](const auto &info) { return info.param ? "OnAWorkerThread" : "OnTheMainThread"; });

}
