#pragma once

#include <chrono>
#include <functional>

// The application's request to end, which may come before its event loop runs
// (the year's database missing while the data module is created).
class ApplicationControl
{
public:
    // Asks the application to end with a non-zero code once control returns to its loop.
    static void terminate();
    static bool terminationRequested();

    // Ends the application without a question (a termination signal): from
    // now on every box is answered without being shown (MessageService),
    // every event loop returns, those of the dialogs and boxes open and of any
    // opened later included, and a run stops at its next repaintDuringRun().
    // The main loop's exec() then returns exitCode, and the windows and the
    // connections go with their owners.
    static void shutDown(int exitCode);
    // From any thread, ahead of shutDown(): from now on the application is
    // ending (shuttingDown(), the boxes and the runs as above), though its
    // loops return only once shutDown() has run on the GUI thread. The first
    // code given, here or there, is the one kept.
    static void markShuttingDown(int exitCode);
    static bool shuttingDown();
    static int shutdownExitCode();

    // Lets the pending events but user input through, so that a long run on
    // the GUI thread repaints its screen; a click waits until the run has
    // returned, so nothing closes the screen under it. Throws ShutdownRequested
    // when the application is ending.
    static void repaintDuringRun();

    // Waits for work on another thread: finishedWithin(limit) blocks until the
    // work is done or limit has passed, and tells whether it is done. On the
    // GUI thread the screen meanwhile goes on as with repaintDuringRun(): it
    // repaints, its timers run and a close request is answered (a running
    // screen refuses it), but user input waits; and when the application is
    // ending, the wait stops with ShutdownRequested. Elsewhere it just waits.
    static void waitDuringRun(const std::function<bool(std::chrono::milliseconds limit)> &finishedWithin);

    static void reset();
};
