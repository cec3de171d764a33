#pragma once

#include <QString>
#include <QStringList>

#include "support/TestInstallation.h"

// Statements run on a database file through a connection of their own, each
// committed when it is done.
void runSql(const QString &path, const QStringList &statements);

// The client record of a year's database: one row with the state given.
void setClientState(const QString &path, const QString &state);
