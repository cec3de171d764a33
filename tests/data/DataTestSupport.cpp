#include "data/DataTestSupport.h"

#include "support/TestDatabase.h"

void runSql(const QString &path, const QStringList &statements)
{
    TestDatabase::execute(path, statements);
}

void setClientState(const QString &path, const QString &state)
{
    runSql(path, {QStringLiteral("DELETE FROM CADCLI"),
                  QStringLiteral("INSERT INTO CADCLI (EST, MEXER, CLNT1) VALUES ('%1', 2019, 'Prefeitura')").arg(state)});
}
