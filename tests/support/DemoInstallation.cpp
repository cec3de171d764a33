/*
 * Copies the built demo tree into a test installation and writes its ini for local use in 2019.
 */
#include "support/DemoInstallation.h"

#include <stdexcept>

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include "support/TestDatabase.h"
#include "support/TestInstallation.h"

namespace {

void copyTree(const QString &from, const QString &to)
{
    // to must end with a separator, since each file's relative path is appended to it directly.
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = to + QDir(from).relativeFilePath(source);
        QDir().mkpath(QFileInfo(target).path());
        // QFile::copy does not overwrite, so an existing copy is removed first.
        QFile::remove(target);
        if (!QFile::copy(source, target))
            throw std::runtime_error("cannot copy " + source.toStdString());
        // Owner and group get read and write, so tests can change or replace the copied databases
        // and lists, whatever mode the demo files had.
        QFile(target).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                     | QFileDevice::WriteGroup);
    }
}

}

void installDemo(TestInstallation &install)
{
    const QString demo = TestDatabase::fixturesFolder() + QStringLiteral("/demo/MERU_8/");
    // Fails at once with the missing path instead of copying nothing.
    if (!QFileInfo::exists(demo))
        throw std::runtime_error("the demo installation was not built: " + demo.toStdString());
    copyTree(demo, install.meruFolder());
    install.writeIni({{QStringLiteral("MERU"),
                       {{QStringLiteral("Ano"), QStringLiteral("2019")},
                        {QStringLiteral("Servidor"), QString()},
                        {QStringLiteral("SO_Servidor"), QStringLiteral("LINUX")},
                        {QStringLiteral("Caminho_Base_Dados"), install.meruFolder()},
                        {QStringLiteral("Diretorio_Servidor"), install.meruFolder()},
                        {QStringLiteral("DLL"), QString()},
                        {QStringLiteral("TERMINAL_SERVICES"), QStringLiteral("N")}}},
                      {QStringLiteral("LOGIN"), {{QStringLiteral("Usuario"), QStringLiteral("ADMIN")}}}});
}
