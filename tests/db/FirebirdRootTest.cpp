#include <sys/stat.h>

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

} // namespace
