/*
 * Derives the per-user installation folder from the environment's application-data folder, ending
 * in a separator.
 */
#include "platform/PerUserFolder.h"

#include <QDir>

namespace {
QString applicationData()
{
    for (const char *name : {"APPDATA", "XDG_CONFIG_HOME"}) {
        const QString value = QString::fromLocal8Bit(qgetenv(name));
        if (!value.trimmed().isEmpty())
            return value;
    }
    return QDir::homePath() + QStringLiteral("/.config");
}
}

QString PerUserFolder::installation()
{
    const QString appData = applicationData();
    // Any slash picks slashes: "/home/u/.config" gives "/home/u/.config/Varandel/MERU_8/"; a value
    // without one gets backslashes.
    const QString separator = appData.contains(QLatin1Char('/')) ? QStringLiteral("/") : QStringLiteral("\\");
    return appData + separator + QStringLiteral("Varandel") + separator + QStringLiteral("MERU_8") + separator;
}
