#pragma once

#include <cstdint>
#include <vector>

#include "platform/AppError.h"

namespace db {

// A database error as the server gave it: the message lines of the status
// vector, without the dashes, joined by line feeds ("Table unknown\nNAO_EXISTE"),
// with the status codes, the SQLCODE and the statement that failed.
class DbError : public AppError
{
public:
    DbError(const QString &text, std::vector<std::intptr_t> status, int sqlCode, const QString &statement = {});

    // Status vector as the client returned it (isc_arg_gds, code, ... isc_arg_end).
    const std::vector<std::intptr_t> &status() const { return m_status; }
    // The error codes in order, without the arguments.
    std::vector<std::intptr_t> codes() const;
    bool hasCode(std::intptr_t code) const;
    int sqlCode() const { return m_sqlCode; }
    // Whether the connection to the server is gone: the network failed, or the
    // server went down or shut the attachment. Judged by the status codes, and
    // by the text for an error that carries none.
    bool connectionLost() const;
    // The same judged on a message text alone, for code that has only the text.
    static bool connectionLostText(const QString &text);
    // The client's error for a connection found lost before the server was asked.
    static DbError lostConnection(const QString &statement = {});
    const QString &statement() const { return m_statement; }

private:
    std::vector<std::intptr_t> m_status;
    int m_sqlCode;
    QString m_statement;
};

}
