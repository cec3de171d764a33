#include "platform/ForcedExit.h"

#include <atomic>
#include <string>
#include <system_error>
#include <thread>
#include <unistd.h>

#include "platform/TemporaryFiles.h"

namespace {

// Long enough for a file being made or renamed; a thread stuck inside one keeps its file.
constexpr std::chrono::milliseconds kFilesWait{500};

[[noreturn]] void endNow(const std::string &notice, int exitCode)
{
    TemporaryFiles::removeAllForExit(kFilesWait);
    // Whoever looks at the program's output (a terminal, the session's log) learns that the end was forced:
    // something it waited on never came. One write, with no lock that a waiting thread could hold.
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, notice.data(), notice.size());
    // No exit handler runs: one of them may be what waits.
    ::_exit(exitCode);
}

}

void ForcedExit::after(std::chrono::milliseconds delay, int exitCode)
{
    static std::atomic_flag armed = ATOMIC_FLAG_INIT;
    if (armed.test_and_set())
        return;
    const std::string notice = ForcedExit::notice(delay, exitCode) + '\n';
    try {
        std::thread([delay, exitCode, notice] {
            std::this_thread::sleep_for(delay);
            endNow(notice, exitCode);
        }).detach();
    } catch (const std::system_error &) {
        endNow(notice, exitCode);
    }
}

std::string ForcedExit::notice(std::chrono::milliseconds delay, int exitCode)
{
    return "Encerramento forçado: o programa não terminou em " + std::to_string(delay.count())
           + " ms e saiu com o código " + std::to_string(exitCode) + ".";
}
