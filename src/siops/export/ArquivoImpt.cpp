#include "siops/export/ArquivoImpt.h"

#include <cerrno>
#include <unistd.h>

#include <QFile>

#include "platform/FileError.h"
#include "platform/Win1252.h"
#include "platform/WindowsPath.h"

namespace {

// Deletes the file of that name, when there is one, and gives the name back.
const QString &semArquivoAnterior(const QString &nome)
{
    if (::unlink(QFile::encodeName(WindowsPath::toLocal(nome)).constData()) == 0)
        return nome;
    const int erro = errno;
    // No file, or no such folder: creating the new file tells what is wrong.
    if (erro == ENOENT || erro == ENOTDIR)
        return nome;
    // The temporary file's short name would pass; a name no file can have is told now.
    if (erro == ENAMETOOLONG)
        throw FileError::failed(QStringLiteral("criar"), nome, erro);
    throw FileError::failed(QStringLiteral("apagar"), nome, erro);
}

} // namespace

ArquivoImpt::ArquivoImpt(const QString &nome)
    : m_file(semArquivoAnterior(nome))
{}

void ArquivoImpt::escreveLinha(const QStringList &campos)
{
    QString linha;
    for (const QString &campo : campos)
        linha += campo + QLatin1Char(';');
    linha += QStringLiteral("\r\n");
    m_file.write(Win1252::encode(linha));
}

void ArquivoImpt::fecha()
{
    m_file.commit();
}
