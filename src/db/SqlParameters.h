#pragma once

#include <QString>
#include <QStringList>

namespace db {

// A statement with named parameters (":DATAINI") turned into the positional
// form the server takes. Names inside quotes and comments are left alone;
// a name used twice fills two positions.
struct SqlParameters
{
    QString positionalSql;
    QStringList names; // upper-cased, one per position

    static SqlParameters parse(const QString &sql);
};

}
