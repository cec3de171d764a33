/*
 * Reports the running program's folder and file name. They come from Qt once an application object
 * exists, and from /proc/self/exe before that. An override set by overrideFor() replaces both
 * until clearOverride() is called.
 */
#include "platform/ExecutableInfo.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {
struct Override
{
    bool active = false;
    QString folder;
    QString fileName;
};

Override &override_()
{
    static Override value;
    return value;
}

QString withSlash(QString folder)
{
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

QString runningProgram()
{
    // Without a QCoreApplication, the path is the target of the link that Linux keeps for the
    // running executable.
    const QString path = QCoreApplication::instance() ? QCoreApplication::applicationFilePath()
                                                      : QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    return path;
}
}

QString ExecutableInfo::folder()
{
    // An overridden folder also gets the trailing slash.
    if (override_().active)
        return withSlash(override_().folder);
    return withSlash(QFileInfo(runningProgram()).absolutePath());
}

QString ExecutableInfo::fileName()
{
    if (override_().active)
        return override_().fileName;
    return QFileInfo(runningProgram()).fileName();
}

void ExecutableInfo::overrideFor(const QString &folder, const QString &fileName)
{
    override_() = {true, folder, fileName};
}

void ExecutableInfo::clearOverride()
{
    override_() = {};
}
