#pragma once

#include <csignal>
#include <sys/resource.h>

// While it lives, no file of this process can grow past the given number of
// bytes: the write that would cross it stops there and the next one fails with
// EFBIG, the way a full disk stops a file in the middle (root is not exempt,
// unlike from file permissions). The signal the system sends for it is ignored
// meanwhile. It holds for every file of the process, an embedded database's
// too, so keep it to the stretch where only the file under test is written.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit m_previous{};
    struct sigaction m_previousAction
    {
    };
};
