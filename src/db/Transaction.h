#pragma once

#include "db/FbPtr.h"

namespace Firebird {
class ITransaction;
}

namespace db {

class Connection;

// A read-committed, record-version, waiting transaction on one connection,
// one that writes unless made read-only. Rolled back on destruction unless
// committed.
class Transaction
{
public:
    // Work: a unit of work of its owner (the connection's shared transaction,
    // a save). Statement: the one a statement makes for itself when there is no
    // other; its work is done or committed when the statement is (see Query).
    enum class Scope { Work, Statement };
    enum class Access { ReadWrite, ReadOnly };

    explicit Transaction(Connection &connection, Scope scope = Scope::Work, Access access = Access::ReadWrite);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void commit();
    void rollback();
    bool active() const { return static_cast<bool>(m_handle); }

    Connection &connection() const { return m_connection; }
    Firebird::ITransaction *handle() const { return m_handle.get(); }

private:
    Connection &m_connection;
    Scope m_scope;
    FbPtr<Firebird::ITransaction> m_handle;
};

}
