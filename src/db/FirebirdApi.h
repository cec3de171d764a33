#pragma once

#include <firebird/Interface.h>

#include <QString>

#include "db/DbError.h"

namespace db {

// Access to the Firebird client's master interface and the conversion of its
// exceptions into DbError; used only inside the database layer.
class FirebirdApi
{
public:
    static Firebird::IMaster *master();
    static Firebird::IUtil *util();

    // The client library answered, its embedded engine is installed and the
    // Firebird root of this process is in place (FirebirdRoot::require).
    static bool librariesAvailable();

    static DbError toError(const Firebird::FbException &e, const QString &statement = {});
    static DbError toError(Firebird::IStatus *status, const QString &statement = {});
};

// A status wrapper that throws on error, freeing its status on scope exit.
class ThrowingStatus
{
public:
    ThrowingStatus();
    ~ThrowingStatus();
    ThrowingStatus(const ThrowingStatus &) = delete;
    ThrowingStatus &operator=(const ThrowingStatus &) = delete;

    Firebird::ThrowStatusWrapper *operator&() { return &m_wrapper; }

private:
    Firebird::IStatus *m_status;
    Firebird::ThrowStatusWrapper m_wrapper;
};

}
