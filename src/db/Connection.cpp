#include "db/Connection.h"

#include "db/FirebirdApi.h"
#include "db/FirebirdRoot.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "platform/WindowsPath.h"

namespace db {

namespace {
constexpr const char *kUser = "VEXAMERU8";
constexpr const char *kPassword = "tovu";
constexpr const char *kCharset = "WIN1252";
constexpr int kDialect = 3;

struct LiveConnections
{
    std::mutex lock;
    std::set<Connection *> connections;
};

// Never destroyed: cancelAll() may come from another thread while the process runs its static destructors.
LiveConnections &live()
{
    static LiveConnections &all = *new LiveConnections;
    return all;
}
}

Connection::Connection()
{
    LiveConnections &all = live();
    const std::lock_guard<std::mutex> lock(all.lock);
    all.connections.insert(this);
}

Connection::~Connection()
{
    {
        LiveConnections &all = live();
        const std::lock_guard<std::mutex> lock(all.lock);
        all.connections.erase(this);
    }
    try {
        close();
    } catch (...) {
        // A destructor cannot report; the attachment is dropped either way.
    }
}

QString Connection::param(const QString &name) const
{
    const auto found = m_params.find(name);
    return found == m_params.end() ? QString() : found->second;
}

bool Connection::isServerDatabase(const QString &database)
{
    // "SRV:C:\..." and "SRV:/srv/..." go to a server, and so does "SRV/3051:..."
    // on the port named; a one-letter prefix is a drive.
    const qsizetype colon = database.indexOf(u':');
    if (colon < 2)
        return false;
    const QStringView host = QStringView(database).left(colon);
    const qsizetype slash = host.indexOf(u'/');
    if (slash < 0)
        return !host.contains(u'\\');
    bool isPort = false;
    return slash > 0 && host.mid(slash + 1).toUShort(&isPort) > 0 && isPort && !host.left(slash).contains(u'\\');
}

QString Connection::clientPath(const QString &database)
{
    return isServerDatabase(database) ? database : WindowsPath::toLocal(database);
}

void Connection::open()
{
    if (m_lost) {
        // Work under way on the dead attachment (its error has been raised) is
        // its owner's to end; until then nothing takes the attachment's place.
        if (m_activeWork > 0)
            throw DbError::lostConnection();
        close();
    }
    if (m_attachment)
        return;
    // Without the private root the engine would open the file in its default
    // mode, which keeps every other process out of it.
    FirebirdRoot::require();
    if (m_beforeConnect)
        m_beforeConnect(*this);

    const QByteArray path = clientPath(m_database).toUtf8();
    ThrowingStatus status;
    try {
        FbPtr<Firebird::IXpbBuilder> dpb(
            FirebirdApi::util()->getXpbBuilder(&status, Firebird::IXpbBuilder::DPB, nullptr, 0));
        dpb->insertString(&status, isc_dpb_user_name, kUser);
        dpb->insertString(&status, isc_dpb_password, kPassword);
        dpb->insertString(&status, isc_dpb_lc_ctype, kCharset);
        dpb->insertInt(&status, isc_dpb_sql_dialect, kDialect);
        dpb->insertTag(&status, isc_dpb_utf8_filename);
        setAttachment(FirebirdApi::master()->getDispatcher()->attachDatabase(
            &status, path.constData(), dpb->getBufferLength(&status), dpb->getBuffer(&status)));
    } catch (const Firebird::FbException &e) {
        throw FirebirdApi::toError(e);
    }
}

void Connection::setAttachment(Firebird::IAttachment *attachment)
{
    const std::lock_guard<std::mutex> lock(m_replacing);
    m_attachment.reset(attachment);
}

void Connection::close()
{
    if (!m_attachment)
        return;
    for (Query *query : m_queries)
        query->release(m_lost);
    m_transaction.reset();
    FbPtr<Firebird::IAttachment> attachment;
    {
        const std::lock_guard<std::mutex> lock(m_replacing);
        attachment = std::move(m_attachment);
    }
    m_lost = false;
    ThrowingStatus status;
    try {
        // A successful detach also releases the interface, as commit and rollback do.
        attachment->detach(&status);
        attachment.ended();
    } catch (const Firebird::FbException &) {
        // A broken connection cannot be detached cleanly; it is dropped all the same, by its owner.
    }
}

void Connection::cancelOperation()
{
    const std::lock_guard<std::mutex> lock(m_replacing);
    if (!m_attachment)
        return;
    ThrowingStatus status;
    try {
        m_attachment->cancelOperation(&status, fb_cancel_raise);
    } catch (const Firebird::FbException &) {
        // Nothing was running, or the attachment is going: nothing to stop.
    }
}

void Connection::cancelAll()
{
    LiveConnections &all = live();
    const std::lock_guard<std::mutex> lock(all.lock);
    for (Connection *connection : all.connections)
        connection->cancelOperation();
}

DbError Connection::error(const Firebird::FbException &e, const QString &statement)
{
    DbError converted = FirebirdApi::toError(e, statement);
    if (converted.connectionLost())
        m_lost = true;
    return converted;
}

Firebird::ITransaction *Connection::startOnAttachment(const unsigned char *tpb, unsigned length,
                                                      Transaction::Scope scope)
{
    ThrowingStatus status;
    try {
        Firebird::ITransaction *transaction = m_attachment->startTransaction(&status, length, tpb);
        if (scope == Transaction::Scope::Work)
            ++m_activeWork;
        return transaction;
    } catch (const Firebird::FbException &e) {
        throw error(e);
    }
}

Firebird::ITransaction *Connection::beginTransaction(const unsigned char *tpb, unsigned length,
                                                     Transaction::Scope scope)
{
    ensureOpen();
    try {
        return startOnAttachment(tpb, length, scope);
    } catch (const DbError &e) {
        if (!e.connectionLost() || m_activeWork > 0)
            throw;
    }
    open();
    return startOnAttachment(tpb, length, scope);
}

void Connection::transactionEnded(Transaction::Scope scope)
{
    if (scope == Transaction::Scope::Work)
        --m_activeWork;
}

bool Connection::inTransaction() const
{
    return !m_lost && m_transaction && m_transaction->active();
}

void Connection::startTransaction()
{
    ensureOpen();
    m_transaction = std::make_unique<Transaction>(*this);
}

void Connection::commit()
{
    if (m_transaction)
        m_transaction->commit();
    m_transaction.reset();
}

void Connection::rollback()
{
    if (m_transaction)
        m_transaction->rollback();
    m_transaction.reset();
}

Transaction *Connection::activeTransaction() const
{
    return inTransaction() ? m_transaction.get() : nullptr;
}

}
