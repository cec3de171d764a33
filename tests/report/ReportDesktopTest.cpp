#include <optional>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include "report/ReportDesktop.h"

namespace {
// Stand-ins for the desktop's freedesktop tools, first on the PATH while the
// test runs: xdg-mime answers with the given default application (none when
// empty); xdg-open and xdg-email write down how they were called.
class FakeDesktopTools
{
public:
    explicit FakeDesktopTools(const QString &defaultApplication)
        : m_path(qgetenv("PATH"))
    {
        write(QStringLiteral("xdg-mime"), defaultApplication.isEmpty()
                                              ? QStringLiteral("exit 0")
                                              : QStringLiteral("echo %1").arg(defaultApplication));
        for (const QString &launcher : {QStringLiteral("xdg-open"), QStringLiteral("xdg-email")})
            write(launcher, QStringLiteral("echo \"%1 $*\" >> '%2'").arg(launcher, log()));
        qputenv("PATH", QFile::encodeName(m_bin.path()) + ':' + m_path);
    }
    ~FakeDesktopTools() { qputenv("PATH", m_path); }

    QString log() const { return m_bin.filePath(QStringLiteral("chamadas.log")); }
    // What the launchers were called with, once one has been (they start detached).
    QStringList calls(int wanted) const
    {
        QStringList lines;
        for (QDeadlineTimer deadline(5000); !deadline.hasExpired(); QThread::msleep(20)) {
            QFile file(log());
            if (file.open(QIODevice::ReadOnly))
                lines = QString::fromLocal8Bit(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
            if (lines.size() >= wanted)
                break;
        }
        return lines;
    }

private:
    void write(const QString &name, const QString &body)
    {
        QFile script(m_bin.filePath(name));
        script.open(QIODevice::WriteOnly);
        script.write("#!/bin/sh\n" + body.toLocal8Bit() + '\n');
        script.close();
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    QTemporaryDir m_bin;
    QByteArray m_path;
};
}

namespace {

// Without a mail client or a program for spreadsheets the launchers would
// start, report success and fail afterwards with only a line on the
// terminal: the desktop is asked first, and the failure is told.
class ReportDesktopMissingTest : public ::testing::TestWithParam<bool>
{
};

TEST_P(ReportDesktopMissingTest, NoProgramForTheFileOrNoMailClientIsAFailureAndStartsNothing)
{
    const bool tools = GetParam();
    QTemporaryDir empty;
    const QByteArray path = qgetenv("PATH");
    std::optional<FakeDesktopTools> fake;
    if (tools)
        fake.emplace(QString());
    else
        qputenv("PATH", QFile::encodeName(empty.path()));
    ReportDesktop desktop;
    EXPECT_FALSE(desktop.openFile(QStringLiteral("/tmp/despesas.xlsx")));
    EXPECT_FALSE(desktop.composeMail(QStringLiteral("Despesas"), QStringLiteral("/tmp/Despesas.pdf")));
    if (fake) {
        QThread::msleep(200);
        EXPECT_FALSE(QFile::exists(fake->log())) << "no launcher was started";
    } else {
        qputenv("PATH", path);
    }
}

INSTANTIATE_TEST_SUITE_P(, ReportDesktopMissingTest, ::testing::Bool(), [](const auto &info) {
    return info.param ? "TheDesktopNamesNoProgram" : "NoFreedesktopToolsAtAll";
});

} // namespace

TEST(ReportDesktop, WithTheDesktopsProgramsTheLaunchersGetTheFile)
{
    FakeDesktopTools tools(QStringLiteral("programa.desktop"));
    ReportDesktop desktop;
    EXPECT_TRUE(desktop.openFile(QStringLiteral("/tmp/despesas.xlsx")));
    ASSERT_EQ(tools.calls(1), QStringList{QStringLiteral("xdg-open /tmp/despesas.xlsx")});
    EXPECT_TRUE(desktop.composeMail(QStringLiteral("Despesas"), QStringLiteral("/tmp/Despesas.pdf")));
    EXPECT_EQ(tools.calls(2).value(1), QStringLiteral("xdg-email --subject Despesas --attach /tmp/Despesas.pdf"));
}
