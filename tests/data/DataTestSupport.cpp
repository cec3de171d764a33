#include "data/DataTestSupport.h"

#include "db/Connection.h"
#include "db/Query.h"

void runSql(const QString &path, const QStringList &statements)
{
    db::Connection connection;
    connection.setDatabase(path);
    db::Query query(connection);
    for (const QString &sql : statements) {
        query.setSql(sql);
        query.execute();
    }
}

void setClientState(const QString &path, const QString &state)
{
    runSql(path, {QStringLiteral("DELETE FROM CADCLI"),
                  QStringLiteral("INSERT INTO CADCLI (EST, MEXER, CLNT1) VALUES ('%1', 2019, 'Prefeitura')").arg(state)});
}
