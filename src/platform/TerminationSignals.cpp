#include "platform/TerminationSignals.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <mutex>
#include <system_error>
#include <thread>
#include <unistd.h>

#include <QMetaObject>
#include <QObject>

#include "platform/AppError.h"

namespace {

const int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

int writeEnd = -1;

// Only what is safe in a signal handler: one byte into a pipe that never blocks.
extern "C" void onSignal(int signalNumber)
{
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    [[maybe_unused]] const ssize_t written = ::write(writeEnd, &byte, 1);
    errno = saved;
}

struct Handlers
{
    std::mutex lock;
    TerminationSignals::Handler handler;
    TerminationSignals::Handler urgent;
    QObject *receiver = nullptr; // of the thread whose loop runs handler
};

// Never destroyed, nor is its receiver: a signal can come until the process
// ends, static destructors included, and the reading thread runs until then.
Handlers &handlers()
{
    static Handlers &current = *new Handlers;
    return current;
}

TerminationSignals::Handler handlerOf(TerminationSignals::Handler Handlers::*which)
{
    Handlers &current = handlers();
    const std::lock_guard<std::mutex> lock(current.lock);
    return current.*which;
}

void take(int signalNumber)
{
    QMetaObject::invokeMethod(
        handlers().receiver,
        [signalNumber] {
            if (const TerminationSignals::Handler handler = handlerOf(&Handlers::handler))
                handler(signalNumber);
        },
        Qt::QueuedConnection);
    if (const TerminationSignals::Handler urgent = handlerOf(&Handlers::urgent))
        urgent(signalNumber);
}

void readForever(int readEnd)
{
    for (;;) {
        unsigned char received[16];
        const ssize_t count = ::read(readEnd, received, sizeof received);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return;
        for (ssize_t i = 0; i < count; ++i)
            take(received[i]);
    }
}

[[noreturn]] void failToWatch(int systemError)
{
    throw AppError(QStringLiteral("Não foi possível preparar o tratamento dos sinais de término (erro %1 do "
                                  "sistema).")
                       .arg(systemError));
}

void makeReader()
{
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        failToWatch(errno);
    // The handler's end never blocks; the reader's end waits for the next signal.
    if (::fcntl(ends[1], F_SETFL, O_NONBLOCK) != 0) {
        const int error = errno;
        ::close(ends[0]);
        ::close(ends[1]);
        failToWatch(error);
    }
    try {
        std::thread(readForever, ends[0]).detach();
    } catch (const std::system_error &error) {
        ::close(ends[0]);
        ::close(ends[1]);
        failToWatch(error.code().value());
    }
    writeEnd = ends[1];
}

// A program started through nohup finds the hang-up ignored, and is meant to outlive its terminal.
bool hangUpIgnored()
{
    struct sigaction current
    {
    };
    return ::sigaction(SIGHUP, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

}

void TerminationSignals::watch(Handler handler, Handler urgent)
{
    Handlers &current = handlers();
    {
        const std::lock_guard<std::mutex> lock(current.lock);
        current.handler = std::move(handler);
        current.urgent = std::move(urgent);
        if (!current.receiver)
            current.receiver = new QObject;
    }
    if (writeEnd < 0)
        makeReader();
    struct sigaction action
    {
    };
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signalNumber : kSignals)
        if (signalNumber != SIGHUP || !hangUpIgnored())
            ::sigaction(signalNumber, &action, nullptr);
}
