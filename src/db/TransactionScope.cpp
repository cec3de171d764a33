#include "db/TransactionScope.h"

#include "db/Connection.h"

namespace db {

TransactionScope::TransactionScope(Connection &connection)
    : m_connection(connection)
{
    if (m_connection.inTransaction())
        return;
    m_connection.startTransaction();
    m_started = true;
}

TransactionScope::~TransactionScope()
{
    if (!m_started || m_committed)
        return;
    try {
        m_connection.rollback();
    } catch (...) {
        // The transaction's handle is released whatever the server answers: it is ended either way.
    }
}

void TransactionScope::commit()
{
    if (!m_started || m_committed)
        return;
    m_connection.commit();
    m_committed = true;
}

}
