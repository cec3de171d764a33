#include "platform/RecentFolders.h"

#include <QFileInfo>

#include "platform/AppError.h"
#include "platform/IniFile.h"
#include "platform/PerUserFolder.h"
#include "platform/WindowsPath.h"

namespace {
const QString kSection = QStringLiteral("PASTAS");

RecentFolders *&installed()
{
    static RecentFolders *folders = nullptr;
    return folders;
}
}

RecentFolders::RecentFolders(QString iniPath)
    : m_iniPath(std::move(iniPath))
{}

QString RecentFolders::folder(const QString &kind) const
{
    QString folder = m_folders.value(kind);
    if (folder.isEmpty())
        folder = IniFile(m_iniPath).readString(kSection, kind, QString());
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QString();
}

void RecentFolders::remember(const QString &kind, const QString &folder)
{
    if (folder.isEmpty() || m_folders.value(kind) == folder)
        return;
    m_folders.insert(kind, folder);
    try {
        WindowsPath::createDirectory(QFileInfo(WindowsPath::toLocal(m_iniPath)).path(), true);
        IniFile ini(m_iniPath);
        ini.writeString(kSection, kind, folder);
        ini.save();
    } catch (const AppError &) {
        // Only a convenience for the next run: this session still has the
        // folder, and the user has nothing to do about it.
    }
}

RecentFolders &RecentFolders::instance()
{
    static RecentFolders program(PerUserFolder::installation() + QStringLiteral("SIOPS_PASTAS.INI"));
    return installed() ? *installed() : program;
}

void RecentFolders::install(RecentFolders *folders)
{
    installed() = folders;
}
