#pragma once

#include <functional>
#include <map>
#include <vector>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "dataset/DataPacket.h"
#include "db/ColumnType.h"

namespace db {
class Connection;
class DbError;
class Query;
}

// Feeds a client dataset from a statement on a connection and writes its
// changes back. Changes go to the first table of the statement (the table after
// FROM): an update sets only the columns that changed, and every update or
// delete finds its row by the key fields alone.
//
// The changes run in the connection's active transaction when there is one
// (the caller commits or rolls back); otherwise in a transaction of the
// provider's own, committed at the end with the rows that succeeded.
//
//     DataSetProvider provider(connection);
//     provider.setKeyFields("FICHA");
//     ClientDataSet cds;
//     cds.setProvider(&provider);
class DataSetProvider
{
public:
    explicit DataSetProvider(db::Connection &connection);

    db::Connection &connection() const { return m_connection; }

    // Key fields of the update table, "FICHA" or "FICHA;CODRE_REF".
    void setKeyFields(const QString &fieldNames);
    const QStringList &keyFields() const { return m_keyFields; }

    // Runs the statement with its named parameters and returns its rows; the
    // fields are the result columns.
    DataPacket fetch(const QString &commandText, const std::map<QString, QVariant> &params);

    struct ApplyResult
    {
        int errorCount = 0;
        std::vector<bool>
            applied; // one per row given: its changes are in the database (or will be, with the caller's commit)
        bool committed = false; // the applied rows were committed, in a transaction of the provider's own
    };
    using ErrorHandler = std::function<void(size_t row, const db::DbError &error)>;

    // Applies the changed rows (values in the order of fields) of the last
    // fetched statement. maxErrors -1 means no limit; past the limit the rest
    // is not tried and nothing counts as applied (an own transaction is rolled
    // back). When the caller's transaction is used and any row failed, nothing
    // counts as applied either, since the caller will roll back.
    ApplyResult applyUpdates(const std::vector<FieldDef> &fields, const std::vector<const DataRow *> &rows,
                             int maxErrors, const ErrorHandler &onError);

    static FieldType fieldType(db::ColumnType type);
    // The fields of a statement's result columns.
    static std::vector<FieldDef> fieldsOf(const std::vector<db::Column> &columns);
    // Every row of an opened statement, with its fields, read to the end.
    static DataPacket read(db::Query &query);

private:
    struct Target
    {
        QString table;                // as the server names it
        std::vector<QString> columns; // per field: the table's column, empty when not of the table
        std::vector<int> keys;        // field positions of the key fields
    };
    Target target(const std::vector<FieldDef> &fields) const;

    db::Connection &m_connection;
    QStringList m_keyFields;
    QString m_commandText;
    std::vector<std::pair<QString, QString>> m_origins; // per fetched field: relation, column
    std::vector<QString> m_fieldNames;
};
