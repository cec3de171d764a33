#pragma once

#include "platform/AppError.h"

// A file that could not be read or written; the message names the file and the reason.
class FileError : public AppError
{
public:
    FileError(const QString &path, const QString &message);

    QString path() const { return m_path; }

private:
    QString m_path;
};
