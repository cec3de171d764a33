#pragma once

#include <functional>

// SIGTERM and SIGINT (a desktop session that logs out, Ctrl+C in a terminal)
// as a request to end, handled on the thread that watches them: the signal
// handler only writes the signal's number to a pipe, and a socket notifier
// of that thread reads it from its event loop and calls the handler there.
//
// The Firebird client puts handlers of its own in place at its first
// attachment, which shut the engine down and leave the process running with
// every database closed; watch() takes the signals back, so the program
// watches again once it has made its first attachment.
//
//     TerminationSignals::watch([](int signal) { ApplicationControl::shutDown(128 + signal); });
//     connect();                                   // the client's handlers go in here
//     TerminationSignals::watch(sameHandler);      // and out again
class TerminationSignals
{
public:
    using Handler = std::function<void(int signalNumber)>;

    // Installs the signal handlers, replacing whatever is there, and makes
    // handler the one called; the first call also makes the pipe and its
    // reader, in the calling thread, which must run an event loop. Throws
    // AppError when the pipe cannot be made.
    static void watch(Handler handler);
};
