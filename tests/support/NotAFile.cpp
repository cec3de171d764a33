/*
 * Puts a pipe, a folder or a link to /dev/null at the path, and reports failures through gtest
 * expectations. Only a pipe gets a watchdog thread. The thread waits out the patience and then
 * keeps opening the pipe for writing, which ends any blocked read; the destructor wakes the thread
 * and joins it.
 */
#include "support/NotAFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

NotAFile::NotAFile(Kind kind, const QString &path, std::chrono::seconds patience)
    : m_path(path)
{
    const QByteArray name = QFile::encodeName(path);
    switch (kind) {
    case Kind::Pipe:
        EXPECT_EQ(::mkfifo(name.constData(), 0600), 0) << name.constData();
        // Only a pipe can block a read, so the other kinds need no watchdog.
        m_watchdog = std::thread(&NotAFile::watch, this, patience);
        break;
    case Kind::Folder:
        EXPECT_TRUE(QDir().mkpath(path)) << name.constData();
        break;
    case Kind::Device:
        // The path then resolves to a character device.
        EXPECT_EQ(::symlink("/dev/null", name.constData()), 0) << name.constData();
        break;
    }
}

NotAFile::~NotAFile()
{
    // A folder or a device has no thread to stop.
    if (!m_watchdog.joinable())
        return;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        // Set under the mutex so the wait predicate cannot miss it between its check and its
        // sleep.
        m_stopping = true;
    }
    m_stop.notify_all();
    m_watchdog.join();
}

const char *NotAFile::name(Kind kind)
{
    switch (kind) {
    case Kind::Pipe:
        return "pipe";
    case Kind::Folder:
        return "folder";
    case Kind::Device:
        break;
    }
    // Device breaks out to this return, so every path returns a name.
    return "device";
}

// Opening a pipe for writing without blocking succeeds only while a reader has
// it open: a reader that is still there after patience is one that waits.
void NotAFile::watch(std::chrono::seconds patience)
{
    const QByteArray name = QFile::encodeName(m_path);
    std::unique_lock<std::mutex> lock(m_mutex);
    // A test that ends within the patience stops the watchdog here, before it ever touches the
    // pipe.
    if (m_stop.wait_for(lock, patience, [this] { return m_stopping; }))
        return;
    // wait_for releases the mutex while it sleeps, so the destructor can set m_stopping between
    // the 20 ms tries.
    while (!m_stop.wait_for(lock, std::chrono::milliseconds(20), [this] { return m_stopping; })) {
        const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) {
            m_freed = true;
            ::close(fd);
        }
    }
}
