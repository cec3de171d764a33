/*
 * Shows a report with fixed house settings. It gathers the report's pipelines and detaches the
 * views of each non-empty one. It then overwrites the report's settings, generates the pages and
 * hands them to the presenter. A scope guard reattaches exactly the pipelines that were detached,
 * whether present() returns or something throws.
 */
#include "report/gui/ImprimeRelatorio.h"

#include <QScopeGuard>

#include "report/Report.h"
#include "report/ReportPipeline.h"
#include "report/gui/ReportPresenter.h"

namespace {
// Used as author of both the PDF and the spreadsheet.
const QString kHouse = QStringLiteral("Varandel Sociedade Civil Ltda. - Software");

// The pipelines a report walks: its own and those of its visible sub-reports.
void collectPipelines(const ReportLayout &layout, QList<ReportPipeline *> &pipelines)
{
    for (const ReportBand *band : layout.bands()) {
        for (const SubReport &sub : band->subReports) {
            // A hidden sub-report, or one without a layout, is skipped together with the
            // sub-reports nested in it.
            if (!sub.visible || !sub.layout)
                continue;
            if (sub.pipeline != nullptr)
                pipelines << sub.pipeline;
            collectPipelines(*sub.layout, pipelines);
        }
    }
}

// Detaches the views of the pipelines' datasets that have rows, each once, adding them to detached.
void detachViews(const Report &report, QList<ReportPipeline *> &detached)
{
    QList<ReportPipeline *> pipelines;
    if (report.pipeline() != nullptr)
        pipelines << report.pipeline();
    collectPipelines(report.layout(), pipelines);
    for (ReportPipeline *pipeline : pipelines) {
        // A pipeline shared by several sub-reports appears more than once in the list. The
        // contains() check makes sure it is detached once and reattached once.
        if (pipeline->isEmpty() || detached.contains(pipeline))
            continue;
        pipeline->detachViews();
        detached << pipeline;
    }
}

void applyHouseSettings(ReportSettings &s)
{
    s.pageDisplay = PageDisplay::Continuous;
    s.zoomMode = ZoomMode::Percent;
    s.zoomPercent = 100;
    s.textSearchEnabled = true;
    s.textSearchVisible = true;
    s.defaultFileFormat = FileFormat::Pdf;
    s.pdfAuthor = kHouse;
    s.pdfA = true;
    s.spreadsheetAppName = QStringLiteral("MERU 8.0");
    s.spreadsheetAuthor = kHouse;
    s.spreadsheetComponents = ExportText | ExportImage | ExportRichText | ExportBarCode | ExportOther;
    s.openSpreadsheetAfterExport = true;
    s.noDataBehavior = NoDataBehavior::BlankReport;
    s.emailEnabled = true;
}
}

void ImprimeRelatorio(Report &report)
{
    QList<ReportPipeline *> detached;
    // The guard is set up before detaching, so a throw partway through detachViews() still
    // reattaches the pipelines already listed.
    const auto reattach = qScopeGuard([&detached] {
        for (ReportPipeline *pipeline : detached)
            pipeline->reattachViews();
    });
    detachViews(report, detached);
    // Overwrites these fields in the report's own settings, which stay changed after the call.
    applyHouseSettings(report.settings());
    ReportPresenter::instance().present(report.generate(), report.settings());
}
