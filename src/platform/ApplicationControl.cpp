#include "platform/ApplicationControl.h"

#include <atomic>
#include <utility>

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include "platform/ShutdownRequested.h"

namespace {
bool &requested()
{
    static bool value = false;
    return value;
}

constexpr int kNoCode = -1;

// Set from any thread (a signal's watcher), so read from any thread too.
std::atomic<int> &shutdownCode()
{
    static std::atomic<int> code{kNoCode};
    return code;
}

// The GUI thread's own: whether it has ended the loops.
bool &loopsEnded()
{
    static bool value = false;
    return value;
}
}

void ApplicationControl::terminate()
{
    requested() = true;
    if (auto *app = QCoreApplication::instance())
        QMetaObject::invokeMethod(
            app, [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
}

bool ApplicationControl::terminationRequested()
{
    return requested();
}

void ApplicationControl::markShuttingDown(int exitCode)
{
    int none = kNoCode;
    shutdownCode().compare_exchange_strong(none, exitCode);
}

void ApplicationControl::shutDown(int exitCode)
{
    markShuttingDown(exitCode);
    if (std::exchange(loopsEnded(), true))
        return;
    // Every loop running returns, and one started later returns at once, until
    // the main loop is entered again: a loop not yet entered is main()'s to skip.
    QCoreApplication::exit(shutdownExitCode());
}

bool ApplicationControl::shuttingDown()
{
    return shutdownCode() != kNoCode;
}

int ApplicationControl::shutdownExitCode()
{
    const int code = shutdownCode();
    return code == kNoCode ? 0 : code;
}

void ApplicationControl::repaintDuringRun()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (shuttingDown())
        throw ShutdownRequested();
}

void ApplicationControl::waitDuringRun(const std::function<bool(std::chrono::milliseconds)> &finishedWithin)
{
    const QCoreApplication *app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread()) {
        while (!finishedWithin(std::chrono::seconds(1))) {}
        return;
    }
    // Often enough that the screen looks alive; events that arrive meanwhile wait at most this long.
    constexpr std::chrono::milliseconds kRepaintInterval{20};
    while (!finishedWithin(kRepaintInterval))
        repaintDuringRun();
}

void ApplicationControl::reset()
{
    requested() = false;
    shutdownCode() = kNoCode;
    loopsEnded() = false;
}
