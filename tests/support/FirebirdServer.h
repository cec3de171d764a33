#pragma once

#include <memory>

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A Firebird server on loopback for the server-mode tests, which start, stop
// and restart it. It runs with a root of its own, so that it depends on no
// other Firebird on the machine (a system server on port 3050, another test
// program's server, the system's security database): its own configuration,
// a security database of its own that knows the user VEXAMERU8, its own lock
// folder and a free port. It needs the server package (firebird3.0-server)
// and root, and runs the server as root, so the test's database files need no
// particular owner.
//
//     QString why;
//     const auto server = FirebirdServer::start(&why);
//     if (!server)
//         GTEST_SKIP() << why.toStdString();
//     connection.setDatabase(FirebirdServer::database(path));
//     server->restart();
class FirebirdServer
{
public:
    // The running server, or null with the reason the test must be skipped.
    static std::unique_ptr<FirebirdServer> start(QString *whyNot);
    ~FirebirdServer();
    FirebirdServer(const FirebirdServer &) = delete;
    FirebirdServer &operator=(const FirebirdServer &) = delete;

    void stop();
    void restart();
    // Stops the server's process where it stands (SIGSTOP), as a server that
    // no longer answers, and lets it go on (SIGCONT). stop() lets it go on first.
    void suspend();
    void resume();

    // What "gfix -v -full" finds wrong in the database at localPath, checked
    // through this server with the tests' user: empty when the database is
    // whole. Waits for the server to let the checker in alone (an attachment
    // of a process that ended may still be going).
    QString validate(const QString &localPath);

    // The server as "MERU.INI" names it ([MERU] Servidor): "127.0.0.1/<port>".
    // The port is a free one, chosen at the first call and kept while the
    // process runs, so a "MERU.INI" written before the start and a restart
    // name the same server.
    static QString host();
    // The database text that reaches a file through this server.
    static QString database(const QString &localPath);

private:
    FirebirdServer();
    void makeRoot();
    void run();
    QProcessEnvironment environment() const;

    QTemporaryDir m_root;
    QProcess m_process;
    bool m_suspended = false;
};
