/*
 * Static helpers that the benchmarks share, holding no state between calls. seconds times any
 * piece of work on the steady clock, and fetchAll uses it to time one statement read through to
 * its last row. peakMemoryKb reads the process's high-water mark, makeDatabase builds a database
 * from the accounting template and an isql-fb script, and differentFiles compares two output
 * folders byte for byte.
 */
#include "BenchTools.h"

#include <chrono>
#include <cstdio>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "db/Query.h"

double BenchTools::seconds(const std::function<void()> &work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    // duration<double> keeps the fraction, so 1500 ms comes back as 1.5; the steady clock does not
    // jump when the system clock is set.
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

long BenchTools::peakMemoryKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // The line reads like "VmHWM:    123456 kB": mid(6) drops the label, and the first word after
    // trimming is the number in kB. Without the file or the line the result is -1.
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').front().toLong();
    return -1;
}

long BenchTools::fetchAll(db::Connection &connection, const QString &sql, const std::map<QString, QVariant> &params,
                          bool show)
{
    long values = 0;
    long rows = 0;
    const double time = seconds([&] {
        db::Query query(connection);
        query.setSql(sql);
        for (const auto &[name, value] : params)
            query.setParam(name, value);
        query.open();
        while (query.next()) {
            // Counts fields rather than rows, so 3 rows of 4 columns give 12.
            values += static_cast<long>(query.row().size());
            ++rows;
        }
    });
    if (show)
        std::printf("  %-40.40s %8ld rows %8.3f s\n", qPrintable(sql.simplified()), rows, time);
    return values;
}

void BenchTools::makeDatabase(const QString &path, const QString &script)
{
    QDir().mkpath(QFileInfo(path).path());
    // QFile::copy fails when the target exists, so an earlier database is removed first.
    QFile::remove(path);
    if (!QFile::copy(QStringLiteral(MERU_FIXTURES_DIR "/MERU_TEMPLATE.FDB"), path))
        qFatal("cannot copy the database template to %s", qPrintable(path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
    QProcess isql;
    isql.start(QStringLiteral("isql-fb"),
               {QStringLiteral("-q"), QStringLiteral("-ch"), QStringLiteral("UTF8"), QStringLiteral("-bail"), path});
    isql.waitForStarted();
    isql.write(script.toUtf8());
    isql.closeWriteChannel();
    // -1 waits with no time limit, however long the script runs.
    isql.waitForFinished(-1);
    if (isql.exitCode() != 0)
        qFatal("isql-fb failed: %s", isql.readAllStandardError().constData());
}

int BenchTools::differentFiles(const QString &first, const QString &second)
{
    int different = 0;
    // Only names found in first are checked, so extra files in second are not counted. A file that
    // will not open on either side counts as different. The names are appended directly, so both
    // folders must end in a slash.
    for (const QString &name : QDir(first).entryList(QDir::Files)) {
        QFile a(first + name);
        QFile b(second + name);
        if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly) || a.readAll() != b.readAll())
            ++different;
    }
    return different;
}

QString BenchTools::workFolder(int argc, char **argv, const QTemporaryDir &temporary)
{
    return argc > 1 ? QDir(QString::fromLocal8Bit(argv[1])).absolutePath() : temporary.path();
}
