/*
 * Runs one SQL statement through the Firebird OO API. prepare() turns named parameters into
 * positional ones, prepares the statement once per SQL text and builds column descriptions from
 * the output metadata. Each open() or execute() starts with startRun(), which chooses the
 * transaction and prepares on demand. It then builds an InputMessage that retypes each parameter
 * to its QVariant's type and fills a message buffer, and ends in finishRun(), which commits or
 * rolls back only a transaction the query created itself. Rows land in the output buffer of
 * Prepared, and readRow() turns each column into a QVariant, reading blobs through separate calls.
 */
#include "db/Query.h"

#include <cstring>

#include <QDateTime>

#include "db/Connection.h"
#include "db/FbPtr.h"
#include "db/FirebirdApi.h"
#include "db/SqlParameters.h"
#include "db/Transaction.h"
#include "platform/Win1252.h"

namespace db {

namespace {

// Character-set ids of the engine: parameters sent as text are declared in kWin1252, and a blob in
// kOctets counts as binary even with sub-type 1.
constexpr unsigned kWin1252 = 53;
constexpr unsigned kOctets = 1;
// ISC_DATE counts days from this epoch, so 1858-11-18 is 1 and 1858-11-16 is -1.
const QDate kFirebirdEpoch(1858, 11, 17);

ISC_DATE toIscDate(const QDate &date)
{
    return static_cast<ISC_DATE>(kFirebirdEpoch.daysTo(date));
}

ISC_TIME toIscTime(const QTime &time)
{
    // ISC_TIME counts ten-thousandths of a second: 01:00:00 is 3,600,000 ms, sent as 36,000,000.
    return static_cast<ISC_TIME>(time.msecsSinceStartOfDay()) * 10;
}

QDate fromIscDate(ISC_DATE date)
{
    return kFirebirdEpoch.addDays(date);
}

QTime fromIscTime(ISC_TIME time)
{
    // Dividing by 10 drops the sub-millisecond digit: 36,000,005 reads back as 01:00:00.000.
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(time / 10));
}

double powerOfTen(int exponent)
{
    // Exact for the small exponents a column scale gives; an exponent of 0 or less yields 1.
    double value = 1;
    for (int i = 0; i < exponent; ++i)
        value *= 10;
    return value;
}

// Integers with a negative scale (fixed-point columns) map to Double, a blob is text only with
// sub-type 1 outside the octets set, and an unknown type falls back to Text.
ColumnType columnTypeOf(unsigned sqlType, int scale, int subType, unsigned charSet)
{
    switch (sqlType) {
    case SQL_TEXT:
    case SQL_VARYING:
        return ColumnType::Text;
    case SQL_SHORT:
    case SQL_LONG:
        return scale < 0 ? ColumnType::Double : ColumnType::Integer;
    case SQL_INT64:
        return scale < 0 ? ColumnType::Double : ColumnType::BigInt;
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return ColumnType::Double;
    case SQL_TYPE_DATE:
        return ColumnType::Date;
    case SQL_TYPE_TIME:
        return ColumnType::Time;
    case SQL_TIMESTAMP:
        return ColumnType::Timestamp;
    case SQL_BOOLEAN:
        return ColumnType::Boolean;
    case SQL_BLOB:
        return subType == 1 && charSet != kOctets ? ColumnType::TextBlob : ColumnType::BinaryBlob;
    default:
        return ColumnType::Text;
    }
}

// The server type our value is sent as, and its width; type 0 sends it as text.
struct Coercion
{
    unsigned type = 0;
    unsigned length = 0;
};

// Only dates, times, integers, floating numbers and bool get a binary coercion. Short widens to
// SQL_LONG, and UInt and ULongLong share the signed widths. Every other type id returns type 0, so
// strings and anything else go as text.
Coercion coercionFor(int typeId)
{
    switch (typeId) {
    case QMetaType::QDate:
        return {SQL_TYPE_DATE, sizeof(ISC_DATE)};
    case QMetaType::QTime:
        return {SQL_TYPE_TIME, sizeof(ISC_TIME)};
    case QMetaType::QDateTime:
        return {SQL_TIMESTAMP, sizeof(ISC_TIMESTAMP)};
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
        return {SQL_LONG, sizeof(ISC_LONG)};
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return {SQL_INT64, sizeof(ISC_INT64)};
    case QMetaType::Double:
    case QMetaType::Float:
        return {SQL_DOUBLE, sizeof(double)};
    case QMetaType::Bool:
        return {SQL_BOOLEAN, 1};
    default:
        return {};
    }
}

template <typename T>
T readAs(const unsigned char *data)
{
    T value;
    std::memcpy(&value, data, sizeof value);
    return value;
}

template <typename T>
void writeAs(unsigned char *data, T value)
{
    std::memcpy(data, &value, sizeof value);
}

// An integer column, or a fixed-point number when the column has a scale.
template <typename T>
QVariant scaledValue(const unsigned char *data, int scale)
{
    // Scale -2 with raw 12345 gives 12345 / 100 = 123.45; a scale of 0 or more returns the raw
    // integer, as qlonglong only for 64-bit storage.
    const auto raw = readAs<T>(data);
    if (scale < 0)
        return static_cast<double>(raw) / powerOfTen(-scale);
    if constexpr (sizeof(T) > sizeof(int))
        return qlonglong(raw);
    else
        return int(raw);
}

// The value of a non-blob column of an output row. The caller's status
// serves: this runs for every column of every row.
QVariant scalarValue(ThrowingStatus &status, Firebird::IMessageMetadata *meta, unsigned index,
                     const unsigned char *data)
{
    // Masking the low bit drops the nullable flag the API adds to type codes, so SQL_TEXT + 1
    // matches SQL_TEXT.
    switch (meta->getType(&status, index) & ~1u) {
    case SQL_TEXT:
        // CHAR data fills its whole declared length, so trailing pad spaces stay in the string.
        return Win1252::decode(
            QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(meta->getLength(&status, index))));
    case SQL_VARYING:
        // VARCHAR data is a two-byte length followed by that many bytes.
        return Win1252::decode(
            QByteArray(reinterpret_cast<const char *>(data + sizeof(ISC_USHORT)), readAs<ISC_USHORT>(data)));
    case SQL_SHORT:
        return scaledValue<short>(data, meta->getScale(&status, index));
    case SQL_LONG:
        return scaledValue<ISC_LONG>(data, meta->getScale(&status, index));
    case SQL_INT64:
        return scaledValue<ISC_INT64>(data, meta->getScale(&status, index));
    case SQL_FLOAT:
        return static_cast<double>(readAs<float>(data));
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return readAs<double>(data);
    case SQL_TYPE_DATE:
        return fromIscDate(readAs<ISC_DATE>(data));
    case SQL_TYPE_TIME:
        return fromIscTime(readAs<ISC_TIME>(data));
    case SQL_TIMESTAMP: {
        const auto ts = readAs<ISC_TIMESTAMP>(data);
        return QDateTime(fromIscDate(ts.timestamp_date), fromIscTime(ts.timestamp_time));
    }
    case SQL_BOOLEAN:
        // A boolean is one byte; any non-zero byte reads as true.
        return *data != 0;
    default:
        return QVariant();
    }
}

}

// What preparing one SQL text yields, kept across runs until the text or the connection changes.
// Every fetch and execute reuses outputBuffer. parameterNames gives the name behind each
// positional marker, in the order boundValues binds them.
struct Query::Prepared
{
    FbPtr<Firebird::IStatement> statement;
    FbPtr<Firebird::IMessageMetadata> outputMeta;
    std::vector<unsigned char> outputBuffer;
    QStringList parameterNames;
    unsigned type = 0;
};

// Input values, converted to the types of our values; the server casts them to its own.
class InputMessage
{
public:
    // Reads the declared input metadata, retypes it and fills the buffer. Blob values are written
    // to the server here, in the given transaction, before the statement runs, so the caller
    // passes the transaction the statement will use.
    InputMessage(Firebird::IStatement *statement, Firebird::IAttachment *attachment,
                 Firebird::ITransaction *transaction, const QStringList &names,
                 const std::map<QString, QVariant> &values, const QString &sql)
    {
        ThrowingStatus status;
        FbPtr<Firebird::IMessageMetadata> declared(statement->getInputMetadata(&status));
        const unsigned count = declared->getCount(&status);
        // A statement without parameters keeps the declared metadata and an empty buffer, for
        // which buffer() gives nullptr.
        if (count == 0) {
            m_meta = std::move(declared);
            return;
        }
        const std::vector<QVariant> bound = boundValues(names, values);
        // coercedMetadata fills texts and writeParameter reads them; the buffer is sized only
        // after retyping, because retyping changes the lengths.
        std::vector<QByteArray> texts(count);
        m_meta = coercedMetadata(declared.get(), bound, texts);
        m_buffer.assign(m_meta->getMessageLength(&status), 0);
        for (unsigned i = 0; i < count; ++i)
            writeParameter(i, bound[i], texts[i], attachment, transaction, sql);
    }

    Firebird::IMessageMetadata *meta() const { return m_meta.get(); }
    void *buffer() { return m_buffer.empty() ? nullptr : m_buffer.data(); }

private:
    // The values in the order of the statement's parameters.
    static std::vector<QVariant> boundValues(const QStringList &names, const std::map<QString, QVariant> &values)
    {
        std::vector<QVariant> bound;
        // A missing name throws before anything is sent; a name that recurs in the statement is
        // looked up at each occurrence and binds the same value.
        for (const QString &name : names) {
            const auto found = values.find(name);
            if (found == values.end())
                throw AppError(QStringLiteral("No value for parameter '%1'").arg(name));
            bound.push_back(found->second);
        }
        return bound;
    }

    // The declared metadata with each parameter retyped to its value's type;
    // values sent as text are encoded into texts on the way.
    static FbPtr<Firebird::IMessageMetadata> coercedMetadata(Firebird::IMessageMetadata *declared,
                                                             const std::vector<QVariant> &bound,
                                                             std::vector<QByteArray> &texts)
    {
        ThrowingStatus status;
        FbPtr<Firebird::IMetadataBuilder> builder(declared->getBuilder(&status));
        for (unsigned i = 0; i < bound.size(); ++i) {
            const QVariant &v = bound[i];
            const unsigned declaredType = declared->getType(&status, i) & ~1u;
            // Nulls and blob parameters keep their declared type: a null writes only its null
            // flag, and a blob is sent as a blob id.
            if (v.isNull() || declaredType == SQL_BLOB)
                continue;
            if (const Coercion c = coercionFor(v.typeId()); c.type != 0) {
                // Adding 1 marks the retyped parameter nullable, as the odd type codes of the API
                // do; scale 0 because the value goes unscaled and the server casts it.
                builder->setType(&status, i, c.type + 1);
                builder->setLength(&status, i, c.length);
                builder->setScale(&status, i, 0);
                continue;
            }
            texts[i] = Win1252::encode(v.toString());
            builder->setType(&status, i, SQL_VARYING + 1);
            builder->setCharSet(&status, i, kWin1252);
            // An empty string still declares width 1, while the length written into the buffer
            // stays 0.
            builder->setLength(&status, i, static_cast<unsigned>(std::max<qsizetype>(1, texts[i].size())));
        }
        return FbPtr<Firebird::IMessageMetadata>(builder->getMetadata(&status));
    }

    void writeParameter(unsigned i, const QVariant &v, const QByteArray &text, Firebird::IAttachment *attachment,
                        Firebird::ITransaction *transaction, const QString &sql)
    {
        ThrowingStatus status;
        // Offsets come from the retyped metadata, which the buffer was sized from.
        unsigned char *data = m_buffer.data() + m_meta->getOffset(&status, i);
        auto *nullFlag = reinterpret_cast<short *>(m_buffer.data() + m_meta->getNullOffset(&status, i));
        *nullFlag = v.isNull() ? -1 : 0;
        if (v.isNull())
            return;
        const unsigned type = m_meta->getType(&status, i) & ~1u;
        if (type == SQL_BLOB)
            writeAs(data, writeBlob(attachment, transaction, v));
        else
            writeScalar(data, type, v, text, sql);
    }

    static void writeScalar(unsigned char *data, unsigned type, const QVariant &v, const QByteArray &text,
                            const QString &sql)
    {
        switch (type) {
        case SQL_TYPE_DATE:
            writeAs(data, toIscDate(v.toDate()));
            break;
        case SQL_TYPE_TIME:
            writeAs(data, toIscTime(v.toTime()));
            break;
        case SQL_TIMESTAMP: {
            const QDateTime dt = v.toDateTime();
            writeAs(data, ISC_TIMESTAMP{toIscDate(dt.date()), toIscTime(dt.time())});
            break;
        }
        case SQL_LONG:
            writeAs(data, static_cast<ISC_LONG>(v.toInt()));
            break;
        case SQL_INT64:
            writeAs(data, static_cast<ISC_INT64>(v.toLongLong()));
            break;
        case SQL_DOUBLE:
            writeAs(data, v.toDouble());
            break;
        case SQL_BOOLEAN:
            *data = v.toBool() ? 1 : 0;
            break;
        case SQL_VARYING:
            // A VARCHAR slot is the two-byte length and then the bytes; the declared width equals
            // the text's size, so the bytes fit.
            writeAs(data, static_cast<ISC_USHORT>(text.size()));
            std::memcpy(data + sizeof(ISC_USHORT), text.constData(), static_cast<size_t>(text.size()));
            break;
        default:
            throw AppError(QStringLiteral("Tipo de parâmetro não suportado em: %1").arg(sql));
        }
    }

    static ISC_QUAD writeBlob(Firebird::IAttachment *attachment, Firebird::ITransaction *transaction, const QVariant &v)
    {
        // A QByteArray value goes as raw bytes, anything else as Windows-1252 text.
        const QByteArray bytes = v.typeId() == QMetaType::QByteArray ? v.toByteArray() : Win1252::encode(v.toString());
        ThrowingStatus status;
        ISC_QUAD id{};
        FbPtr<Firebird::IBlob> blob(attachment->createBlob(&status, transaction, &id, 0, nullptr));
        // Written in segments of at most 32768 bytes: 70000 bytes go as 32768, 32768 and 4464.
        for (qsizetype at = 0; at < bytes.size(); at += 32768) {
            const auto chunk = static_cast<unsigned>(std::min<qsizetype>(32768, bytes.size() - at));
            blob->putSegment(&status, chunk, bytes.constData() + at);
        }
        // Closed before its id is returned for binding to the parameter.
        blob->close(&status);
        blob.ended();
        return id;
    }

    // A member, so that a throw in the constructor gives it back as well.
    FbPtr<Firebird::IMessageMetadata> m_meta;
    std::vector<unsigned char> m_buffer;
};

// Registers with the connection so that it can call release() before it closes; the destructor and
// setConnection undo this.
Query::Query(Connection &connection, Transaction *transaction)
    : m_connection(&connection)
    , m_transaction(transaction)
{
    m_connection->addQuery(this);
}

Query::~Query()
{
    release();
    m_connection->removeQuery(this);
}

void Query::release(bool cut)
{
    // Cut matters only when a cursor was open; without one, next() simply returns false.
    m_cut = cut && m_cursor;
    try {
        close();
    } catch (...) {
        // Going away: its own transaction is dropped, whatever the server answered.
        m_ownTransaction.reset();
    }
    // The prepared statement goes even when close() failed.
    m_prepared.reset();
}

void Query::setConnection(Connection &connection)
{
    if (&connection == m_connection)
        return;
    // Released while still registered with the old connection, whose attachment prepared the
    // statement.
    release();
    m_connection->removeQuery(this);
    m_connection = &connection;
    m_connection->addQuery(this);
}

void Query::setSql(const QString &sql)
{
    // The same text keeps the prepared statement, the columns and the current row.
    if (sql == m_sql)
        return;
    close();
    m_sql = sql;
    m_prepared.reset();
    m_columns.clear();
    m_row.clear();
}

void Query::setParam(const QString &name, const QVariant &value)
{
    // Names are stored upper-case, so setParam("dataini", v) and setParam("DATAINI", v) set the
    // same entry.
    m_params[name.toUpper()] = value;
}

int Query::columnIndex(const QString &name) const
{
    // Linear search; the first column whose name matches in any letter case wins.
    for (size_t i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

QVariant Query::value(const QString &name) const
{
    const int index = columnIndex(name);
    if (index < 0)
        throw AppError(QStringLiteral("Field '%1' not found").arg(name));
    return m_row.at(static_cast<size_t>(index));
}

void Query::startRun()
{
    // Ends any previous run first, committing its own transaction, before a new transaction is
    // chosen.
    close();
    m_cut = false;
    m_connection->ensureOpen();
    // An own transaction is made only when neither an explicit nor an active shared one exists,
    // the same order that handleOf follows.
    if (!m_transaction && !m_connection->activeTransaction())
        m_ownTransaction = std::make_unique<Transaction>(*m_connection, Transaction::Scope::Statement);
    // Prepared once per SQL text; later runs reuse it with new parameter values.
    if (!m_prepared)
        prepare();
}

void Query::finishRun(bool success)
{
    if (!m_ownTransaction)
        return;
    // Moved out first, so the query holds no transaction afterwards even when commit or rollback
    // throws.
    auto own = std::move(m_ownTransaction);
    if (success)
        own->commit();
    else
        own->rollback();
}

// Precedence: the explicit transaction, then the connection's active shared one, then the own one,
// which exists only after startRun found neither of the others.
static Firebird::ITransaction *handleOf(Transaction *explicitOne, Connection &connection, Transaction *own)
{
    if (explicitOne)
        return explicitOne->handle();
    if (Transaction *shared = connection.activeTransaction())
        return shared->handle();
    return own->handle();
}

void Query::prepare()
{
    // Named parameters become positional markers; the names are kept so that values can be bound
    // in order later.
    const SqlParameters parsed = SqlParameters::parse(m_sql);
    auto prepared = std::make_unique<Prepared>();
    prepared->parameterNames = parsed.names;
    ThrowingStatus status;
    try {
        const QByteArray text = Win1252::encode(parsed.positionalSql);
        // Prepared in the run's transaction, with the metadata prefetched because it is read right
        // after.
        prepared->statement.reset(m_connection->attachment()->prepare(
            &status, handleOf(m_transaction, *m_connection, m_ownTransaction.get()), 0, text.constData(), 3,
            Firebird::IStatement::PREPARE_PREFETCH_METADATA));
        prepared->type = prepared->statement->getType(&status);
        prepared->outputMeta.reset(prepared->statement->getOutputMetadata(&status));
        Firebird::IMessageMetadata *meta = prepared->outputMeta.get();
        const unsigned count = meta->getCount(&status);
        // One output buffer, sized by the message length, serves every fetch and execute.
        prepared->outputBuffer.assign(meta->getMessageLength(&status), 0);
        m_columns.clear();
        for (unsigned i = 0; i < count; ++i) {
            Column c;
            c.name = Win1252::decode(meta->getAlias(&status, i));
            c.relation = Win1252::decode(meta->getRelation(&status, i));
            c.field = Win1252::decode(meta->getField(&status, i));
            c.scale = meta->getScale(&status, i);
            const unsigned sqlType = meta->getType(&status, i) & ~1u;
            c.type = columnTypeOf(sqlType, c.scale, meta->getSubType(&status, i), meta->getCharSet(&status, i));
            // The size is the declared byte length for Text columns only, and 0 for all others.
            c.size = c.type == ColumnType::Text ? static_cast<int>(meta->getLength(&status, i)) : 0;
            c.nullable = meta->isNullable(&status, i);
            m_columns.push_back(c);
        }
    } catch (const Firebird::FbException &e) {
        // A server error becomes the connection's error, carrying the SQL text.
        throw m_connection->error(e, m_sql);
    }
    // Assigned only after success, so a failed prepare leaves the query unprepared and the next
    // run prepares again.
    m_prepared = std::move(prepared);
    m_row.assign(m_columns.size(), QVariant());
}

void Query::open()
{
    startRun();
    ThrowingStatus status;
    try {
        Firebird::ITransaction *tra = handleOf(m_transaction, *m_connection, m_ownTransaction.get());
        // The input message and its buffer live only for the openCursor call.
        InputMessage input(m_prepared->statement.get(), m_connection->attachment(), tra, m_prepared->parameterNames,
                           m_params, m_sql);
        m_cursor.reset(m_prepared->statement->openCursor(&status, tra, input.meta(), input.buffer(),
                                                         m_prepared->outputMeta.get(), 0));
    } catch (const Firebird::FbException &e) {
        // Any failure rolls back an own transaction before the error propagates; an explicit or
        // shared one is left to its owner.
        finishRun(false);
        throw m_connection->error(e, m_sql);
    } catch (...) {
        finishRun(false);
        throw;
    }
}

bool Query::next()
{
    // A cut cursor fails once with a lost connection, then behaves as closed.
    if (m_cut) {
        m_cut = false;
        throw DbError::lostConnection(m_sql);
    }
    if (!m_cursor)
        return false;
    ThrowingStatus status;
    int result = 0;
    try {
        result = m_cursor->fetchNext(&status, m_prepared->outputBuffer.data());
    } catch (const Firebird::FbException &e) {
        // The error is built before close(), so a failing close cannot replace it.
        const DbError error = m_connection->error(e, m_sql);
        try {
            close();
        } catch (...) {
            // The fetch's error is the one to tell.
        }
        throw error;
    }
    // At the end of the data the cursor closes at once and an own transaction commits, so a fetch
    // loop need not call close().
    if (result != Firebird::IStatus::RESULT_OK) {
        close();
        return false;
    }
    readRow();
    return true;
}

void Query::close()
{
    if (m_cursor) {
        // Moved out so that isOpen() is false even if closing throws.
        FbPtr<Firebird::IResultSet> cursor = std::move(m_cursor);
        ThrowingStatus status;
        try {
            cursor->close(&status);
            cursor.ended();
        } catch (const Firebird::FbException &) {
            // A cursor that cannot close cleanly is released all the same, by its owner.
        }
    }
    try {
        // Also reached with no cursor open, for instance from startRun, and then commits any own
        // transaction left from a run.
        finishRun(true);
    } catch (const DbError &e) {
        // A lost connection took the run with it: nothing is left to end.
        if (!e.connectionLost())
            throw;
    }
}

int Query::execute()
{
    startRun();
    ThrowingStatus status;
    int affected = 0;
    try {
        Firebird::ITransaction *tra = handleOf(m_transaction, *m_connection, m_ownTransaction.get());
        InputMessage input(m_prepared->statement.get(), m_connection->attachment(), tra, m_prepared->parameterNames,
                           m_params, m_sql);
        // With output columns, as in an EXECUTE PROCEDURE that returns values, the single output
        // row lands in the buffer and then in m_row.
        const bool hasOutput = !m_columns.empty();
        m_prepared->statement->execute(&status, tra, input.meta(), input.buffer(),
                                       hasOutput ? m_prepared->outputMeta.get() : nullptr,
                                       hasOutput ? m_prepared->outputBuffer.data() : nullptr);
        if (hasOutput)
            readRow();
        affected = static_cast<int>(m_prepared->statement->getAffectedRecords(&status));
    } catch (const Firebird::FbException &e) {
        finishRun(false);
        throw m_connection->error(e, m_sql);
    } catch (...) {
        finishRun(false);
        throw;
    }
    // The commit comes after the try, so a failed commit is not followed by a rollback.
    finishRun(true);
    return affected;
}

void Query::readRow()
{
    ThrowingStatus status;
    Firebird::IMessageMetadata *meta = m_prepared->outputMeta.get();
    const unsigned char *buffer = m_prepared->outputBuffer.data();
    for (size_t i = 0; i < m_columns.size(); ++i) {
        const auto index = static_cast<unsigned>(i);
        // A non-zero null indicator gives a null QVariant whatever the data bytes hold.
        if (readAs<short>(buffer + meta->getNullOffset(&status, index))) {
            m_row[i] = QVariant();
            continue;
        }
        const unsigned char *data = buffer + meta->getOffset(&status, index);
        // A blob column holds only an id in the row; its content is read now, in the run's
        // transaction.
        if ((meta->getType(&status, index) & ~1u) == SQL_BLOB)
            m_row[i] = readBlob(data, m_columns[i].type);
        else
            m_row[i] = scalarValue(status, meta, index, data);
    }
}

QVariant Query::readBlob(const unsigned char *blobId, ColumnType type)
{
    ThrowingStatus status;
    ISC_QUAD id = readAs<ISC_QUAD>(blobId);
    Firebird::ITransaction *tra = handleOf(m_transaction, *m_connection, m_ownTransaction.get());
    QByteArray bytes;
    try {
        FbPtr<Firebird::IBlob> blob(m_connection->attachment()->openBlob(&status, tra, &id, 0, nullptr));
        char chunk[32768];
        for (;;) {
            unsigned length = 0;
            // Each call returns at most the chunk size and reading stops only at RESULT_NO_DATA,
            // so a segment longer than the chunk is appended over several calls.
            const int r = blob->getSegment(&status, sizeof chunk, chunk, &length);
            if (r == Firebird::IStatus::RESULT_NO_DATA)
                break;
            bytes.append(chunk, length);
        }
        blob->close(&status);
        blob.ended();
    } catch (const Firebird::FbException &e) {
        throw m_connection->error(e, m_sql);
    }
    // A text blob is decoded from Windows-1252; a binary blob stays as bytes.
    return type == ColumnType::TextBlob ? QVariant(Win1252::decode(bytes)) : QVariant(bytes);
}

}
