#pragma once

#include <QString>

// The installation writes Windows paths ("C:\MERU_8\ARQ2019\", "\\SRV\MERU_8\").
// They stay as texts everywhere and are mapped to this machine's files only here,
// when a file or folder is touched: backslashes become slashes and each component
// is matched without regard to letter case against what already exists, so an
// existing "meru_8" serves a text "MERU_8".
class WindowsPath
{
public:
    static QString toLocal(const QString &path);

    static bool fileExists(const QString &path);
    static bool directoryExists(const QString &path);
    // allParents false makes only the last level, as the Windows CreateDir does.
    static bool createDirectory(const QString &path, bool allParents);
    // Refuses to overwrite an existing target.
    static bool copyFile(const QString &from, const QString &to);
};
