/*
 * Takes the folder part of the typed output text, up to the last '/', '\' or ':', and checks
 * through WindowsPath that this folder exists.
 */
#include "siops/export/OutputFolder.h"

#include <algorithm>

#include "platform/WindowsPath.h"

QString OutputFolder::folderPart(const QString &text)
{
    qsizetype end = -1;
    for (const QChar separator : {QLatin1Char('/'), QLatin1Char('\\'), QLatin1Char(':')})
        end = std::max(end, text.lastIndexOf(separator));
    return text.left(end + 1);
}

bool OutputFolder::isValid(const QString &text)
{
    const QString folder = folderPart(text);
    return !folder.isEmpty() && WindowsPath::directoryExists(folder);
}
