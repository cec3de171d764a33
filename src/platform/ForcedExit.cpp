#include "platform/ForcedExit.h"

#include <atomic>
#include <system_error>
#include <thread>
#include <unistd.h>

#include "platform/TemporaryFiles.h"

namespace {

// Long enough for a file being made or renamed; a thread stuck inside one keeps its file.
constexpr std::chrono::milliseconds kFilesWait{500};

[[noreturn]] void endNow(int exitCode)
{
    TemporaryFiles::removeAllForExit(kFilesWait);
    // No exit handler runs: one of them may be what waits.
    ::_exit(exitCode);
}

}

void ForcedExit::after(std::chrono::milliseconds delay, int exitCode)
{
    static std::atomic_flag armed = ATOMIC_FLAG_INIT;
    if (armed.test_and_set())
        return;
    try {
        std::thread([delay, exitCode] {
            std::this_thread::sleep_for(delay);
            endNow(exitCode);
        }).detach();
    } catch (const std::system_error &) {
        endNow(exitCode);
    }
}
