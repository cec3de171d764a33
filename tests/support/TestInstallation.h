#pragma once

#include <QString>

#include "support/QtPrint.h"
#include <QTemporaryDir>
#include <map>

// A throw-away installation: a folder that stands as the executable's folder,
// holding "MERU.INI", and the accounting databases under MERU_8/ in local mode.
// While it lives, ExecutableInfo points at it.
class TestInstallation
{
public:
    explicit TestInstallation(const QString &executableName = QStringLiteral("siops"));
    ~TestInstallation();

    QString root() const { return m_dir.path(); }
    // The database and installation root (with a trailing slash): root/MERU_8/.
    QString meruFolder() const { return m_dir.path() + QStringLiteral("/MERU_8/"); }

    // Writes "MERU.INI" beside the executable from section -> key -> value.
    void writeIni(const std::map<QString, std::map<QString, QString>> &sections,
                  const QString &fileName = QStringLiteral("MERU.INI"));
    // A local-mode "MERU.INI" for the given year over meruFolder().
    void writeLocalIni(const QString &year);
    // A server-mode "MERU.INI" for the given year: the databases under meruFolder()
    // through the test program's Firebird server (FirebirdServer::host()), the data
    // and auxiliary-tables folders there as well.
    void writeServerIni(const QString &year);
    // Copies the accounting template to MERU_8/ARQ<year>/MERU<year>.FDB and returns its path.
    QString addYearDatabase(int year);
    // Copies the auxiliary template to MERU_8/QUADREL/TCE_PCASP.FDB and returns its path.
    QString addPcaspDatabase();

private:
    QTemporaryDir m_dir;
};
