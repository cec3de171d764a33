#include "db/DbError.h"

#include <ibase.h>

namespace db {

DbError::DbError(const QString &text, std::vector<std::intptr_t> status, int sqlCode, const QString &statement)
    : AppError(text)
    , m_status(std::move(status))
    , m_sqlCode(sqlCode)
    , m_statement(statement)
{
}

std::vector<std::intptr_t> DbError::codes() const
{
    std::vector<std::intptr_t> result;
    for (size_t i = 0; i + 1 < m_status.size() && m_status[i] != isc_arg_end;) {
        const std::intptr_t kind = m_status[i];
        if (kind == isc_arg_gds)
            result.push_back(m_status[i + 1]);
        i += kind == isc_arg_cstring ? 3 : 2;
    }
    return result;
}

bool DbError::hasCode(std::intptr_t code) const
{
    for (std::intptr_t c : codes())
        if (c == code)
            return true;
    return false;
}

}
