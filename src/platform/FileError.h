#pragma once

#include "platform/AppError.h"

// A file that could not be read or written; the message names the file and the reason.
class FileError : public AppError
{
public:
    FileError(const QString &path, const QString &message);

    // "Não foi possível <action> o arquivo "<path>": <reason>.", the path shown as
    // this machine names it and the reason in Portuguese (see reason()).
    static FileError failed(const QString &action, const QString &path, int systemError);
    // The same with the reason already worded (RegularFile::Contents::reason).
    static FileError failed(const QString &action, const QString &path, const QString &reason);

    // The Portuguese reason for a system error number (errno): no space, no
    // permission, read-only file system, no such folder, name too long and the
    // other common ones; a generic text with the number otherwise.
    static QString reason(int systemError);

    QString path() const { return m_path; }

private:
    QString m_path;
};
