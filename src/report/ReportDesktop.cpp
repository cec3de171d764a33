#include "report/ReportDesktop.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

namespace {
ReportDesktop *&installed()
{
    static ReportDesktop *desktop = nullptr;
    return desktop;
}
}

bool ReportDesktop::openFile(const QString &path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool ReportDesktop::composeMail(const QString &subject, const QString &attachment)
{
    return QProcess::startDetached(QStringLiteral("xdg-email"),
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
