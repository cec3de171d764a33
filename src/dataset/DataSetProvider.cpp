/*
 * Reads a statement's result into a data packet and turns a packet's changed rows back into SQL.
 * fetch keeps the command text and, for each result column, its field name and its source relation
 * and column. applyUpdates uses these through target to find the table to write and the table
 * column behind each field, so fetch and setKeyFields must come before applyUpdates. Each changed
 * row then becomes one UPDATE, INSERT or DELETE with named parameters, all run in one transaction.
 */
#include "dataset/DataSetProvider.h"

#include <algorithm>
#include <memory>

#include "dataset/DataSetIndex.h"
#include "dataset/DatasetError.h"
#include "dataset/FieldValue.h"
#include "dataset/SelectStatement.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "db/Transaction.h"

namespace {

QString quoted(const QString &name)
{
    // Each quote is doubled so that it cannot end the identifier: MY"COL becomes "MY""COL".
    QString escaped = name;
    escaped.replace(u'"', QLatin1String("\"\""));
    return u'"' + escaped + u'"';
}

bool sameValue(const QVariant &a, const QVariant &b, FieldType type)
{
    // A null and a value always differ; two nulls count as equal.
    if (a.isValid() != b.isValid())
        return false;
    return !a.isValid() || FieldValue::compare(a, b, type) == 0;
}

// A statement being built, with its parameters in order.
struct Statement
{
    QString sql;
    std::vector<std::pair<QString, QVariant>> params;

    void addParam(const QString &name, const QVariant &value) { params.emplace_back(name, value); }
};

}

DataSetProvider::DataSetProvider(db::Connection &connection)
    : m_connection(connection)
{}

void DataSetProvider::setKeyFields(const QString &fieldNames)
{
    m_keyFields = DataSetIndex::splitNames(fieldNames);
}

FieldType DataSetProvider::fieldType(db::ColumnType type)
{
    switch (type) {
    case db::ColumnType::Text:
        return FieldType::String;
    case db::ColumnType::Integer:
        return FieldType::Integer;
    case db::ColumnType::BigInt:
        return FieldType::LargeInt;
    case db::ColumnType::Double:
        return FieldType::Float;
    case db::ColumnType::Date:
        return FieldType::Date;
    case db::ColumnType::Time:
        return FieldType::Time;
    case db::ColumnType::Timestamp:
        return FieldType::DateTime;
    case db::ColumnType::Boolean:
        return FieldType::Boolean;
    case db::ColumnType::TextBlob:
        return FieldType::Memo;
    case db::ColumnType::BinaryBlob:
        return FieldType::Blob;
    }
    // Reached only for a value outside the listed cases; such a column reads as String.
    return FieldType::String;
}

std::vector<FieldDef> DataSetProvider::fieldsOf(const std::vector<db::Column> &columns)
{
    std::vector<FieldDef> fields;
    for (const db::Column &column : columns) {
        QString name = column.name;
        // Two result columns of one name: the later ones get a suffix, as the fields need distinct names.
        auto taken = [&] {
            return std::any_of(fields.begin(), fields.end(), [&](const FieldDef &f) { return f.name == name; });
        };
        for (int n = 1; taken(); ++n)
            name = column.name + u'_' + QString::number(n);
        FieldDef def = FieldDef::of(name, fieldType(column.type));
        // Only String fields take the column's size; every other type keeps 0.
        if (def.type == FieldType::String)
            def.size = column.size;
        fields.push_back(def);
    }
    return fields;
}

DataPacket DataSetProvider::read(db::Query &query)
{
    DataPacket packet;
    packet.fields = fieldsOf(query.columns());
    while (query.next()) {
        DataRow row;
        row.values.reserve(packet.fields.size());
        for (size_t i = 0; i < packet.fields.size(); ++i)
            row.values.push_back(FieldValue::convert(query.value(static_cast<int>(i)), packet.fields[i].type));
        packet.rows.push_back(std::move(row));
    }
    return packet;
}

DataPacket DataSetProvider::fetch(const QString &commandText, const std::map<QString, QVariant> &params)
{
    db::Query query(m_connection);
    query.setSql(commandText);
    for (const auto &[name, value] : params)
        query.setParam(name, value);
    query.open();

    DataPacket packet = read(query);
    // The command, names and origins are replaced only after the query has opened and been read in
    // full, so a throw leaves the previous fetch's state in place.
    m_commandText = commandText;
    m_origins.clear();
    m_fieldNames.clear();
    for (size_t i = 0; i < packet.fields.size(); ++i) {
        m_fieldNames.push_back(packet.fields[i].name);
        // m_fieldNames and m_origins run in parallel, index for index with the packet's fields.
        m_origins.emplace_back(query.columns()[i].relation, query.columns()[i].field);
    }
    return packet;
}

DataSetProvider::Target DataSetProvider::target(const std::vector<FieldDef> &fields) const
{
    const QString table = SelectStatement::firstTable(m_commandText);
    if (table.isEmpty())
        throw DatasetError(
            QStringLiteral("Não foi possível identificar a tabela a gravar no comando \"%1\".").arg(m_commandText));
    Target target;
    target.table = table;
    target.columns.resize(fields.size());
    for (size_t i = 0; i < fields.size(); ++i) {
        // Calculated fields keep an empty column, so no statement ever writes them.
        if (fields[i].kind != FieldKind::Data)
            continue;
        for (size_t j = 0; j < m_fieldNames.size(); ++j) {
            // A field gets a column only when its fetched name matches case-insensitively and its
            // source is the target table; a joined table's columns stay empty. A later match
            // overwrites an earlier one.
            if (m_fieldNames[j].compare(fields[i].name, Qt::CaseInsensitive) == 0 && m_origins[j].first == table)
                target.columns[i] = m_origins[j].second;
        }
    }
    if (m_keyFields.isEmpty())
        throw DatasetError(
            QStringLiteral("Nenhum campo chave definido para gravar as alterações na tabela %1.").arg(table));
    for (const QString &key : m_keyFields) {
        int found = -1;
        // A key must be a field that has a column of the table; if several fields share the key's
        // name, the last one wins.
        for (size_t i = 0; i < fields.size(); ++i)
            if (fields[i].name.compare(key, Qt::CaseInsensitive) == 0 && !target.columns[i].isEmpty())
                found = static_cast<int>(i);
        if (found < 0)
            throw DatasetError(QStringLiteral("O campo chave %1 não é uma coluna da tabela %2.").arg(key, table));
        target.keys.push_back(found);
    }
    return target;
}

namespace {

// Rows are found by their keys' values; a null key is written as IS NULL, since "= NULL" matches
// no row. Parameters are named OLD_k by key position, so they never clash with the NEW_i
// parameters.
void addKeyCondition(Statement &s, const std::vector<int> &keys, const std::vector<QString> &columns,
                     const std::vector<QVariant> &values)
{
    QStringList conditions;
    for (size_t k = 0; k < keys.size(); ++k) {
        const QString column = quoted(columns[keys[k]]);
        const QVariant &value = values[keys[k]];
        if (!value.isValid()) {
            conditions << column + QStringLiteral(" IS NULL");
            continue;
        }
        const QString param = QStringLiteral("OLD_%1").arg(k);
        conditions << column + QStringLiteral(" = :") + param;
        s.addParam(param, value);
    }
    s.sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
}

// The statement that writes one changed row; empty when nothing of the table changed.
Statement statementFor(const QString &table, const std::vector<FieldDef> &fields, const std::vector<QString> &columns,
                       const std::vector<int> &keys, const DataRow &row)
{
    Statement s;
    switch (row.state) {
    case RowState::Modified: {
        QStringList sets;
        for (size_t i = 0; i < fields.size(); ++i) {
            // Only table columns whose value changed are set. If none changed, the empty statement
            // makes applyUpdates count the row as applied without running anything.
            if (columns[i].isEmpty() || sameValue(row.values[i], row.original[i], fields[i].type))
                continue;
            const QString param = QStringLiteral("NEW_%1").arg(i);
            sets << quoted(columns[i]) + QStringLiteral(" = :") + param;
            s.addParam(param, row.values[i]);
        }
        if (sets.isEmpty())
            return {};
        s.sql = QStringLiteral("UPDATE ") + quoted(table) + QStringLiteral(" SET ") + sets.join(QStringLiteral(", "));
        addKeyCondition(s, keys, columns, row.original);
        break;
    }
    case RowState::Inserted: {
        QStringList names, values;
        for (size_t i = 0; i < fields.size(); ++i) {
            // Null values are left out of the column list entirely.
            if (columns[i].isEmpty() || !row.values[i].isValid())
                continue;
            const QString param = QStringLiteral("NEW_%1").arg(i);
            names << quoted(columns[i]);
            values << u':' + param;
            s.addParam(param, row.values[i]);
        }
        if (names.isEmpty())
            return {};
        s.sql = QStringLiteral("INSERT INTO ") + quoted(table) + QStringLiteral(" (") + names.join(QStringLiteral(", "))
                + QStringLiteral(") VALUES (") + values.join(QStringLiteral(", ")) + u')';
        break;
    }
    case RowState::Deleted:
        s.sql = QStringLiteral("DELETE FROM ") + quoted(table);
        // A deleted row with no original values is found by its current values.
        addKeyCondition(s, keys, columns, row.original.empty() ? row.values : row.original);
        break;
    case RowState::Unchanged:
        break;
    }
    return s;
}

void run(db::Connection &connection, db::Transaction &transaction, const Statement &s, RowState state)
{
    db::Query query(connection, &transaction);
    query.setSql(s.sql);
    for (const auto &[name, value] : s.params)
        query.setParam(name, value);
    // When execute returns 0 for an update or delete, the key matched no row; raising a DbError
    // makes it count as an error like any other. An insert is never checked this way.
    if (query.execute() == 0 && state != RowState::Inserted)
        throw db::DbError(QStringLiteral("Record not found or changed by another user"), {}, 0, s.sql);
}

}

DataSetProvider::ApplyResult DataSetProvider::applyUpdates(const std::vector<FieldDef> &fields,
                                                           const std::vector<const DataRow *> &rows, int maxErrors,
                                                           const ErrorHandler &onError)
{
    ApplyResult result;
    // One flag per given row, all false until that row's statement succeeds.
    result.applied.assign(rows.size(), false);
    if (rows.empty())
        return result;
    const Target t = target(fields);
    // target runs before the connection is touched, so a missing table or key field leaves
    // applyUpdates as a DatasetError before any transaction starts.
    m_connection.ensureOpen();
    db::Transaction *transaction = m_connection.activeTransaction();
    std::unique_ptr<db::Transaction> own;
    // Using the active transaction leaves its commit or rollback to its owner; otherwise own holds
    // a new one for the length of this call.
    if (!transaction) {
        own = std::make_unique<db::Transaction>(m_connection);
        transaction = own.get();
    }
    bool overLimit = false;
    for (size_t i = 0; i < rows.size() && !overLimit; ++i) {
        // Only a DbError is counted against a row; any other exception leaves applyUpdates at
        // once.
        try {
            const Statement s = statementFor(t.table, fields, t.columns, t.keys, *rows[i]);
            if (!s.sql.isEmpty())
                run(m_connection, *transaction, s, rows[i]->state);
            result.applied[i] = true;
        } catch (const db::DbError &e) {
            ++result.errorCount;
            if (onError)
                onError(i, e);
            // With maxErrors 2 the third error stops the loop, with 0 the first one does, and with
            // -1 none ever does.
            overLimit = maxErrors >= 0 && result.errorCount > maxErrors;
        }
    }
    // Past the limit, or after any failure in the caller's transaction, no row counts as applied.
    if (overLimit || (!own && result.errorCount > 0))
        result.applied.assign(rows.size(), false);
    if (own) {
        if (overLimit) {
            own->rollback();
        } else {
            // Errors under the limit still commit, keeping the rows that succeeded; the failed
            // rows stay false in applied.
            own->commit();
            result.committed = true;
        }
    }
    return result;
}
