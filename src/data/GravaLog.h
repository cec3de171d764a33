#pragma once

#include <QString>

namespace db {
class Query;
}

// Writes one audit row into LOG through Query (its statement and parameters
// are replaced, and it is left closed): the user of "MERU.INI" [LOGIN]
// Usuario, the server's date and time, the action word of Acao ("I", "A",
// "E", "X", "P", "AN"), Tipo and Codigo, each cut to its column. No
// transaction is started or ended here; errors propagate.
void GravaLog(db::Query &Query, const QString &Acao, const QString &Tipo, const QString &Codigo);
