#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include "support/QtPrint.h"

// Database files for the tests: copies of the templates built from the schema
// scripts, or new files made by isql-fb from a script given as text.
class TestDatabase
{
public:
    // Copies the accounting database template to path (folders made as needed).
    static void copyAccountingTemplate(const QString &path);
    // Copies the auxiliary database ("TCE_PCASP.FDB") template to path.
    static void copyPcaspTemplate(const QString &path);
    // Creates a database at path from a script (UTF-8), with the schema scripts first when withSchema.
    static void createFromScript(const QString &path, const QString &script, bool withSchema = false);
    // Runs an isql-fb script against an existing file (no connection of this process may hold it).
    static QString runIsql(const QString &path, const QString &script);
    // The first column of the first row a query gives, null when it gives none.
    static QVariant firstValue(const QString &path, const QString &sql);
    static QString fixturesFolder();
    static QString sourceFolder();
};

// Statements run on a database file through a connection of this process,
// each committed when it is done; a failing one throws its db::DbError.
void runSql(const QString &path, const QStringList &statements);
