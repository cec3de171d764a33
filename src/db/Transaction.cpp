#include "db/Transaction.h"

#include "db/Connection.h"
#include "db/FirebirdApi.h"

namespace db {

Transaction::Transaction(Connection &connection, Scope scope, Access access)
    : m_connection(connection)
    , m_scope(scope)
{
    const unsigned char mode = access == Access::ReadOnly ? isc_tpb_read : isc_tpb_write;
    const unsigned char tpb[] = {isc_tpb_version3, mode, isc_tpb_read_committed, isc_tpb_rec_version, isc_tpb_wait};
    m_handle.reset(connection.beginTransaction(tpb, sizeof tpb, scope));
}

Transaction::~Transaction()
{
    try {
        rollback();
    } catch (...) {
        // Work never committed is never kept: the server drops it with the handle.
    }
}

void Transaction::commit()
{
    if (!m_handle)
        return;
    ThrowingStatus status;
    try {
        m_handle->commit(&status);
        m_handle.ended();
        m_connection.transactionEnded(m_scope);
    } catch (const Firebird::FbException &e) {
        throw m_connection.error(e);
    }
}

void Transaction::rollback()
{
    if (!m_handle)
        return;
    ThrowingStatus status;
    try {
        m_handle->rollback(&status);
        m_handle.ended();
        m_connection.transactionEnded(m_scope);
    } catch (const Firebird::FbException &e) {
        m_handle.reset();
        m_connection.transactionEnded(m_scope);
        // The server drops the work of an attachment it lost: that rollback is done.
        if (const DbError error = m_connection.error(e); !error.connectionLost())
            throw error;
    }
}

}
