#pragma once

#include <memory>

#include <QProcess>
#include <QString>

// A Firebird server on loopback (127.0.0.1, port 3050) for the server-mode
// tests, which start, stop and restart it. It needs the server package
// (firebird3.0-server) and root: before each start it makes sure the
// security database knows the user VEXAMERU8 (which needs the server down),
// and it runs the server as root, so the test's database files need no
// particular owner. Test programs running side by side take turns through a
// lock file; a server this process did not start (a system one) keeps the
// port, and the tests are skipped then.
//
//     QString why;
//     const auto server = FirebirdServer::start(&why);
//     if (!server)
//         GTEST_SKIP() << why.toStdString();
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

    // The database text that reaches a file through this server.
    static QString database(const QString &localPath);

private:
    explicit FirebirdServer(int lock);
    void run();

    int m_lock;
    QProcess m_process;
};
