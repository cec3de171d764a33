/*
 * Writes one audit row into LOG. The server's date and time are first read on the caller's
 * connection through a separate query, and the user name comes from the configuration file. Only
 * then is the caller's query cleared and turned into the INSERT. Each action code maps to a word,
 * and an unknown code gives an empty word.
 */
#include "data/GravaLog.h"

#include <QDate>
#include <QTime>

#include "data/InstallationPaths.h"
#include "db/Query.h"
#include "platform/IniFile.h"

namespace {

struct ServerMoment
{
    QVariant date;
    QVariant time;
};

// Date and time in one statement, so both belong to the same moment of the server.
ServerMoment serverMoment(db::Connection &connection)
{
    db::Query query(connection);
    query.setSql(QStringLiteral("SELECT CURRENT_TIME HORA,CURRENT_DATE DIA FROM RDB$DATABASE"));
    query.open();
    ServerMoment moment;
    // With no row returned, both values stay invalid QVariants and are bound that way.
    if (query.next())
        moment = {query.value(QStringLiteral("DIA")), query.value(QStringLiteral("HORA"))};
    query.close();
    return moment;
}

QString userName()
{
    // The file is read on every call; when [LOGIN] has no Usuario, the user is ADMIN.
    return IniFile(MeruIniPath())
        .readString(QStringLiteral("LOGIN"), QStringLiteral("Usuario"), QStringLiteral("ADMIN"));
}

QString actionWord(const QString &action)
{
    if (action == QLatin1String("I"))
        return QStringLiteral("INCLUIU ");
    if (action == QLatin1String("A"))
        return QStringLiteral("ALTEROU ");
    if (action == QLatin1String("E"))
        return QStringLiteral("EXCLUIU ");
    if (action == QLatin1String("X"))
        return QStringLiteral("ESTORNOU");
    if (action == QLatin1String("P"))
        return QStringLiteral("PAGOU");
    if (action == QLatin1String("AN"))
        return QStringLiteral("ANULOU");
    return QString();
}

}

void GravaLog(db::Query &Query, const QString &Acao, const QString &Tipo, const QString &Codigo)
{
    const ServerMoment moment = serverMoment(Query.connection());
    const QString user = userName();

    // The moment and the user are taken before this point, because the caller's query is closed
    // and its parameters dropped here.
    Query.close();
    Query.clearParams();
    Query.setSql(QStringLiteral(
        "INSERT INTO LOG (USUARIO,DATA,HORA,ACAO,TIPO,CODIGO) VALUES (:USUARIO,:DATA,:HORA,:ACAO,:TIPO,:CODIGO) "));
    // Each value is cut to its column's width: 40 for the user and the code, 50 for the type.
    Query.setParam(QStringLiteral("USUARIO"), user.left(40));
    Query.setParam(QStringLiteral("DATA"), moment.date);
    Query.setParam(QStringLiteral("HORA"), moment.time);
    Query.setParam(QStringLiteral("ACAO"), actionWord(Acao));
    Query.setParam(QStringLiteral("TIPO"), Tipo.left(50));
    Query.setParam(QStringLiteral("CODIGO"), Codigo.left(40));
    Query.execute();
}
