#pragma once

#include <QList>
#include <QPageLayout>
#include <QSizeF>
#include <QString>

#include "report/ReportOutlineEntry.h"
#include "report/ReportPage.h"

// The laid-out report: what the preview shows and every output writes.
struct ReportDocument
{
    QString title;
    QSizeF pageSize{210.0, 297.0}; // mm, already turned for landscape
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QList<ReportPage> pages;
    // The group headers in the order they print.
    QList<ReportOutlineEntry> outline;

    int pageCount() const { return int(pages.size()); }
};
