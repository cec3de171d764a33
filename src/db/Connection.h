#pragma once

#include <functional>
#include <map>
#include <set>
#include <memory>
#include <mutex>
#include <QString>

#include "db/DbError.h"
#include "db/FbPtr.h"
#include "db/Transaction.h"

namespace Firebird {
class FbException;
class IAttachment;
class ITransaction;
}

namespace db {

class Query;

// A connection to one Firebird database, attached as user VEXAMERU8 with
// lc_ctype WIN1252 and dialect 3. The database text is either "host:path",
// passed to the client as it stands, or a local file (a Windows path text is
// mapped to this machine), opened through the embedded engine.
//
// The before-connect handler runs before every connect, not only the first,
// and may change the database or abort the connect by throwing.
//
// An error that tells of a lost connection (a server restart, a network
// failure) marks the attachment dead, and the next use attaches again. When
// the dead attachment shows as a transaction starts and no unit of work is
// under way on it (the shared transaction, a save), the new attachment is made
// there and then and the start tried once more, so that the statement goes
// through; otherwise the error reaches the caller, since that work is lost,
// and the connection attaches again once that work has been ended (committed,
// which fails, or rolled back, which a lost attachment has done already).
// Statements whose cursors were open on the dead attachment fail at their next
// fetch, so that no reader takes the cut for the end of its rows.
class Connection
{
public:
    Connection();
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    void setDatabase(const QString &database) { m_database = database; }
    const QString &database() const { return m_database; }

    // Named settings kept as texts (driver and client library names, character set).
    void setParam(const QString &name, const QString &value) { m_params[name] = value; }
    QString param(const QString &name) const;

    void setBeforeConnect(std::function<void(Connection &)> handler) { m_beforeConnect = std::move(handler); }

    // Attaches when not attached, or when the attachment is dead.
    void open();
    void close();
    bool connected() const { return m_attachment && !m_lost; }
    void ensureOpen() { open(); }

    // The connection's shared transaction (the one "Salvar" starts).
    bool inTransaction() const;
    void startTransaction();
    void commit();
    void rollback();
    Transaction *activeTransaction() const;

    Firebird::IAttachment *attachment() const { return m_attachment.get(); }

    // For the transactions and statements of this connection: starts a
    // transaction (see above), and turns a client error into a DbError, noting
    // a lost connection.
    Firebird::ITransaction *beginTransaction(const unsigned char *tpb, unsigned length, Transaction::Scope scope);
    void transactionEnded(Transaction::Scope scope);
    DbError error(const Firebird::FbException &e, const QString &statement = {});

    // Statements on this connection, closed and unprepared before it closes.
    void addQuery(Query *query) { m_queries.insert(query); }
    void removeQuery(Query *query) { m_queries.erase(query); }

    // Asks the engine to stop what runs on the attachment; the statement that
    // runs fails with "operation was cancelled". The one call that may come
    // from another thread, while the connection object lives: it waits for an
    // attachment being replaced (a reconnect) and reaches only a whole one.
    void cancelOperation();
    // cancelOperation() on every connection of the process, from any thread:
    // what runs on them stops, wherever the threads that wait for it are.
    static void cancelAll();

    // The file name the client is given for a database text.
    static QString clientPath(const QString &database);
    // Whether a database text names a server ("host:path", "host/port:path") rather than a file
    // that the embedded engine opens.
    static bool isServerDatabase(const QString &database);

private:
    Firebird::ITransaction *startOnAttachment(const unsigned char *tpb, unsigned length, Transaction::Scope scope);
    void setAttachment(Firebird::IAttachment *attachment);

    QString m_database;
    std::map<QString, QString> m_params;
    std::function<void(Connection &)> m_beforeConnect;
    // Written by the connection's own thread under m_replacing, which cancelOperation holds too.
    FbPtr<Firebird::IAttachment> m_attachment;
    std::mutex m_replacing;
    bool m_lost = false;
    int m_activeWork = 0; // Work-scope transactions not yet ended
    std::unique_ptr<Transaction> m_transaction;
    std::set<Query *> m_queries;
};

}
