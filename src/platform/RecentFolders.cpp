/*
 * Remembers each dialog kind's last folder and the last file-dialog size in memory, falls back to
 * the INI file when memory has none, and writes changes through save(). instance() returns an
 * installed object when one is set, else one built on first use over the user's installation
 * folder.
 */
#include "platform/RecentFolders.h"

#include <QFileInfo>

#include "platform/AppError.h"
#include "platform/IniFile.h"
#include "platform/PerUserFolder.h"
#include "platform/WindowsPath.h"

namespace {
const QString kSection = QStringLiteral("PASTAS");
const QString kDialogSection = QStringLiteral("DIALOGO_ARQUIVOS");
const QString kWidth = QStringLiteral("Largura");
const QString kHeight = QStringLiteral("Altura");

// Turns an INI value into a positive number, 0 for anything else: " 640 " gives 640, while "-3" or
// "abc" gives 0.
int positive(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok && value > 0 ? value : 0;
}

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
    // A stored folder that has since been removed yields empty, so callers fall back to another
    // start.
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QString();
}

void RecentFolders::remember(const QString &kind, const QString &folder)
{
    // Skipping an unchanged choice avoids rewriting the file for every dialog of the same kind.
    if (folder.isEmpty() || m_folders.value(kind) == folder)
        return;
    m_folders.insert(kind, folder);
    save(kSection, {{kind, folder}});
}

QSize RecentFolders::dialogSize() const
{
    if (m_dialogSize.isValid())
        return m_dialogSize;
    const IniFile ini(m_iniPath);
    const int width = positive(ini.readString(kDialogSection, kWidth, QString()));
    const int height = positive(ini.readString(kDialogSection, kHeight, QString()));
    // Either dimension missing or non-positive drops both, giving an invalid size.
    return width && height ? QSize(width, height) : QSize();
}

void RecentFolders::rememberDialogSize(const QSize &size)
{
    if (!size.isValid() || size.isEmpty() || m_dialogSize == size)
        return;
    m_dialogSize = size;
    save(kDialogSection, {{kWidth, QString::number(size.width())}, {kHeight, QString::number(size.height())}});
}

void RecentFolders::save(const QString &section, std::initializer_list<std::pair<QString, QString>> keys)
{
    try {
        // The folder chain is made first, since the user's installation folder may not exist yet.
        WindowsPath::createDirectory(QFileInfo(WindowsPath::toLocal(m_iniPath)).path(), true);
        IniFile ini(m_iniPath);
        for (const auto &[key, value] : keys)
            ini.writeString(section, key, value);
        ini.save();
    } catch (const AppError &) {
        // Only a convenience for the next run: this session still has the
        // choice, and the user has nothing to do about it.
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
