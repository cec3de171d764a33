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
//     ParallelFetch reads;
//     reads.start("receita", database, sqlReceita);
//     reads.start("despesa", database, sqlDespesa);
//     cdsReceita.setData(reads.take("receita")); // waits for it; throws its error
//     cdsDespesa.setData(reads.take("despesa"));
//
// or, naming each statement after the client dataset that shows it:
//
//     reads.start(cdsReceita.Name(), database, cdsReceita.CommandText());
//     reads.open(cdsReceita); // its rows, or through its provider when not read here
//
// Destroyed while statements still run (the caller stopped at an error), it
// cancels them and waits for their threads.
class ClientDataSet;

class ParallelFetch
{
public:
    ParallelFetch();
    ~ParallelFetch();
    ParallelFetch(const ParallelFetch &) = delete;
    ParallelFetch &operator=(const ParallelFetch &) = delete;

    // Starts reading sql, with its named parameters, on database (a database
    // text as db::Connection takes it).
    void start(const QString &name, const QString &database, const QString &sql,
               const std::map<QString, QVariant> &params = {});
    // A statement that cannot start (its database could not be reached): its
    // take() throws error.
    void fail(const QString &name, std::exception_ptr error);
    bool has(const QString &name) const;
    // Waits for the statement and hands over its rows, or rethrows its error.
    // Each statement is taken once.
    DataPacket take(const QString &name);
    // Opens cds with the rows of the statement named after it (take), or
    // through its provider when there is none.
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
    static void run(Reading &reading, const QString &database, const QString &sql,
                    const std::map<QString, QVariant> &params);
    Reading &find(const QString &name) const;

    std::vector<std::unique_ptr<Reading>> m_readings;
};
