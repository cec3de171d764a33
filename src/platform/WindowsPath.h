#pragma once

#include <QString>

// The installation writes Windows paths ("C:\MERU_8\ARQ2019\", "\\SRV\MERU_8\").
// They stay as texts everywhere and are mapped to this machine's files only here,
// when a file or folder is touched: backslashes become slashes and each component
// is matched without regard to letter case against what already exists, so an
// existing "meru_8" serves a text "MERU_8" (a component spelt exactly as it
// exists wins over one that differs only in case).
//
// This machine has one tree, so a drive letter names its root ("C:\SIOPS\" is
// "/SIOPS/", and "C:SIOPS" is "SIOPS" under the current folder), and a network
// name "\\SRV\MERU_8\" is the folder "/SRV/MERU_8/", where such a share is
// mounted. Repeated separators count as one; a trailing one is kept.
class WindowsPath
{
public:
    static QString toLocal(const QString &path);
    // A path as a message shows it: as the file system names the file or
    // folder (toLocal), never the installation's text with its backslashes,
    // whose separators mix with this machine's ("/srv/MERU_8\QUADREL\").
    static QString forMessage(const QString &path);

    // Whether a regular file (or a link to one) is there: a pipe, a device or a
    // folder of that name counts as no file, since reading it would block or fail.
    static bool fileExists(const QString &path);
    static bool directoryExists(const QString &path);
    // allParents false makes only the last level, as the Windows CreateDir does.
    static bool createDirectory(const QString &path, bool allParents);
    // Refuses to overwrite an existing target.
    static bool copyFile(const QString &from, const QString &to);
};
