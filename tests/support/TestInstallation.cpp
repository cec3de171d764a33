/*
 * Sets up a temporary installation folder and points ExecutableInfo at it for as long as the
 * object lives, clearing that override on destruction. INI files are written there in WIN1252 with
 * CRLF line ends. The year and auxiliary databases are copied from the templates into place under
 * meruFolder().
 */
#include "support/TestInstallation.h"

#include <QDir>
#include <QFile>

#include "platform/ExecutableInfo.h"
#include "platform/Win1252.h"
#include "support/FirebirdServer.h"
#include "support/TestDatabase.h"

TestInstallation::TestInstallation(const QString &executableName)
{
    // m_dir is constructed before this body runs, so its folder already exists here.
    ExecutableInfo::overrideFor(m_dir.path(), executableName);
}

TestInstallation::~TestInstallation()
{
    ExecutableInfo::clearOverride();
}

void TestInstallation::writeIni(const std::map<QString, std::map<QString, QString>> &sections, const QString &fileName)
{
    QString text;
    // std::map keeps sections and keys in sorted order, so the file lists them sorted, not in the
    // order they were written in the call.
    for (const auto &[section, keys] : sections) {
        text += QStringLiteral("[%1]\r\n").arg(section);
        for (const auto &[key, value] : keys)
            text += QStringLiteral("%1=%2\r\n").arg(key, value);
    }
    QFile file(m_dir.path() + QLatin1Char('/') + fileName);
    // Truncate replaces an earlier file of the same name.
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(Win1252::encode(text));
}

void TestInstallation::writeLocalIni(const QString &year)
{
    // Local mode gives no server entry, only the year, the server system and the database folder.
    writeIni({{QStringLiteral("MERU"),
               {{QStringLiteral("Ano"), year},
                {QStringLiteral("SO_Servidor"), QStringLiteral("LINUX")},
                {QStringLiteral("Caminho_Base_Dados"), meruFolder()}}}});
}

void TestInstallation::writeServerIni(const QString &year)
{
    writeIni({{QStringLiteral("MERU"),
               {{QStringLiteral("Ano"), year},
                {QStringLiteral("Servidor"), FirebirdServer::host()},
                {QStringLiteral("SO_Servidor"), QStringLiteral("LINUX")},
                {QStringLiteral("Caminho_Base_Dados"), meruFolder()},
                {QStringLiteral("Diretorio_Servidor"), meruFolder()}}}});
}

QString TestInstallation::addYearDatabase(int year)
{
    // %1 appears twice, so the folder and the file carry the same year: 5 gives ARQ5/MERU5.FDB.
    const QString path = meruFolder() + QStringLiteral("ARQ%1/MERU%1.FDB").arg(year);
    TestDatabase::copyAccountingTemplate(path);
    return path;
}

QString TestInstallation::addPcaspDatabase()
{
    const QString path = meruFolder() + QStringLiteral("QUADREL/TCE_PCASP.FDB");
    TestDatabase::copyPcaspTemplate(path);
    return path;
}
