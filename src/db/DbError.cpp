/*
 * Builds database errors and reads their status vectors. codes() walks the vector, hasCode()
 * searches what it returns, and connectionLost() checks the table of lost-connection codes before
 * falling back to the message text.
 */
#include "db/DbError.h"

#include <ibase.h>

namespace db {

DbError::DbError(const QString &text, std::vector<std::intptr_t> status, int sqlCode, const QString &statement)
    : AppError(text)
    , m_status(std::move(status))
    , m_sqlCode(sqlCode)
    , m_statement(statement)
{}

std::vector<std::intptr_t> DbError::codes() const
{
    std::vector<std::intptr_t> result;
    // Each entry is a kind followed by its argument, but an isc_arg_cstring carries a length and a
    // pointer and so takes three slots. The walk stops at isc_arg_end or when fewer than two slots
    // remain: {isc_arg_gds, A, isc_arg_string, s, isc_arg_gds, B, isc_arg_end} gives {A, B}.
    for (size_t i = 0; i + 1 < m_status.size() && m_status[i] != isc_arg_end;) {
        const std::intptr_t kind = m_status[i];
        if (kind == isc_arg_gds)
            result.push_back(m_status[i + 1]);
        i += kind == isc_arg_cstring ? 3 : 2;
    }
    return result;
}

namespace {
// The lost-connection errors: code and the text the client gives for it.
struct LostConnection
{
    std::intptr_t code;
    const char *text;
};

const LostConnection kLostConnection[] = {
    {isc_network_error, "UNABLE TO COMPLETE NETWORK REQUEST"},
    {isc_net_read_err, "ERROR READING DATA FROM THE CONNECTION"},
    {isc_net_write_err, "ERROR WRITING DATA TO THE CONNECTION"},
    {isc_lost_db_connection, "CONNECTION LOST TO DATABASE"},
    {isc_att_shutdown, "CONNECTION SHUTDOWN"},
};
}

bool DbError::connectionLost() const
{
    for (const LostConnection &lost : kLostConnection)
        if (hasCode(lost.code))
            return true;
    // An error that carries none of the codes, such as one built from a text alone, is still
    // judged by its message, case-insensitively.
    return connectionLostText(message());
}

bool DbError::connectionLostText(const QString &text)
{
    for (const LostConnection &lost : kLostConnection)
        if (text.contains(QLatin1String(lost.text), Qt::CaseInsensitive))
            return true;
    return false;
}

DbError DbError::lostConnection(const QString &statement)
{
    // Carries a code from kLostConnection, so connectionLost() is true for it.
    return DbError(QStringLiteral("Connection lost to database"), {isc_arg_gds, isc_lost_db_connection, isc_arg_end},
                   -902, statement);
}

bool DbError::hasCode(std::intptr_t code) const
{
    for (std::intptr_t c : codes())
        if (c == code)
            return true;
    return false;
}

}
