#include "report/gui/ImprimeRelatorio.h"

#include "report/Report.h"
#include "report/ReportPipeline.h"
#include "report/gui/ReportPresenter.h"

namespace {
const QString kHouse = QStringLiteral("Varandel Sociedade Civil Ltda. - Software");

// The pipelines a report walks: its own and those of its visible sub-reports.
void collectPipelines(const ReportLayout &layout, QList<ReportPipeline *> &pipelines)
{
    for (const ReportBand *band : layout.bands()) {
        for (const SubReport &sub : band->subReports) {
            if (!sub.visible || !sub.layout)
                continue;
            if (sub.pipeline != nullptr)
                pipelines << sub.pipeline;
            collectPipelines(*sub.layout, pipelines);
        }
    }
}

// Detaches the views of the pipelines' datasets that have rows, for as long as it lives.
class DetachedViews
{
public:
    explicit DetachedViews(const Report &report)
    {
        QList<ReportPipeline *> pipelines;
        if (report.pipeline() != nullptr)
            pipelines << report.pipeline();
        collectPipelines(report.layout(), pipelines);
        for (ReportPipeline *pipeline : pipelines) {
            if (pipeline->isEmpty() || m_pipelines.contains(pipeline))
                continue;
            pipeline->detachViews();
            m_pipelines << pipeline;
        }
    }
    ~DetachedViews()
    {
        for (ReportPipeline *pipeline : m_pipelines)
            pipeline->reattachViews();
    }
    DetachedViews(const DetachedViews &) = delete;
    DetachedViews &operator=(const DetachedViews &) = delete;

private:
    QList<ReportPipeline *> m_pipelines;
};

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
    const DetachedViews detached(report);
    applyHouseSettings(report.settings());
    ReportPresenter::instance().present(report.generate(), report.settings());
}
