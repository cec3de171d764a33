#pragma once

#include <functional>

// SIGTERM, SIGINT and SIGHUP (a desktop session that logs out, Ctrl+C in a
// terminal, the terminal closed) as a request to end; a hang-up found ignored
// stays ignored (nohup). The signal handler only writes the signal's number to
// a pipe; a thread of its own reads it there, so a signal is taken even while
// every thread of the program waits (on a server that does not answer, on a
// file that does not open). That thread queues the handler to the event loop
// of the thread that first called watch(), then calls the urgent handler
// itself: what must happen even if that loop never runs again (a bound on the
// end, cancelling statements), and only what is safe from any thread.
//
// The Firebird client puts handlers of its own in place at its first
// attachment, which shut the engine down and leave the process running with
// every database closed; watch() takes the signals back, so the program
// watches again once it has made its first attachment.
//
//     TerminationSignals::watch([](int signal) { ApplicationControl::shutDown(128 + signal); },
//                               [](int signal) { ForcedExit::after(std::chrono::seconds(5), 128 + signal); });
//     connect();                                   // the client's handlers go in here
//     TerminationSignals::watch(sameHandler, sameUrgentHandler);      // and out again
class TerminationSignals
{
public:
    using Handler = std::function<void(int signalNumber)>;

    // Installs the signal handlers, replacing whatever is there, and makes
    // handler and urgent the ones called; the first call also makes the pipe
    // and the thread that reads it, and ties handler to the calling thread,
    // which must run an event loop. Throws AppError when the pipe or the
    // thread cannot be made.
    static void watch(Handler handler, Handler urgent = {});
};
