#pragma once

#include <map>
#include <memory>
#include <vector>
#include <QString>
#include <QVariant>

#include "db/ColumnType.h"
#include "db/FbPtr.h"

namespace Firebird {
class IStatement;
class IResultSet;
class IMessageMetadata;
}

namespace db {

class Connection;
class Transaction;

// One SQL statement on a connection, with named parameters (":NAME").
// Values come back as QVariant: QString for texts (Windows-1252 decoded, CHAR
// values as stored), int or qlonglong for integers, double for NUMERIC and
// floating columns, QDate/QTime/QDateTime, bool, QByteArray for binary blobs;
// SQL NULL is a null QVariant.
//
// It runs in the given transaction, else in the connection's shared one when
// it is active, else in one of its own that is committed when the statement
// is done (after execute(), or when the cursor is closed).
//
//     db::Query q(connection);
//     q.setSql("SELECT FICHA FROM RECEITA_NIVEL(:DATAINI, :DATAFIM)");
//     q.setParam("DATAINI", QDate(2019, 1, 1));
//     q.setParam("DATAFIM", QDate(2019, 2, 28));
//     for (q.open(); q.next();) use(q.value(0));
class Query
{
public:
    explicit Query(Connection &connection, Transaction *transaction = nullptr);
    ~Query();
    Query(const Query &) = delete;
    Query &operator=(const Query &) = delete;

    void setSql(const QString &sql);
    const QString &sql() const { return m_sql; }
    void setParam(const QString &name, const QVariant &value);
    void clearParams() { m_params.clear(); }

    // Runs a statement that returns rows and positions before the first row.
    void open();
    // The next row; false at the end (the cursor and an own transaction close then).
    bool next();
    // Ends the cursor; its own transaction, if any, is committed (and simply
    // dropped when the connection turns out to be lost: it only read).
    void close();
    bool isOpen() const { return static_cast<bool>(m_cursor); }

    // Runs a statement without a cursor; returns the rows it affected.
    // An EXECUTE PROCEDURE with outputs leaves them in the current row.
    int execute();

    const std::vector<Column> &columns() const { return m_columns; }
    int columnIndex(const QString &name) const; // -1 when absent, any letter case
    const QVariant &value(int column) const { return m_row.at(column); }
    QVariant value(const QString &name) const;
    const std::vector<QVariant> &row() const { return m_row; }

    Connection &connection() const { return *m_connection; }
    // Called by the connection before it closes: ends the cursor and drops the
    // prepared statement. cut: the attachment is dead, and a cursor that was
    // open makes the next fetch fail instead of ending quietly.
    void release(bool cut = false);
    // Moves the statement to another connection (closing it first).
    void setConnection(Connection &connection);

private:
    void prepare();
    void startRun();
    void finishRun(bool success);
    void readRow();
    // The contents of the blob whose id is at blobId, as text for a text blob.
    QVariant readBlob(const unsigned char *blobId, ColumnType type);

    struct Prepared;

    Connection *m_connection;
    Transaction *m_transaction;
    std::unique_ptr<Transaction> m_ownTransaction;
    QString m_sql;
    std::map<QString, QVariant> m_params;
    std::unique_ptr<Prepared> m_prepared;
    FbPtr<Firebird::IResultSet> m_cursor;
    bool m_cut = false;
    std::vector<Column> m_columns;
    std::vector<QVariant> m_row;
};

}
