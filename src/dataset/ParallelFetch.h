#pragma once

#include <exception>
#include <map>
#include <memory>
#include <vector>
#include <QString>
#include <QVariant>

#include "dataset/DataPacket.h"

// Reads several independent statements side by side: each runs on a thread of
// its own, with its own attachment to its database, a read-only read-committed
// transaction, its status and its cursor, and reads all its rows into memory
// as a data packet, with the fields a provider would give them. Nothing of the
// database client is shared between the threads. The caller takes each
// statement's packet in its own order and fills its datasets from it on its
// own thread; a statement's error reaches the caller when it takes that
// statement, so errors come in the order of the caller's work.
//
// A statement is taken by the statement it was started with: its name, its
// text and its parameters. One that differs (the caller's statement changed
// after the read started) is refused loudly, never answered with the rows of
// the other. While the caller waits for a statement on the GUI thread, the
// screen repaints and its timers run (ApplicationControl::waitDuringRun).
//
//     ParallelFetch reads;
//     const ParallelFetch::Statement revenue{"receita", sqlReceita};
//     reads.start(revenue, database);
//     cdsReceita.setData(reads.take(revenue)); // waits for it; throws its error
//
// or, naming each statement after the client dataset that shows it:
//
//     reads.start({cdsReceita.Name(), sqlReceita, params}, database);
//     cdsReceita.setCommandText(sqlReceita); // and its parameters
//     reads.open(cdsReceita); // its rows, or through its provider when not read here
//
// Destroyed while statements still run (the caller stopped at an error), it
// cancels them and waits for their threads.
class ClientDataSet;

class ParallelFetch
{
public:
    struct Statement
    {
        QString name; // the dataset's name when a dataset shows its rows
        QString sql;
        std::map<QString, QVariant> params = {}; // by name, in any letter case
    };

    ParallelFetch();
    ~ParallelFetch();
    ParallelFetch(const ParallelFetch &) = delete;
    ParallelFetch &operator=(const ParallelFetch &) = delete;

    // Starts reading the statement on database (a database text as
    // db::Connection takes it). It is known by its name once its thread runs;
    // a name already started is refused (AppError), and so is a process whose
    // Firebird root is not in place.
    void start(const Statement &statement, const QString &database);
    // A statement that cannot start (its database could not be reached): its
    // take() throws error.
    void fail(const Statement &statement, std::exception_ptr error);
    bool has(const QString &name) const;
    // Waits for the statement and hands over its rows, or rethrows its error.
    // Each statement is taken once, and only as it was started.
    DataPacket take(const Statement &statement);
    // Opens cds with the rows of the statement named after it, which must be
    // its command text and parameters (take); or through its provider when
    // none was started. Rows read here never reached its provider, so the
    // dataset cannot apply changes to them (ClientDataSet::setDetachedData).
    void open(ClientDataSet &cds);

    // Whether reading side by side is switched on for this process: it is,
    // unless the environment variable MERU_SEQUENTIAL_READS is set (to anything
    // but 0), which makes every run read its statements one after the other.
    static bool allowed();
    // Whether the statements of database may run side by side: a file the
    // embedded engine opens. A server in its default mode shares one page
    // cache among its attachments, where parallel readers slow each other down.
    static bool suits(const QString &database);

private:
    struct Reading;
    static void run(Reading &reading, const QString &database);
    std::unique_ptr<Reading> newReading(const Statement &statement) const;
    Reading *find(const QString &name) const;

    std::vector<std::unique_ptr<Reading>> m_readings;
};
