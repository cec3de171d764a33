/*
 * Maps Windows path texts onto local names: toLocal() rewrites separators, drops a drive prefix
 * and rebuilds the path one component at a time, letting matchComponent() find each existing
 * spelling; the other functions map through toLocal() before touching the file system.
 */
#include "platform/WindowsPath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
QString matchComponent(const QString &folder, const QString &name)
{
    // Empty, "." and ".." need no lookup and pass unchanged.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return name;
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    // Checking the exact name first avoids listing the folder.
    if (dir.exists(name))
        return name;
    const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    // With no entry matching, or no such folder, the name stays as written, as for a file about to
    // be made.
    return name;
}
}

QString WindowsPath::toLocal(const QString &path)
{
    QString slashed = path;
    slashed.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Only an ASCII letter before a colon counts as a drive: "C:/SIOPS" becomes "/SIOPS", while
    // "é:x" stays as it is.
    if (slashed.size() >= 2 && slashed[1] == QLatin1Char(':') && slashed[0].isLetter() && slashed[0].unicode() < 0x80)
        slashed.remove(0, 2);
    if (slashed.isEmpty())
        return slashed;

    const bool absolute = slashed.startsWith(QLatin1Char('/'));
    const bool trailing = slashed.endsWith(QLatin1Char('/'));
    const QStringList parts = slashed.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString result = absolute ? QStringLiteral("/") : QString();
    for (const QString &part : parts) {
        // Each part is looked up in the path built so far, or in the current folder for the first
        // part of a relative path.
        const QString folder = result.isEmpty() ? QStringLiteral(".") : result;
        if (!result.isEmpty() && !result.endsWith(QLatin1Char('/')))
            result += QLatin1Char('/');
        result += matchComponent(folder, part);
    }
    if (trailing && !result.endsWith(QLatin1Char('/')))
        result += QLatin1Char('/');
    return result;
}

QString WindowsPath::forMessage(const QString &path)
{
    return toLocal(path);
}

bool WindowsPath::fileExists(const QString &path)
{
    const QFileInfo info(toLocal(path));
    return info.exists() && info.isFile();
}

bool WindowsPath::directoryExists(const QString &path)
{
    return !path.isEmpty() && QFileInfo(toLocal(path)).isDir();
}

bool WindowsPath::createDirectory(const QString &path, bool allParents)
{
    const QString local = toLocal(path);
    if (local.isEmpty())
        return false;
    if (QFileInfo(local).isDir())
        return true;
    return allParents ? QDir().mkpath(local) : QDir().mkdir(local);
}

bool WindowsPath::copyFile(const QString &from, const QString &to)
{
    const QString target = toLocal(to);
    if (QFileInfo::exists(target))
        return false;
    return QFile::copy(toLocal(from), target);
}
