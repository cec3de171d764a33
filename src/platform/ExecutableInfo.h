#pragma once

#include <QString>

// Where the running program sits. "MERU.INI" and the driver files are looked up
// beside it. Tests place a fake executable in a folder of their own.
class ExecutableInfo
{
public:
    // The folder, ending with a slash.
    static QString folder();
    // The file name, without folder.
    static QString fileName();

    static void overrideFor(const QString &folder, const QString &fileName);
    static void clearOverride();
};
