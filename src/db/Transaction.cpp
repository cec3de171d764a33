#include "db/Transaction.h"

#include "db/Connection.h"
#include "db/FirebirdApi.h"

namespace db {

Transaction::Transaction(Connection &connection)
    : m_connection(connection)
{
    connection.ensureOpen();
    static const unsigned char tpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed,
                                        isc_tpb_rec_version, isc_tpb_wait};
    ThrowingStatus status;
    try {
        m_handle = connection.attachment()->startTransaction(&status, sizeof tpb, tpb);
    } catch (const Firebird::FbException &e) {
        throw FirebirdApi::toError(e);
    }
}

Transaction::~Transaction()
{
    try {
        rollback();
    } catch (...) {
    }
}

void Transaction::commit()
{
    if (!m_handle)
        return;
    ThrowingStatus status;
    try {
        m_handle->commit(&status);
        m_handle = nullptr;
    } catch (const Firebird::FbException &e) {
        throw FirebirdApi::toError(e);
    }
}

void Transaction::rollback()
{
    if (!m_handle)
        return;
    ThrowingStatus status;
    try {
        m_handle->rollback(&status);
        m_handle = nullptr;
    } catch (const Firebird::FbException &e) {
        m_handle->release();
        m_handle = nullptr;
        throw FirebirdApi::toError(e);
    }
}

}
