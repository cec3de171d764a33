/*
 * Builds and queries database files for the tests. Templates are copied out of the fixtures
 * folder. New databases come from the makedb script, fed a temporary script file. isql gets its
 * script on standard input in WIN1252, while runSql and firstValue go through a connection of this
 * process. Both folders come from environment variables and fall back to paths fixed at build
 * time.
 */
#include "support/TestDatabase.h"

#include <stdexcept>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryFile>

#include "db/Connection.h"
#include "db/Query.h"
#include "platform/Win1252.h"

namespace {
// An unset or empty variable gives the fallback.
QString env(const char *name, const char *fallback)
{
    const QByteArray value = qgetenv(name);
    return value.isEmpty() ? QString::fromUtf8(fallback) : QString::fromUtf8(value);
}

void fail(const QString &what)
{
    throw std::runtime_error(what.toStdString());
}

void copyTemplate(const QString &name, const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Removes any earlier file first, since QFile::copy fails rather than overwrite an existing
    // target.
    QFile::remove(path);
    if (!QFile::copy(TestDatabase::fixturesFolder() + QLatin1Char('/') + name, path))
        fail(QStringLiteral("cannot copy the database template %1 to %2").arg(name, path));
    // Gives owner and group read and write, whatever the template's own permissions were.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
}
}

QString TestDatabase::fixturesFolder()
{
    return env("MERU_FIXTURES", MERU_FIXTURES_DIR);
}

QString TestDatabase::sourceFolder()
{
    return env("MERU_SOURCE", MERU_SOURCE_DIR);
}

void TestDatabase::copyAccountingTemplate(const QString &path)
{
    copyTemplate(QStringLiteral("MERU_TEMPLATE.FDB"), path);
}

void TestDatabase::copyPcaspTemplate(const QString &path)
{
    copyTemplate(QStringLiteral("TCE_PCASP_TEMPLATE.FDB"), path);
}

void TestDatabase::createFromScript(const QString &path, const QString &script, bool withSchema)
{
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/meru-script-XXXXXX.sql"));
    if (!file.open())
        fail(QStringLiteral("cannot write a temporary script"));
    file.write(script.toUtf8());
    // Closed so that every byte is on disk before makedb reads it; the file itself is deleted when
    // it goes out of scope.
    file.close();
    // makedb gets the target path first, then the schema script when asked for, then the given
    // script.
    QStringList args{path};
    if (withSchema)
        args << sourceFolder() + QStringLiteral("/db/schema.sql");
    args << file.fileName();
    QProcess process;
    process.start(sourceFolder() + QStringLiteral("/scripts/makedb"), args);
    process.waitForFinished(60000);
    // A crash or any nonzero exit code throws, carrying makedb's error text followed by its
    // standard output.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        fail(QStringLiteral("makedb failed: ") + QString::fromLocal8Bit(process.readAllStandardError())
             + QString::fromLocal8Bit(process.readAllStandardOutput()));
}

QString TestDatabase::runIsql(const QString &path, const QString &script)
{
    QProcess process;
    // The WIN1252 character set matches the encoding of the bytes written below and of the output
    // decoded at the end.
    process.start(QStringLiteral(MERU_ISQL), {QStringLiteral("-q"), QStringLiteral("-ch"), QStringLiteral("WIN1252"),
                                              QStringLiteral("-user"), QStringLiteral("VEXAMERU8"), path});
    process.write(Win1252::encode(script));
    // Closing standard input ends the script, so isql can finish.
    process.closeWriteChannel();
    process.waitForFinished(60000);
    // Output and errors come back as one text and nothing is thrown, so the caller must read the
    // result to see whether it failed.
    return Win1252::decode(process.readAllStandardOutput() + process.readAllStandardError());
}

void runSql(const QString &path, const QStringList &statements)
{
    db::Connection connection;
    connection.setDatabase(path);
    db::Query query(connection);
    // Statements run in the given order on one query, and a throwing one leaves the rest unrun.
    for (const QString &sql : statements) {
        query.setSql(sql);
        query.execute();
    }
}

QVariant TestDatabase::firstValue(const QString &path, const QString &sql)
{
    db::Connection connection;
    connection.setDatabase(path);
    db::Query query(connection);
    query.setSql(sql);
    query.open();
    // Only the first row is read.
    return query.next() ? query.value(0) : QVariant();
}
