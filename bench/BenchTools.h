#pragma once

#include <functional>
#include <map>

#include <QString>
#include <QVariant>

class QTemporaryDir;

namespace db {
class Connection;
}

// What every benchmark measures with.
class BenchTools
{
public:
    // The wall-clock seconds that work takes.
    static double seconds(const std::function<void()> &work);
    // The process's peak resident memory so far (VmHWM), in kilobytes; -1 when unknown.
    static long peakMemoryKb();
    // A new database at path: a copy of the accounting template filled by an isql-fb script; stops the program on
    // failure.
    static void makeDatabase(const QString &path, const QString &script);
    // Runs a statement with its named parameters through the Firebird client
    // alone and reads every row; returns the values read. With show, prints
    // the statement's start, its rows and its time.
    static long fetchAll(db::Connection &connection, const QString &sql, const std::map<QString, QVariant> &params,
                         bool show);
    // How many files of the first folder differ from, or are missing in, the second.
    static int differentFiles(const QString &first, const QString &second);
    // The work folder: the program's first argument, made absolute, or else temporary's folder.
    static QString workFolder(int argc, char **argv, const QTemporaryDir &temporary);
};
