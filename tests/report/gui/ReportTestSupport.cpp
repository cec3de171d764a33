/*
 * Helpers that run command-line tools and return their standard output, so tests can read text and
 * page counts out of written PDFs. Every PDF helper goes through runTool, so a failing or hung
 * tool shows up as empty text.
 */
#include "ReportTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

QString runTool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    // Waits at most 60 s; a timeout or a nonzero exit returns empty text.
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString pdfText(const QString &pdf)
{
    return runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
}

QString pdfInfo(const QString &pdf, bool metadata)
{
    QStringList arguments{pdf};
    if (metadata)
        arguments.prepend(QStringLiteral("-meta"));
    return runTool(QStringLiteral("pdfinfo"), arguments);
}

int pdfPages(const QString &pdf)
{
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(pdfInfo(pdf));
    // With no "Pages:" line, as with empty tool output, the result is -1.
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

void keepSample(const QString &path)
{
    const QString folder = qEnvironmentVariable("MERU_KEEP_REPORTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    const QString target = QDir(folder).filePath(QFileInfo(path).fileName());
    QFile::remove(target);
    QFile::copy(path, target);
}
