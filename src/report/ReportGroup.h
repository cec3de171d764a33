#pragma once

#include <QString>

#include "report/ReportBand.h"

// A group breaks when its field changes value (or an outer group breaks); its
// header comes before the group's first row and its footer after the last.
// Each header adds an entry to the report's outline: the break value, and
// the outline field's value after " - " when there is one.
struct ReportGroup
{
    QString breakField;
    QString outlineField;
    ReportBand header;
    ReportBand footer;
};
