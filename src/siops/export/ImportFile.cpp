#include "siops/export/ImportFile.h"

#include <cerrno>
#include <unistd.h>

#include <QFile>

#include "platform/FileError.h"
#include "platform/Win1252.h"
#include "platform/WindowsPath.h"

namespace {

// Deletes the file of that name, when there is one, and gives the name back.
const QString &withoutEarlierFile(const QString &name)
{
    if (::unlink(QFile::encodeName(WindowsPath::toLocal(name)).constData()) == 0)
        return name;
    const int erro = errno;
    // No file, or no such folder: creating the new file tells what is wrong.
    if (erro == ENOENT || erro == ENOTDIR)
        return name;
    // The temporary file's short name would pass; a name no file can have is told now.
    if (erro == ENAMETOOLONG)
        throw FileError::failed(QStringLiteral("criar"), name, erro);
    throw FileError::failed(QStringLiteral("apagar"), name, erro);
}

} // namespace

ImportFile::ImportFile(const QString &name)
    : m_file(withoutEarlierFile(name))
{}

void ImportFile::writeLine(const QStringList &fields)
{
    QString line;
    for (const QString &field : fields)
        line += field + QLatin1Char(';');
    line += QStringLiteral("\r\n");
    m_file.write(Win1252::encode(line));
}

void ImportFile::close()
{
    m_file.commit();
}
