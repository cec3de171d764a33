#include <chrono>
#include <fcntl.h>
#include <functional>
#include <future>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "db/Connection.h"
#include "db/FirebirdRoot.h"
#include "db/Query.h"
#include "platform/AppError.h"
#include "support/CaseName.h"
#include "support/TestDatabase.h"

namespace {

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

ino_t inodeOf(const QString &path)
{
    struct stat info
    {
    };
    ::stat(QFile::encodeName(path).constData(), &info);
    return info.st_ino;
}

// The active lines of a configuration that set a key.
QStringList settings(const QByteArray &conf, const QString &key)
{
    const QRegularExpression line(QStringLiteral("^\\s*%1\\s*=.*$").arg(key),
                                  QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption);
    QStringList found;
    for (auto it = line.globalMatch(QString::fromLatin1(conf)); it.hasNext();)
        found << it.next().captured(0).trimmed();
    return found;
}

TEST(FirebirdRootTest, RootHoldsTheInstalledConfigurationInSuperClassicModeAndRealCopies)
{
    const QString installed = db::FirebirdRoot::installed();
    ASSERT_FALSE(installed.isEmpty());
    QTemporaryDir dir;
    const QString root = dir.path() + QStringLiteral("/Firebird");
    db::FirebirdRoot::write(root);

    const QByteArray conf = bytesOf(root + QStringLiteral("/firebird.conf"));
    EXPECT_EQ(settings(conf, QStringLiteral("ServerMode")), QStringList{QStringLiteral("ServerMode = SuperClassic")});
    EXPECT_EQ(settings(conf, QStringLiteral("DefaultDbCachePages")),
              QStringList{QStringLiteral("DefaultDbCachePages = 2048")});
    // The installation's other settings stay as they are.
    const QByteArray original = bytesOf(installed + QStringLiteral("/firebird.conf"));
    EXPECT_EQ(settings(conf, QStringLiteral("RemoteBindAddress")),
              settings(original, QStringLiteral("RemoteBindAddress")));

    for (const char *name : {"intl/fbintl.conf", "intl/libfbintl.so", "databases.conf"}) {
        SCOPED_TRACE(name);
        const QFileInfo copy(root + u'/' + QLatin1String(name));
        EXPECT_TRUE(copy.isFile());
        EXPECT_FALSE(copy.isSymLink());
        EXPECT_EQ(bytesOf(copy.filePath()), bytesOf(installed + u'/' + QLatin1String(name)));
    }
}

TEST(FirebirdRootTest, RefreshReplacesWhatChangedAndLeavesTheRest)
{
    QTemporaryDir dir;
    const QString root = dir.path();
    db::FirebirdRoot::write(root);
    const QByteArray conf = bytesOf(root + QStringLiteral("/firebird.conf"));
    const ino_t untouched = inodeOf(root + QStringLiteral("/intl/fbintl.conf"));
    {
        QFile changed(root + QStringLiteral("/firebird.conf"));
        changed.open(QIODevice::WriteOnly | QIODevice::Truncate);
        changed.write("ServerMode = Super\n");
    }
    QFile::remove(root + QStringLiteral("/intl/libfbintl.so"));

    db::FirebirdRoot::write(root);
    EXPECT_EQ(bytesOf(root + QStringLiteral("/firebird.conf")), conf);
    EXPECT_EQ(bytesOf(root + QStringLiteral("/intl/libfbintl.so")),
              bytesOf(db::FirebirdRoot::installed() + QStringLiteral("/intl/libfbintl.so")));
    EXPECT_EQ(inodeOf(root + QStringLiteral("/intl/fbintl.conf")), untouched);
    // No temporary file is left behind.
    EXPECT_EQ(QDir(root).entryList({QStringLiteral(".*")}, QDir::Hidden | QDir::Files), QStringList());
}

TEST(FirebirdRootTest, FolderThatCannotBeMadeIsToldInPortuguese)
{
    QTemporaryDir dir;
    QFile blocker(dir.path() + QStringLiteral("/arquivo"));
    blocker.open(QIODevice::WriteOnly);
    blocker.close();
    try {
        db::FirebirdRoot::write(blocker.fileName() + QStringLiteral("/Firebird"));
        FAIL() << "no error";
    } catch (const AppError &error) {
        EXPECT_TRUE(error.message().startsWith(QStringLiteral("Não foi possível criar a pasta \"")))
            << error.message().toStdString();
    }
}

// Writes the root on another thread. A read left blocked on a pipe is freed
// after a few seconds (the pipe opened for writing and closed again, which
// ends it), and the result then says so, rather than the test hanging.
QString writeWithoutHanging(const QString &root, const QStringList &pipes)
{
    auto writing = std::async(std::launch::async, [root]() -> QString {
        try {
            db::FirebirdRoot::write(root);
            return {};
        } catch (const AppError &error) {
            return error.message();
        }
    });
    if (writing.wait_for(std::chrono::seconds(10)) == std::future_status::ready)
        return writing.get();
    for (const QString &pipe : pipes) {
        const int fd = ::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0)
            ::close(fd);
    }
    writing.wait();
    return QStringLiteral("blocked reading the root");
}

// Start-up compares each file of the root with what it must hold: one that is
// no regular file (a pipe would block the comparison forever, with no window
// on the screen; a link would leave no real copy) is replaced, and a folder
// in a file's place is refused with the reason.
struct EntryCase
{
    const char *name;
    const char *file;
    void (*put)(const QString &path);
    bool refused;
};

void makePipe(const QString &path)
{
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
}

const EntryCase kEntryCases[] = {
    {"pipe for firebird.conf", "firebird.conf", makePipe, false},
    {"pipe for a character-set file", "intl/fbintl.conf", makePipe, false},
    {"link to the installed file", "intl/libfbintl.so",
     [](const QString &path) {
         ASSERT_TRUE(QFile::link(db::FirebirdRoot::installed() + QStringLiteral("/intl/libfbintl.so"), path));
     },
     false},
    {"folder for firebird.conf", "firebird.conf", [](const QString &path) { ASSERT_TRUE(QDir().mkpath(path)); }, true},
};

class FirebirdRootEntryTest : public ::testing::TestWithParam<EntryCase>
{
};

TEST_P(FirebirdRootEntryTest, EntryThatIsNoRegularFileIsReplacedOrRefused)
{
    const EntryCase &c = GetParam();
    QTemporaryDir reference;
    db::FirebirdRoot::write(reference.path());
    QTemporaryDir dir;
    const QString root = dir.path();
    db::FirebirdRoot::write(root);
    const QString path = root + u'/' + QLatin1String(c.file);
    QFile::remove(path);
    c.put(path);

    const QString error = writeWithoutHanging(root, {path});
    if (c.refused) {
        EXPECT_TRUE(error.contains(QStringLiteral("\"%1\"").arg(path))) << error.toStdString();
        return;
    }
    EXPECT_EQ(error, QString());
    const QFileInfo entry(path);
    EXPECT_TRUE(entry.isFile() && !entry.isSymLink());
    EXPECT_EQ(bytesOf(path), bytesOf(reference.path() + u'/' + QLatin1String(c.file)));
}

INSTANTIATE_TEST_SUITE_P(, FirebirdRootEntryTest, ::testing::ValuesIn(kEntryCases), NameOfCase());

// The test programs run with the program's root, as the program does: a file
// this process holds open can be read by another process at the same time.
TEST(FirebirdRootTest, AnotherProcessReadsAFileThisProcessHasOpen)
{
    ASSERT_TRUE(db::FirebirdRoot::prepared());
    EXPECT_EQ(QString::fromLocal8Bit(qgetenv("FIREBIRD")), db::FirebirdRoot::userFolder());
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/MERU2019.FDB");
    TestDatabase::copyAccountingTemplate(path);
    db::Connection connection;
    connection.setDatabase(path);
    db::Query query(connection);
    query.setSql(QStringLiteral("INSERT INTO CADCLI (EST, MEXER, CLNT1) VALUES ('GO', 2019, 'Município')"));
    query.execute();

    const QString out = TestDatabase::runIsql(path, QStringLiteral("SELECT CLNT1 FROM CADCLI;\n"));
    EXPECT_TRUE(out.contains(QStringLiteral("Município"))) << out.toStdString();
    EXPECT_TRUE(connection.connected());
}

// The environment the client library reads is set on the main thread only:
// a read's worker thread finds the root in place or fails, and sets nothing.
TEST(FirebirdRootTest, AWorkerThreadNeverSetsTheEnvironment)
{
    ASSERT_TRUE(db::FirebirdRoot::prepared());
    const QByteArray before = qgetenv("FIREBIRD");
    QTemporaryDir dir;
    bool refused = false;
    bool required = false;
    std::thread worker([&] {
        try {
            db::FirebirdRoot::prepare(dir.path() + QStringLiteral("/Firebird"));
        } catch (const AppError &) {
            refused = true;
        }
        try {
            db::FirebirdRoot::require();
            required = true;
        } catch (const AppError &) {}
    });
    worker.join();
    const QByteArray after = qgetenv("FIREBIRD");
    qputenv("FIREBIRD", before);
    EXPECT_TRUE(refused);
    EXPECT_TRUE(required);
    EXPECT_EQ(after, before);
    EXPECT_FALSE(QFileInfo::exists(dir.path() + QStringLiteral("/Firebird")));
}

} // namespace
