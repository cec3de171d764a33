/*
 * Holds the globals the screens share, builds a year's database file name, and tests whether a
 * database file opens.
 */
#include "data/BaseDados.h"

#include "data/InstallationPaths.h"
#include "db/Connection.h"
#include "platform/IniFile.h"

int ANO_EXERCICIO = 0;
bool BASE_SEGUINTE_OK = false;
QString NOME_USUARIO;
QString FILTRO_DEDUCAO_UF;
QString SQL_FUNDEB_INICIAL_UF;
QString SQL_RENUNCIA_INICIAL_UF;
QString SQL_OUTRAS_INICIAL_UF;

QString YearDatabaseName(const QString &year)
{
    return QStringLiteral("MERU") + year + QStringLiteral(".FDB");
}

QString YearDatabaseName(int year)
{
    return YearDatabaseName(QString::number(year));
}

bool TestaConexao(const QString &FileName, const QString &PathCode)
{
    try {
        // The client library comes from the DLL key of the MERU section, and is fbclient.dll when
        // that key is empty or missing.
        const QString dll = IniFile(MeruIniPath()).readString(QStringLiteral("MERU"), QStringLiteral("DLL"), QString());
        QString code = PathCode;
        // Only the first D is replaced; a code with no D is used unchanged.
        const qsizetype d = code.indexOf(QLatin1Char('D'));
        if (d >= 0)
            code[d] = QLatin1Char('B');

        db::Connection connection;
        connection.setParam(QStringLiteral("ConnectionName"), QStringLiteral("FBConnection"));
        connection.setParam(QStringLiteral("VendorLib"), dll.isEmpty() ? QStringLiteral("fbclient.dll") : dll);
        connection.setParam(QStringLiteral("LibraryName"), QStringLiteral("dbxfb.dll"));
        connection.setDatabase(RetornaCaminho(code) + FileName);
        // Opening and closing at once is the whole test; any exception, from the INI read on,
        // makes the result false.
        connection.open();
        connection.close();
        return true;
    } catch (...) {
        return false; // a base that cannot be reached is the answer, not an error
    }
}
