// A program whose main thread blocks where no event loop runs, for the test
// of the bound on the end after a termination signal: it watches the signals
// as the program does (watchTerminationSignals), writes one file whole and
// begins another, says "blocked" and opens for reading the FIFO named by its
// first argument, which no writer ever opens. Its second argument is the
// folder of the files.
#include <cstdio>

#include <QCoreApplication>
#include <QFile>

#include "platform/AtomicFile.h"

#include "Startup.h"

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3)
        return 2;
    watchTerminationSignals();
    const QString folder = QFile::decodeName(argv[2]);
    AtomicFile whole(folder + QStringLiteral("/INTEIRO.IMPT"), AtomicFile::PathText::Local);
    whole.write("1;2;\r\n");
    whole.commit();
    AtomicFile begun(folder + QStringLiteral("/COMECADO.IMPT"), AtomicFile::PathText::Local);
    begun.write(QByteArray(100 * 1024, 'x'));
    std::printf("blocked\n");
    std::fflush(stdout);
    QFile fifo(QFile::decodeName(argv[1]));
    return fifo.open(QIODevice::ReadOnly) ? 3 : 4;
}
