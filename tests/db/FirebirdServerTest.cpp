#include <functional>
#include <memory>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "support/CaseName.h"
#include "support/FirebirdServer.h"
#include "support/TestDatabase.h"

// The server-mode tests depend on nothing else on the machine: their server
// comes up and serves while another Firebird holds what an installed server
// uses, the port 3050 and the system's security database.
namespace {

// Something held for the length of a case; released when it goes.
using Held = std::shared_ptr<void>;

// A listener on 127.0.0.1:3050, unless something listens there already.
Held port3050()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(3050);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    if (::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 || ::listen(fd, 4) != 0) {
        ::close(fd);
        return {};
    }
    return Held(nullptr, [fd](void *) { ::close(fd); });
}

// The system's security database attached by this process's engine, in the
// program's mode, unless another engine (a running system server) holds it already.
Held systemSecurityDatabase()
{
    auto connection = std::make_shared<db::Connection>();
    connection->setDatabase(QStringLiteral("/var/lib/firebird/3.0/system/security3.fdb"));
    try {
        connection->open();
    } catch (const db::DbError &) {
        return {};
    }
    return connection;
}

struct HeldCase
{
    const char *name;
    std::function<Held()> hold;
};

const HeldCase kFirebirdServerHeldCases[] = {
    {"port 3050 taken", port3050},
    {"system security database held by another engine", systemSecurityDatabase},
};

class FirebirdServerHeldTest : public ::testing::TestWithParam<HeldCase>
{
};

TEST_P(FirebirdServerHeldTest, ServesWhileAnotherFirebirdHoldsWhatAnInstalledServerUses)
{
    if (!QFileInfo(QStringLiteral("/usr/sbin/firebird")).isExecutable() || ::geteuid() != 0)
        GTEST_SKIP() << "the server-mode tests need the Firebird server package and root";

    const HeldCase &c = GetParam();
    const Held held = c.hold();
    QString why;
    const auto server = FirebirdServer::start(&why);
    ASSERT_TRUE(server) << why.toStdString();

    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/MERU2019.FDB");
    TestDatabase::copyAccountingTemplate(path);
    db::Connection connection;
    connection.setDatabase(FirebirdServer::database(path));
    db::Query query(connection);
    query.setSql(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'CADCLI'"));
    query.open();
    ASSERT_TRUE(query.next());
    EXPECT_EQ(query.value(0).toInt(), 1);
}

INSTANTIATE_TEST_SUITE_P(, FirebirdServerHeldTest, ::testing::ValuesIn(kFirebirdServerHeldCases), NameOfCase());

} // namespace
