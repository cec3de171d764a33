#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <QString>

// A statement that runs on the server until the test lets it end. The gate
// puts a table and a selectable procedure into a database; a statement that
// selects from the procedure (statement()), or carries its condition
// (condition()), loops on the server until open() commits a row into the
// table. A watchdog opens the gate after patience, so that a test whose wait
// never lets it open fails (openedByWatchdog()) instead of hanging.
//
//     ReadGate gate(path);
//     reads.start({"lenta", ReadGate::statement()}, path);
//     QTimer::singleShot(50, &LeftoverGuard::testLifetime(), [&] { gate.open(); }); // if the wait lets timers run
//     reads.take({"lenta", ReadGate::statement()});
//     EXPECT_FALSE(gate.openedByWatchdog());
class ReadGate
{
public:
    explicit ReadGate(const QString &path, std::chrono::seconds patience = std::chrono::seconds(10));
    ~ReadGate();
    ReadGate(const ReadGate &) = delete;
    ReadGate &operator=(const ReadGate &) = delete;

    static QString statement();
    // " AND ... " for a WHERE clause that holds once the gate is open.
    static QString condition();

    // Lets the statements end; from any thread, once.
    void open();
    bool opened() const { return m_opened; }
    bool openedByWatchdog() const { return m_byWatchdog; }

private:
    void watch(std::chrono::seconds patience);

    QString m_path;
    std::atomic<bool> m_opened{false};
    std::atomic<bool> m_byWatchdog{false};
    std::mutex m_mutex;
    std::condition_variable m_stop;
    bool m_stopping = false;
    std::thread m_watchdog;
};
