#pragma once

namespace db {

class Connection;

// One unit of work in a connection's shared transaction (the one the saves
// use): the scope starts that transaction when none is active, commits it on
// request, and rolls back what it started when it ends without a commit (a
// throw, a refused row). A transaction that was active before belongs to
// whoever started it: the scope then neither commits nor rolls it back.
//
//     db::TransactionScope work(dm->Conexao);
//     update.execute();              // runs in the shared transaction
//     GravaLog(...);
//     work.commit();                 // a throw before this line rolls back
class TransactionScope
{
public:
    explicit TransactionScope(Connection &connection);
    ~TransactionScope();
    TransactionScope(const TransactionScope &) = delete;
    TransactionScope &operator=(const TransactionScope &) = delete;

    // Commits the transaction this scope started; raises when the commit
    // fails, and the destructor then rolls it back.
    void commit();
    bool started() const { return m_started; }

private:
    Connection &m_connection;
    bool m_started = false;
    bool m_committed = false;
};

}
