#include "platform/ApplicationControl.h"

#include <optional>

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

std::optional<int> &shutdownCode()
{
    static std::optional<int> code;
    return code;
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

void ApplicationControl::shutDown(int exitCode)
{
    if (shutdownCode())
        return;
    shutdownCode() = exitCode;
    // Every loop running returns, and one started later returns at once, until
    // the main loop is entered again: a loop not yet entered is main()'s to skip.
    QCoreApplication::exit(exitCode);
}

bool ApplicationControl::shuttingDown()
{
    return shutdownCode().has_value();
}

int ApplicationControl::shutdownExitCode()
{
    return shutdownCode().value_or(0);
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
    shutdownCode().reset();
}
