#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <QFile>
#include <QString>
#include <QTemporaryDir>

// For fuzz targets whose parser reads a file: writes the input to a file of
// that name in a temporary folder of this process, removed at exit, and gives
// its path. The same file serves every input of the run.
inline QString fuzzFile(const QString &name, const uint8_t *data, size_t size)
{
    static const QTemporaryDir folder;
    if (!folder.isValid())
        std::abort();
    const QString path = folder.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(reinterpret_cast<const char *>(data), static_cast<qint64>(size)) != static_cast<qint64>(size))
        std::abort();
    return path;
}
