/*
 * Runs a private Firebird server for the tests. start() checks that the server binary exists and
 * that the process is root, then builds the server. The constructor prepares a temporary root and
 * the process settings. makeRoot() writes the configuration and the security database there, and
 * run() starts the server and polls the port until it answers. stop() resumes a suspended server,
 * ends it and waits until the port goes quiet. One port, chosen at the first call to port(), is
 * shared by the configuration, host() and database() for the life of the test program, so a
 * restart comes back at the same address.
 */
#include "support/FirebirdServer.h"

#include <stdexcept>

#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include "db/FirebirdRoot.h"

namespace {

const QString kServer = QStringLiteral("/usr/sbin/firebird");

// The port and the address are put in network byte order, so an address that port() later fills in
// is compared and connected correctly.
sockaddr_in loopback(quint16 port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// A port nobody listens on now: the system hands one out for an address bound to port 0.
quint16 freePort()
{
    // Binding to port 0 lets the kernel pick the port, and getsockname reads back which one it
    // chose; the socket is then closed, so the server can bind that port itself.
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = loopback(0);
    socklen_t length = sizeof address;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0
        || ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length) != 0) {
        // The descriptor is only closed when the socket was made and a later step failed.
        if (fd >= 0)
            ::close(fd);
        throw std::runtime_error("cannot find a free port for the test Firebird server");
    }
    ::close(fd);
    return ntohs(address.sin_port);
}

quint16 port()
{
    // Function-local static: the first caller picks the port and every later call, restarts
    // included, gets the same one.
    static const quint16 chosen = freePort();
    return chosen;
}

// A successful connect means something listens on the port; the descriptor is closed either way.
bool portAnswers()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    sockaddr_in address = loopback(port());
    const bool answers = ::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    ::close(fd);
    return answers;
}

// Polls every 50 ms until the port's state matches answering. For example, with 10000 ms that is
// about 200 checks before it gives up and returns false.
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

// Truncates the file, and throws on a failed open or a short write.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

}

// Both refusals fill whyNot and return null, and makeRoot() and run() throw, so a caller gets
// either a running server or an exception.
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
    std::unique_ptr<FirebirdServer> server(new FirebirdServer);
    server->makeRoot();
    server->run();
    return server;
}

FirebirdServer::FirebirdServer()
{
    if (!m_root.isValid())
        throw std::runtime_error("cannot make the test Firebird server's root");
    // The server goes with the test program, however that ends.
    m_process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    // The server's output goes straight to the test program's own stdout and stderr.
    m_process.setProcessChannelMode(QProcess::ForwardedChannels);
    // m_root is declared before m_process, so it already exists when environment() reads its path.
    m_process.setProcessEnvironment(environment());
}

FirebirdServer::~FirebirdServer()
{
    stop();
}

QString FirebirdServer::host()
{
    return QStringLiteral("127.0.0.1/%1").arg(port());
}

QString FirebirdServer::database(const QString &localPath)
{
    return host() + u':' + localPath;
}

// The engine of the server, and of the isql that makes its security database,
// reads its configuration from the root and keeps its lock files there.
QProcessEnvironment FirebirdServer::environment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("FIREBIRD"), m_root.path());
    environment.insert(QStringLiteral("FIREBIRD_LOCK"), m_root.filePath(QStringLiteral("lock")));
    // Credentials and a temp folder inherited from the caller's shell would otherwise reach the
    // server, isql and gfix; gfix passes its user explicitly instead.
    for (const char *name : {"ISC_USER", "ISC_PASSWORD", "FIREBIRD_TMP"})
        environment.remove(QLatin1String(name));
    return environment;
}

// The installed configuration in the engine's default mode, which holds each
// database file for this server alone, with the port and the security
// database of this root; then the security database itself, made through the
// embedded engine, with the tests' user in it.
void FirebirdServer::makeRoot()
{
    const QString security = m_root.filePath(QStringLiteral("security3.fdb"));
    db::FirebirdRoot::write(m_root.path(),
                            {"# A server of the tests, on a port and with a security database of its own.\n",
                             {{"ServerMode", "Super"},
                              {"RemoteServicePort", QByteArray::number(port())},
                              {"RemoteBindAddress", "127.0.0.1"},
                              {"SecurityDatabase", QFile::encodeName(security)}}});
    // Gives the alias security.db to this root's security database.
    writeFile(m_root.filePath(QStringLiteral("databases.conf")), "security.db = " + QFile::encodeName(security) + '\n');
    // FIREBIRD_LOCK points here, so the folder must exist before isql or the server starts.
    if (!QDir(m_root.path()).mkpath(QStringLiteral("lock")))
        throw std::runtime_error("cannot make the test Firebird server's lock folder");

    QProcess isql;
    isql.setProcessEnvironment(environment());
    // isql gets this root's environment, so its embedded engine uses the configuration just
    // written.
    isql.start(QStringLiteral(MERU_ISQL), {QStringLiteral("-q")});
    isql.write("CREATE DATABASE '" + QFile::encodeName(security)
               + "' USER 'SYSDBA';\n"
                 "CREATE USER VEXAMERU8 PASSWORD 'tovu' USING PLUGIN Srp;\n"
                 "GRANT CREATE DATABASE TO USER VEXAMERU8;\nCOMMIT;\n");
    // Closing stdin ends the script, so isql exits once it has run it.
    isql.closeWriteChannel();
    isql.waitForFinished(30000);
    const QByteArray out = isql.readAllStandardOutput() + isql.readAllStandardError();
    // Any output counts as failure even with exit code 0, since a quiet run that succeeds prints
    // nothing.
    if (isql.exitCode() != 0 || !out.trimmed().isEmpty())
        throw std::runtime_error("cannot make the test server's security database: " + out.toStdString());
}

void FirebirdServer::run()
{
    m_process.start(kServer, {});
    // The last check rejects a port that answers while the server process has already ended.
    if (!m_process.waitForStarted(10000) || !waitFor(true, 10000) || m_process.state() != QProcess::Running)
        throw std::runtime_error("the Firebird server did not start on " + host().toStdString());
}

void FirebirdServer::stop()
{
    // Returns early when the server is not running, so the destructor after an explicit stop()
    // does nothing.
    if (m_process.state() == QProcess::NotRunning)
        return;
    // A process held by SIGSTOP would not act on SIGTERM, and every stop would then end in a kill.
    resume();
    // The server waits for attachments with open cursors to end before it goes
    // down; a few seconds, then it is stopped the hard way, as in a crash.
    m_process.terminate();
    if (!m_process.waitForFinished(3000)) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    // Waiting for the port to go quiet keeps run() in a restart from mistaking the old listener
    // for the new server.
    waitFor(false, 5000);
}

void FirebirdServer::restart()
{
    stop();
    run();
}

void FirebirdServer::suspend()
{
    // Stops the server only once, so a later resume() has exactly one SIGCONT to send.
    if (m_process.state() == QProcess::NotRunning || m_suspended)
        return;
    ::kill(static_cast<pid_t>(m_process.processId()), SIGSTOP);
    m_suspended = true;
}

void FirebirdServer::resume()
{
    // Resumes only a server that suspend() stopped.
    if (!m_suspended)
        return;
    ::kill(static_cast<pid_t>(m_process.processId()), SIGCONT);
    m_suspended = false;
}

QString FirebirdServer::validate(const QString &localPath)
{
    QElapsedTimer timer;
    timer.start();
    // Each attempt runs a new gfix. Output containing "in use" is retried every 500 ms until 30 s
    // have passed since the first attempt, and after that it is returned as it stands.
    for (;;) {
        QProcess gfix;
        gfix.setProcessEnvironment(environment());
        // Merged channels let readAll() collect both the findings and the error text.
        gfix.setProcessChannelMode(QProcess::MergedChannels);
        gfix.start(QStringLiteral(MERU_GFIX),
                   {QStringLiteral("-v"), QStringLiteral("-full"), QStringLiteral("-user"), QStringLiteral("VEXAMERU8"),
                    QStringLiteral("-password"), QStringLiteral("tovu"), database(localPath)});
        const bool ended = gfix.waitForFinished(60000);
        const QString said = QString::fromLocal8Bit(gfix.readAll()).trimmed();
        if (said.contains(QLatin1String("in use")) && timer.elapsed() < 30000) {
            QThread::msleep(500);
            continue;
        }
        // Any text is returned as it is. Empty output is returned only when gfix ended normally
        // with code 0, so an empty result never hides a failed run.
        if (!said.isEmpty() || (ended && gfix.exitStatus() == QProcess::NormalExit && gfix.exitCode() == 0))
            return said;
        return QStringLiteral("gfix did not end well (exit code %1)").arg(gfix.exitCode());
    }
}
