#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <QString>

// Something that is no regular file in a file's place, for the tests of the
// readers that must refuse it rather than wait on it: a named pipe, a folder
// or a device (a link to /dev/null). Reading a pipe waits for a writer, so a
// watchdog frees a read left blocked on it after patience (it opens the pipe
// for writing and closes it again, which ends the read with nothing) and says
// so: a test of a reader that still waits fails instead of hanging, in this
// process or in a program the test started.
//
//     NotAFile pipe(NotAFile::Kind::Pipe, path);
//     EXPECT_EQ(reader(path), QString());
//     EXPECT_FALSE(pipe.freedABlockedRead());
class NotAFile
{
public:
    enum class Kind { Pipe, Folder, Device };

    NotAFile(Kind kind, const QString &path, std::chrono::seconds patience = std::chrono::seconds(5));
    ~NotAFile();
    NotAFile(const NotAFile &) = delete;
    NotAFile &operator=(const NotAFile &) = delete;

    bool freedABlockedRead() const { return m_freed; }

    static const char *name(Kind kind);

private:
    void watch(std::chrono::seconds patience);

    QString m_path;
    std::atomic<bool> m_freed{false};
    std::mutex m_mutex;
    std::condition_variable m_stop;
    bool m_stopping = false;
    std::thread m_watchdog;
};
