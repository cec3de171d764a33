#include "platform/TerminationSignals.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>

#include "platform/AppError.h"

namespace {

const int kSignals[] = {SIGTERM, SIGINT};

int writeEnd = -1;
QSocketNotifier *reader = nullptr; // lives as long as the process: a signal can come until it ends

// Only what is safe in a signal handler: one byte into a pipe that never blocks.
extern "C" void onSignal(int signalNumber)
{
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    [[maybe_unused]] const ssize_t written = ::write(writeEnd, &byte, 1);
    errno = saved;
}

TerminationSignals::Handler &currentHandler()
{
    static TerminationSignals::Handler handler;
    return handler;
}

void readPending(int readEnd)
{
    unsigned char received[16];
    for (;;) {
        const ssize_t count = ::read(readEnd, received, sizeof received);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return;
        for (ssize_t i = 0; i < count; ++i)
            if (currentHandler())
                currentHandler()(received[i]);
    }
}

void makeReader()
{
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
        throw AppError(QStringLiteral("Não foi possível preparar o tratamento dos sinais de término (erro %1 do "
                                      "sistema).")
                           .arg(errno));
    writeEnd = ends[1];
    const int readEnd = ends[0];
    reader = new QSocketNotifier(readEnd, QSocketNotifier::Read);
    QObject::connect(reader, &QSocketNotifier::activated, reader, [readEnd] { readPending(readEnd); });
}

}

void TerminationSignals::watch(Handler handler)
{
    if (writeEnd < 0)
        makeReader();
    currentHandler() = std::move(handler);
    struct sigaction action
    {
    };
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signalNumber : kSignals)
        ::sigaction(signalNumber, &action, nullptr);
}
