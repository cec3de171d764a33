#pragma once

#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QSizeF>

#include "report/ReportBand.h"
#include "report/ReportGroup.h"

// The design of a report: paper, margins (mm) and bands. Groups nest from the
// outermost (first) inward.
struct ReportLayout
{
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QSizeF paperSize{210.0, 297.0}; // A4, as held in portrait
    QMarginsF margins{6.35, 6.35, 6.35, 6.35};

    ReportBand title;        // first page only, above the page header
    ReportBand pageHeader;   // every page
    ReportBand columnHeader; // every page, under the page header
    ReportBand detail;       // once per row; once in all when the report has no pipeline
    ReportBand pageFooter;   // bottom of every page
    ReportBand summary;      // after the last row
    QList<ReportGroup> groups;

    // Every band, page bands and group bands included.
    QList<const ReportBand *> bands() const
    {
        QList<const ReportBand *> all{&title, &pageHeader, &columnHeader, &detail, &pageFooter, &summary};
        for (const ReportGroup &group : groups)
            all << &group.header << &group.footer;
        return all;
    }

    QSizeF pageSize() const { return orientation == QPageLayout::Landscape ? paperSize.transposed() : paperSize; }
};
