#pragma once

#include <functional>
#include <map>
#include <set>
#include <memory>
#include <QString>

namespace Firebird {
class IAttachment;
}

namespace db {

class Query;
class Transaction;

// A connection to one Firebird database, attached as user VEXAMERU8 with
// lc_ctype WIN1252 and dialect 3. The database text is either "host:path",
// passed to the client as it stands, or a local file (a Windows path text is
// mapped to this machine), opened through the embedded engine.
//
// The before-connect handler runs before every connect, not only the first,
// and may change the database or abort the connect by throwing.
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

    void open();
    void close();
    bool connected() const { return m_attachment != nullptr; }
    // Opens the connection when it is closed.
    void ensureOpen();

    // The connection's shared transaction (the one "Salvar" starts).
    bool inTransaction() const;
    void startTransaction();
    void commit();
    void rollback();
    Transaction *activeTransaction() const;

    Firebird::IAttachment *attachment() const { return m_attachment; }

    // Statements on this connection, closed and unprepared before it closes.
    void addQuery(Query *query) { m_queries.insert(query); }
    void removeQuery(Query *query) { m_queries.erase(query); }

    // The file name the client is given for a database text.
    static QString clientPath(const QString &database);

private:
    QString m_database;
    std::map<QString, QString> m_params;
    std::function<void(Connection &)> m_beforeConnect;
    Firebird::IAttachment *m_attachment = nullptr;
    std::unique_ptr<Transaction> m_transaction;
    std::set<Query *> m_queries;
};

}
