#pragma once

#include <vector>

#include "dataset/DataRow.h"
#include "dataset/FieldDef.h"

// The data fields and rows of a dataset, change log included: what a data-packet
// file holds, what a provider fetches, and what one dataset hands to another.
struct DataPacket
{
    std::vector<FieldDef> fields;
    std::vector<DataRow> rows;
};
