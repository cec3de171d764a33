#include "report/ReportDesktop.h"

#include <QMimeDatabase>
#include <QProcess>

namespace {
constexpr int kQueryMilliseconds = 10000;

ReportDesktop *&installed()
{
    static ReportDesktop *desktop = nullptr;
    return desktop;
}

// The desktop's default application for a type of file or link, as the
// freedesktop tools know it; empty when there is none, or no such tools.
QString defaultApplication(const QString &type)
{
    QProcess query;
    query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), type});
    if (!query.waitForFinished(kQueryMilliseconds)) {
        query.kill();
        query.waitForFinished();
        return {};
    }
    if (query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0)
        return {};
    return QString::fromLocal8Bit(query.readAllStandardOutput()).trimmed();
}
}

// The launchers report success once they have started, and fail later, on
// their own, when the desktop has nothing to open the file with: so the
// desktop is asked first whether it has a program for it.
bool ReportDesktop::openFile(const QString &path)
{
    return !defaultApplication(QMimeDatabase().mimeTypeForFile(path).name()).isEmpty()
           && QProcess::startDetached(QStringLiteral("xdg-open"), {path});
}

bool ReportDesktop::composeMail(const QString &subject, const QString &attachment)
{
    return !defaultApplication(QStringLiteral("x-scheme-handler/mailto")).isEmpty()
           && QProcess::startDetached(QStringLiteral("xdg-email"),
                                      {QStringLiteral("--subject"), subject, QStringLiteral("--attach"), attachment});
}

ReportDesktop &ReportDesktop::instance()
{
    static ReportDesktop desktop;
    return installed() ? *installed() : desktop;
}

void ReportDesktop::install(ReportDesktop *desktop)
{
    installed() = desktop;
}
