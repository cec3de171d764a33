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
    explicit Transaction(Connection &connection);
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
    Firebird::ITransaction *m_handle = nullptr;
};

}
