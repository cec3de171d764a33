#include "platform/RegularFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>

#include "platform/FileError.h"
#include "platform/WindowsPath.h"

namespace {

RegularFile::Contents refused(RegularFile::Status status, const QString &reason)
{
    RegularFile::Contents contents;
    contents.status = status;
    contents.reason = reason;
    return contents;
}

RegularFile::Contents failed(int systemError)
{
    const bool missing = systemError == ENOENT || systemError == ENOTDIR;
    return refused(missing ? RegularFile::Status::Missing : RegularFile::Status::Unreadable,
                   missing ? QStringLiteral("o arquivo não existe") : FileError::reason(systemError));
}

QString notRegular(mode_t mode)
{
    if (S_ISDIR(mode))
        return FileError::reason(EISDIR);
    return QStringLiteral("não é um arquivo comum, e sim um pipe ou um dispositivo");
}

}

RegularFile::Contents RegularFile::read(const QString &path, AtomicFile::PathText text)
{
    const QString local = text == AtomicFile::PathText::Windows ? WindowsPath::toLocal(path) : path;
    if (local.isEmpty())
        return failed(ENOENT);
    const QByteArray name = QFile::encodeName(local);
    // Looked at before it is opened: opening a device may do something of its own.
    struct stat info
    {
    };
    if (::stat(name.constData(), &info) != 0)
        return failed(errno);
    if (!S_ISREG(info.st_mode))
        return refused(Status::NotRegular, notRegular(info.st_mode));
    // The entry may be replaced between the look and the open, so the file opened is looked at again. Without
    // O_NONBLOCK, opening a pipe waits for a writer; a regular file reads the same either way.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return failed(errno);
    if (::fstat(fd, &info) != 0) {
        const int error = errno;
        ::close(fd);
        return failed(error);
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return refused(Status::NotRegular, notRegular(info.st_mode));
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return failed(EIO);
    }
    Contents contents;
    contents.bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return failed(EIO);
    contents.status = Status::Read;
    return contents;
}
