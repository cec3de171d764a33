#pragma once

#include <functional>
#include <map>

#include <QString>
#include <QVariant>

namespace db {
class Connection;
}

// Seconds the work takes.
double seconds(const std::function<void()> &work);
// The peak resident memory of the process so far (VmHWM), in kB.
long peakMemoryKb();
// Executes a statement and reads it to the end through the Firebird client
// alone; returns the number of values read. With show, prints its rows and time.
long fetchAll(
    db::Connection &connection, const QString &sql, bool show, const std::map<QString, QVariant> &params = {});
