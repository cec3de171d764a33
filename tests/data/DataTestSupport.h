#pragma once

#include <QString>
#include <QStringList>

#include "support/TestDatabase.h"
#include "support/TestInstallation.h"

// The client record of a year's database: one row with the state given.
void setClientState(const QString &path, const QString &state);
