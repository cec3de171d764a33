/*
 * Builds file errors whose Portuguese message names the action, the file and the reason. The errno
 * overload words the reason through reason() and then delegates to the text overload.
 */
#include "platform/FileError.h"

#include <cerrno>

#include "platform/WindowsPath.h"

FileError::FileError(const QString &path, const QString &message)
    : AppError(message)
    , m_path(path)
{}

FileError FileError::failed(const QString &action, const QString &path, int systemError)
{
    return failed(action, path, reason(systemError));
}

FileError FileError::failed(const QString &action, const QString &path, const QString &reason)
{
    // The message shows the path through WindowsPath::forMessage, while path() keeps it exactly as
    // it was passed.
    return FileError(
        path,
        QStringLiteral("Não foi possível %1 o arquivo \"%2\": %3.").arg(action, WindowsPath::forMessage(path), reason));
}

QString FileError::reason(int systemError)
{
    // Several numbers share one text: a quota exceeded reads as no free space, and EPERM as
    // permission denied. Any number not listed here gives the generic text with the number itself.
    switch (systemError) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("não há espaço livre no disco");
    case EACCES:
    case EPERM:
        return QStringLiteral("permissão negada");
    case EROFS:
        return QStringLiteral("o disco ou a pasta é somente leitura");
    case ENOENT:
        return QStringLiteral("a pasta não existe");
    case ENOTDIR:
        return QStringLiteral("uma parte do caminho não é uma pasta");
    case ENAMETOOLONG:
        return QStringLiteral("o nome do arquivo é longo demais");
    case EISDIR:
        return QStringLiteral("existe uma pasta com esse nome");
    case EFBIG:
        return QStringLiteral("o arquivo passou do tamanho máximo permitido");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("o arquivo está em uso por outro programa");
    case EIO:
        return QStringLiteral("falha de leitura ou gravação no disco");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("há arquivos abertos demais");
    default:
        return QStringLiteral("erro %1 do sistema de arquivos").arg(systemError);
    }
}
