#include <sys/inotify.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/IniFile.h"
#include "platform/RecentFolders.h"
#include "platform/RegularFile.h"
#include "platform/WindowsPath.h"
#include "support/CaseName.h"
#include "support/NotAFile.h"
#include "support/QtPrint.h"

namespace {

const NotAFile::Kind kKinds[] = {NotAFile::Kind::Pipe, NotAFile::Kind::Folder, NotAFile::Kind::Device};

QString reasonFor(NotAFile::Kind kind)
{
    return kind == NotAFile::Kind::Folder ? QStringLiteral("existe uma pasta com esse nome")
                                          : QStringLiteral("não é um arquivo comum, e sim um pipe ou um dispositivo");
}

// The opens of an entry (a file, a pipe, a folder) from now on, as the system reports them.
class OpenWatch
{
public:
    explicit OpenWatch(const QString &path)
        : m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        EXPECT_GE(::inotify_add_watch(m_fd, QFile::encodeName(path).constData(), IN_OPEN), 0);
    }
    ~OpenWatch() { ::close(m_fd); }
    OpenWatch(const OpenWatch &) = delete;
    OpenWatch &operator=(const OpenWatch &) = delete;

    bool opened() const
    {
        char events[4096];
        return ::read(m_fd, events, sizeof events) > 0;
    }

private:
    int m_fd;
};

class RegularFileTest : public ::testing::Test
{
protected:
    QString write(const QString &name, const QByteArray &bytes)
    {
        QFile file(dir.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return file.fileName();
    }

    QTemporaryDir dir;
};

TEST_F(RegularFileTest, ARegularFileOrALinkToOneIsReadWhole)
{
    const QString path = write(QStringLiteral("MERU.INI"), "[MERU]\r\nAno=2019\r\n");
    const QString link = dir.filePath(QStringLiteral("LIGACAO.INI"));
    ASSERT_TRUE(QFile::link(path, link));
    for (const QString &name : {path, link}) {
        const RegularFile::Contents file = RegularFile::read(name);
        EXPECT_TRUE(file.ok()) << name.toStdString();
        EXPECT_EQ(file.bytes, QByteArray("[MERU]\r\nAno=2019\r\n"));
        EXPECT_EQ(file.reason, QString());
    }
    // The installation's Windows path text is mapped as every other file open maps it.
    EXPECT_TRUE(RegularFile::read(dir.path() + QStringLiteral("\\meru.ini")).ok());

    const RegularFile::Contents missing = RegularFile::read(dir.filePath(QStringLiteral("FALTA.INI")));
    EXPECT_EQ(missing.status, RegularFile::Status::Missing);
    EXPECT_EQ(missing.bytes, QByteArray());
    EXPECT_EQ(RegularFile::read(QString()).status, RegularFile::Status::Missing);
}

// A pipe or a folder is refused for what it is, without being opened (opening
// a device may do something of its own); a regular file is opened, which shows
// that the watch sees an open.
TEST_F(RegularFileTest, WhatIsNoRegularFileIsNotOpened)
{
    const QString regular = write(QStringLiteral("MERU.INI"), "[MERU]\r\n");
    const OpenWatch regularWatch(regular);
    ASSERT_TRUE(RegularFile::read(regular).ok());
    EXPECT_TRUE(regularWatch.opened());

    for (const NotAFile::Kind kind : {NotAFile::Kind::Pipe, NotAFile::Kind::Folder}) {
        SCOPED_TRACE(NotAFile::name(kind));
        const QString path = dir.filePath(QString::fromLatin1(NotAFile::name(kind)));
        const NotAFile entry(kind, path);
        const OpenWatch watch(path);
        EXPECT_EQ(RegularFile::read(path).status, RegularFile::Status::NotRegular);
        EXPECT_FALSE(watch.opened());
    }
}

class NotAFileReadersTest : public RegularFileTest, public ::testing::WithParamInterface<NotAFile::Kind>
{
};

// A pipe in a file's place blocked the program until something wrote into it
// (at start-up, reading "MERU.INI"); a device or a folder is no file either.
// Each reader of this layer takes any of them as no file, at once.
TEST_P(NotAFileReadersTest, ReadsAsNoFileWithoutWaiting)
{
    const NotAFile::Kind kind = GetParam();
    const QString path = dir.filePath(QStringLiteral("MERU.INI"));
    NotAFile entry(kind, path);

    const RegularFile::Contents file = RegularFile::read(path);
    EXPECT_EQ(file.status, RegularFile::Status::NotRegular);
    EXPECT_EQ(file.reason, reasonFor(kind));
    EXPECT_EQ(file.bytes, QByteArray());
    EXPECT_FALSE(WindowsPath::fileExists(path));
    EXPECT_EQ(IniFile(path).readString(QStringLiteral("MERU"), QStringLiteral("Ano"), QStringLiteral("padrão")),
              QStringLiteral("padrão"));

    const QString chosen = dir.filePath(QStringLiteral("relatorios"));
    QDir().mkpath(chosen);
    RecentFolders folders(path);
    EXPECT_EQ(folders.folder(QStringLiteral("Relatorios")), QString());
    folders.remember(QStringLiteral("Relatorios"), chosen);
    EXPECT_FALSE(entry.freedABlockedRead()) << "a read waited on the pipe";

    // The remembered folder takes the entry's place, whole; a folder there stays and nothing is told.
    const QString next = RecentFolders(path).folder(QStringLiteral("Relatorios"));
    EXPECT_EQ(next, kind == NotAFile::Kind::Folder ? QString() : chosen);
}

INSTANTIATE_TEST_SUITE_P(, NotAFileReadersTest, ::testing::ValuesIn(kKinds),
                         [](const auto &info) { return caseName(NotAFile::name(info.param)); });

}
