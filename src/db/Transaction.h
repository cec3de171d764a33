#pragma once

namespace Firebird {
class ITransaction;
}

namespace db {

class Connection;

// A read-committed, record-version, waiting write transaction on one
// connection. Rolled back on destruction unless committed.
class Transaction
{
public:
    // Work: a unit of work of its owner (the connection's shared transaction,
    // a save). Statement: the one a statement makes for itself when there is no
    // other; its work is done or committed when the statement is (see Query).
    enum class Scope { Work, Statement };

    explicit Transaction(Connection &connection, Scope scope = Scope::Work);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void commit();
    void rollback();
    bool active() const { return m_handle != nullptr; }

    Connection &connection() const { return m_connection; }
    Firebird::ITransaction *handle() const { return m_handle; }

private:
    Connection &m_connection;
    Scope m_scope;
    Firebird::ITransaction *m_handle = nullptr;
};

}
