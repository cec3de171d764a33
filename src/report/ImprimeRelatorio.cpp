/*
 * Prints a report with the standard output settings. The settings are overwritten first, then the
 * report prints while the views of its pipeline's dataset stay detached, and they are reattached
 * when the call returns.
 */
#include "report/ImprimeRelatorio.h"

#include "report/Report.h"
#include "report/ReportPipeline.h"

namespace {
const QString kHouse = QStringLiteral("Varandel Sociedade Civil Ltda. - Software");

// Detaches the views of a pipeline's dataset that has rows, for as long as it lives.
class DetachedViews
{
public:
    // A null or empty pipeline is not detached, and then the destructor has nothing to reattach.
    explicit DetachedViews(ReportPipeline *pipeline)
        : m_pipeline(pipeline != nullptr && !pipeline->isEmpty() ? pipeline : nullptr)
    {
        if (m_pipeline != nullptr)
            m_pipeline->detachViews();
    }
    ~DetachedViews()
    {
        if (m_pipeline != nullptr)
            m_pipeline->reattachViews();
    }
    DetachedViews(const DetachedViews &) = delete;
    DetachedViews &operator=(const DetachedViews &) = delete;

private:
    ReportPipeline *m_pipeline;
};

// Overwrites these fields on each call, whatever the caller set before, so a report's own zoom or
// page display does not survive printing.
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
    const DetachedViews detached(report.pipeline());
    applyHouseSettings(report.settings());
    report.print();
}
