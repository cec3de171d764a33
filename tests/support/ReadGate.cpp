/*
 * The constructor adds the table and the looping procedure to the database and starts the
 * watchdog. open() inserts the row that ends the loop, only once. The watchdog waits out the
 * patience, or the destructor's signal, and opens the gate itself if no one has, recording that it
 * did.
 */
#include "support/ReadGate.h"

#include "support/TestDatabase.h"

ReadGate::ReadGate(const QString &path, std::chrono::seconds patience)
    : m_path(path)
{
    // ESPERA_PORTAO keeps assigning 0 while PORTAO_ABERTO has no rows, then returns a single row
    // with 1.
    runSql(path, {QStringLiteral("CREATE TABLE PORTAO_ABERTO (X INTEGER)"),
                  QStringLiteral("CREATE PROCEDURE ESPERA_PORTAO RETURNS (ABERTO INTEGER) AS BEGIN "
                                 "WHILE (NOT EXISTS (SELECT 1 FROM PORTAO_ABERTO)) DO ABERTO = 0; "
                                 "ABERTO = 1; SUSPEND; END")});
    m_watchdog = std::thread(&ReadGate::watch, this, patience);
}

ReadGate::~ReadGate()
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_stop.notify_all();
    m_watchdog.join();
}

QString ReadGate::statement()
{
    return QStringLiteral("SELECT ABERTO FROM ESPERA_PORTAO");
}

QString ReadGate::condition()
{
    return QStringLiteral(" AND (SELECT ABERTO FROM ESPERA_PORTAO) = 1 ");
}

void ReadGate::open()
{
    // exchange lets only the first caller insert, even when the test and the watchdog call at
    // once.
    if (m_opened.exchange(true))
        return;
    runSql(m_path, {QStringLiteral("INSERT INTO PORTAO_ABERTO VALUES (1)")});
}

void ReadGate::watch(std::chrono::seconds patience)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_stop.wait_for(lock, patience, [this] { return m_stopping; }))
        return;
    // Unlocked before the insert, so a destructor reaching its lock is not held up by the database
    // work.
    lock.unlock();
    if (m_opened)
        return;
    // Set before opening, so a test that reads it after the statements end already sees it.
    m_byWatchdog = true;
    try {
        open();
    } catch (...) {
        // The test fails on openedByWatchdog(); its statements are cancelled as their reads end.
    }
}
