#pragma once

#include <QString>

#include "report/ReportBand.h"

// A group breaks when its field changes value (or an outer group breaks); its
// header comes before the group's first row and its footer after the last.
struct ReportGroup
{
    QString breakField;
    ReportBand header;
    ReportBand footer;
};
