/*
 * Tracks unfinished temporary files by name in a set guarded by one timed mutex, so create, rename
 * and remove change the set together with the file system, and removeAllForExit can unlink
 * whatever remains.
 */
#include "platform/TemporaryFiles.h"

#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <set>
#include <string>
#include <unistd.h>

namespace {

struct Noted
{
    std::timed_mutex lock;
    std::set<std::string> names;
};

// Never destroyed: a forced exit may come while the process runs its static destructors.
Noted &noted()
{
    static Noted &files = *new Noted;
    return files;
}

}

int TemporaryFiles::create(const QByteArray &name)
{
    Noted &files = noted();
    const std::lock_guard<std::timed_mutex> lock(files.lock);
    // O_EXCL fails when the name exists, so a file that was already there is never noted and later
    // removed.
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
        // The set insertion may touch errno; restoring it keeps errno as open left it.
        const int saved = errno;
        files.names.insert(name.toStdString());
        errno = saved;
    }
    return fd;
}

int TemporaryFiles::rename(const QByteArray &name, const QByteArray &target)
{
    Noted &files = noted();
    const std::lock_guard<std::timed_mutex> lock(files.lock);
    const int result = ::rename(name.constData(), target.constData());
    const int saved = errno;
    // Only a successful rename forgets the name; after a failed one it stays noted for removal at
    // exit.
    if (result == 0)
        files.names.erase(name.toStdString());
    errno = saved;
    return result;
}

void TemporaryFiles::remove(const QByteArray &name)
{
    Noted &files = noted();
    const std::lock_guard<std::timed_mutex> lock(files.lock);
    ::unlink(name.constData());
    files.names.erase(name.toStdString());
}

bool TemporaryFiles::removeAllForExit(std::chrono::milliseconds wait)
{
    Noted &files = noted();
    if (!files.lock.try_lock_for(wait))
        return false;
    for (const std::string &name : files.names)
        ::unlink(name.c_str());
    files.names.clear();
    // The lock stays taken: the process ends now, and nothing may begin a file meanwhile.
    return true;
}
