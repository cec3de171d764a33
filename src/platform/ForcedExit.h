#pragma once

#include <chrono>
#include <string>

// The bound on an orderly end: once delay has passed, the process ends with
// exitCode whatever its threads are doing (waiting on a server that does not
// answer, on a file that does not open), after removing the temporary files
// still being written (TemporaryFiles), so that none of them is left behind.
// Files with final names are left as they stand, and they are whole: a file
// takes its final name only once written. The standard error output gets
// notice() as the last line, so that a forced end is told from an orderly one.
//
//     ForcedExit::after(std::chrono::seconds(5), 143);   // then the orderly way
class ForcedExit
{
public:
    // From any thread; only the first call counts. The process ends at once
    // when the waiting thread cannot be started.
    static void after(std::chrono::milliseconds delay, int exitCode);

    // "Encerramento forçado: o programa não terminou em 5000 ms e saiu com o código 143."
    static std::string notice(std::chrono::milliseconds delay, int exitCode);
};
