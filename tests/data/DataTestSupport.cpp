/*
 * Resets CADCLI of the database at the path to one row holding the given state.
 */
#include "data/DataTestSupport.h"

void setClientState(const QString &path, const QString &state)
{
    runSql(path,
           {QStringLiteral("DELETE FROM CADCLI"),
            QStringLiteral("INSERT INTO CADCLI (EST, MEXER, CLNT1) VALUES ('%1', 2019, 'Prefeitura')").arg(state)});
}
