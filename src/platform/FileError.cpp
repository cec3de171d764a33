#include "platform/FileError.h"

FileError::FileError(const QString &path, const QString &message)
    : AppError(message)
    , m_path(path)
{
}
