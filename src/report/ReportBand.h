#pragma once

#include <QList>
#include <QString>

#include "report/ReportElement.h"
#include "report/SubReport.h"

// A horizontal strip of a layout. A band of fixed height moves whole to the
// next page when it does not fit; a stretching band grows with its memos and
// splits between pages. Its visible sub-reports print right after it.
struct ReportBand
{
    QString name;
    double height = 0.0; // mm
    bool stretch = false;
    QList<ReportElement> elements;
    QList<SubReport> subReports;

    bool isEmpty() const { return height <= 0.0 && elements.isEmpty() && subReports.isEmpty(); }
};
