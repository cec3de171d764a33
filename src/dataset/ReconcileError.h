#pragma once

#include <QVariantMap>

#include "dataset/DataRow.h"
#include "db/DbError.h"

// A changed row that the database refused while its changes were applied:
// what the row holds now, what it held when read, and the server's error.
struct ReconcileError
{
    RowState state;
    QVariantMap values;   // by field name
    QVariantMap original; // empty for an inserted row
    db::DbError error;
};
