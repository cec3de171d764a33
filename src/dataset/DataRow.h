#pragma once

#include <vector>
#include <QVariant>

// Where a row stands in the change log.
enum class RowState { Unchanged, Inserted, Modified, Deleted };

// One record: its current values and, for a modified or deleted row, the
// values it had when it was read (the key of the update goes by those).
struct DataRow
{
    std::vector<QVariant> values;
    std::vector<QVariant> original;
    RowState state = RowState::Unchanged;
};
