#include "support/FirebirdServer.h"

#include <stdexcept>

#include <arpa/inet.h>
#include <csignal>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>

namespace {

const QString kServer = QStringLiteral("/usr/sbin/firebird");
constexpr quint16 kPort = 3050;

bool portAnswers()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(kPort);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool answers = ::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    ::close(fd);
    return answers;
}

bool waitFor(bool answering, int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (portAnswers() != answering) {
        if (timer.elapsed() > milliseconds)
            return false;
        QThread::msleep(50);
    }
    return true;
}

// The server runs as installed, with the system's configuration in its
// default mode, not with the private root of the test programs.
QProcessEnvironment installedFirebird()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("FIREBIRD"));
    return environment;
}

// Embedded access to the security database, which the server holds while it runs.
void addUser()
{
    QProcess isql;
    isql.setProcessEnvironment(installedFirebird());
    isql.start(QStringLiteral(MERU_ISQL), {QStringLiteral("-q"), QStringLiteral("-user"), QStringLiteral("SYSDBA"),
                                           QStringLiteral("security.db")});
    isql.write("CREATE OR ALTER USER VEXAMERU8 PASSWORD 'tovu' USING PLUGIN Srp;\n"
               "GRANT CREATE DATABASE TO USER VEXAMERU8;\nCOMMIT;\n");
    isql.closeWriteChannel();
    isql.waitForFinished(30000);
    const QByteArray out = isql.readAllStandardOutput() + isql.readAllStandardError();
    if (isql.exitCode() != 0 || out.contains("failed"))
        throw std::runtime_error("cannot add the user VEXAMERU8 to the security database: " + out.toStdString());
}

}

std::unique_ptr<FirebirdServer> FirebirdServer::start(QString *whyNot)
{
    if (!QFileInfo(kServer).isExecutable()) {
        *whyNot = QStringLiteral("no Firebird server here (package firebird3.0-server): server-mode test skipped");
        return nullptr;
    }
    if (::geteuid() != 0) {
        *whyNot = QStringLiteral("the server-mode tests run the Firebird server as root: skipped");
        return nullptr;
    }
    const QByteArray lockPath = QFile::encodeName(QDir::tempPath() + QStringLiteral("/meru-test-firebird-server.lock"));
    const int lock = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lock < 0 || ::flock(lock, LOCK_EX) != 0)
        throw std::runtime_error("cannot take the server lock");
    if (portAnswers()) {
        ::close(lock);
        *whyNot = QStringLiteral("another Firebird server holds 127.0.0.1:3050: server-mode test skipped");
        return nullptr;
    }
    std::unique_ptr<FirebirdServer> server(new FirebirdServer(lock));
    server->run();
    return server;
}

FirebirdServer::FirebirdServer(int lock)
    : m_lock(lock)
{
    // The server goes with the test program, however that ends.
    m_process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    m_process.setProcessChannelMode(QProcess::ForwardedChannels);
    m_process.setProcessEnvironment(installedFirebird());
}

FirebirdServer::~FirebirdServer()
{
    stop();
    ::close(m_lock);
}

void FirebirdServer::run()
{
    addUser();
    m_process.start(kServer, {});
    if (!m_process.waitForStarted(10000) || !waitFor(true, 10000))
        throw std::runtime_error("the Firebird server did not start");
}

void FirebirdServer::stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    // The server waits for attachments with open cursors to end before it goes
    // down; a few seconds, then it is stopped the hard way, as in a crash.
    m_process.terminate();
    if (!m_process.waitForFinished(3000)) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    waitFor(false, 5000);
}

void FirebirdServer::restart()
{
    stop();
    run();
}

QString FirebirdServer::database(const QString &localPath)
{
    return QStringLiteral("127.0.0.1:") + localPath;
}
