#include <algorithm>
#include <chrono>
#include <cstdint>
#include <future>
#include <vector>

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ibase.h>

#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "support/ReadGate.h"
#include "support/TestDatabase.h"

namespace {

// A statement on a connection of another thread, which that thread waits on:
// cancelAll() stops it from here, as a termination signal's watcher does, and
// it fails with the engine's "operation was cancelled".
TEST(ConnectionTest, CancelAllStopsAStatementThatAnotherThreadWaitsOn)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("T.FDB"));
    TestDatabase::createFromScript(path, QString());
    ReadGate gate(path, std::chrono::seconds(30));

    std::promise<void> attached;
    std::future<void> running = attached.get_future();
    auto finished = std::async(std::launch::async, [&]() -> std::vector<std::intptr_t> {
        db::Connection connection;
        connection.setDatabase(path);
        connection.open();
        attached.set_value();
        try {
            db::Query query(connection);
            query.setSql(ReadGate::statement());
            query.open();
            query.next();
            return {};
        } catch (const db::DbError &error) {
            return error.codes();
        }
    });
    ASSERT_EQ(running.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    // A cancel before the statement has begun stops nothing: again until it has stopped.
    for (int attempt = 0;
         attempt < 50 && finished.wait_for(std::chrono::milliseconds(200)) != std::future_status::ready; ++attempt)
        db::Connection::cancelAll();
    ASSERT_EQ(finished.wait_for(std::chrono::seconds(0)), std::future_status::ready) << "still running";
    EXPECT_FALSE(gate.opened());
    const std::vector<std::intptr_t> codes = finished.get();
    EXPECT_NE(std::find(codes.begin(), codes.end(), isc_cancelled), codes.end());
}

}
