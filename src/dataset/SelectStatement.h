#pragma once

#include <QString>

// What the provider needs to know of a SELECT text.
class SelectStatement
{
public:
    // The first table of the statement: the name after its first FROM outside
    // parentheses, quotes and comments ("RECDIS" in "SELECT ... (select ... from
    // RECEIT ...) FROM RECDIS R INNER JOIN ..."). An unquoted name comes back
    // upper-cased, a quoted one as written; empty when there is none.
    static QString firstTable(const QString &sql);
};
