/*
 * Tests ImprimeRelatorio, which hands a report to the preview presenter. The tests cover the
 * settings it passes along and how it detaches and reattaches the pipeline's views around the walk
 * over the rows: on success, on failure and with no rows. Each test keeps a
 * RecordingReportPresenter alive across the call to catch what would have been shown.
 * WatchedPipeline lets a test observe the detach state from inside the walk and make the walk
 * throw.
 */
#include <gtest/gtest.h>

#include "ReportTestSupport.h"
#include "report/SampleReports.h"
#include "platform/AppError.h"
#include "report/gui/ImprimeRelatorio.h"

namespace {
// Notes whether the views were detached while the report walked the rows, and
// can fail in the middle of the walk.
class WatchedPipeline : public MemoryPipeline
{
public:
    using MemoryPipeline::MemoryPipeline;

    // Runs at each row step and records the detach state before any throw, so a failing walk still
    // reports it. Every call overwrites the flag, so after the walk it holds the state seen at the
    // last step.
    void next() override
    {
        detachedDuringWalk = viewsDetached();
        if (failOnNext)
            throw AppError(QStringLiteral("falha na leitura"));
        MemoryPipeline::next();
    }

    bool detachedDuringWalk = false;
    // When set, the first step throws AppError before the pipeline advances.
    bool failOnNext = false;
};

// The smallest layout that walks the rows: a detail band with one field N in the default font. The
// report keeps a pointer to the pipeline, so the pipeline must outlive the report.
Report reportOver(WatchedPipeline &pipeline)
{
    ReportLayout layout;
    layout.detail.height = 4;
    layout.detail.elements << ReportElement::dataField(QStringLiteral("N"), {0, 0, 20, 4}, {});
    return Report(layout, &pipeline, QStringLiteral("Teste"));
}
}

TEST(ImprimeRelatorio, AppliesTheHouseSettingsAndShowsTheReport)
{
    RecordingReportPresenter presenter;
    SampleExpenseReport sample = sampleExpenseReport(2);
    ImprimeRelatorio(sample.report);
    // Exactly one call reaches the presenter, carrying the settings ImprimeRelatorio applied;
    // index 0 is read only after that is confirmed.
    ASSERT_EQ(presenter.settings.size(), 1);
    const ReportSettings &s = presenter.settings[0];
    EXPECT_EQ(s.pageDisplay, PageDisplay::Continuous);
    EXPECT_EQ(s.zoomPercent, 100);
    EXPECT_TRUE(s.textSearchEnabled && s.textSearchVisible);
    EXPECT_EQ(s.defaultFileFormat, FileFormat::Pdf);
    EXPECT_EQ(s.pdfAuthor, QStringLiteral("Varandel Sociedade Civil Ltda. - Software"));
    EXPECT_TRUE(s.pdfA);
    EXPECT_EQ(s.spreadsheetAppName, QStringLiteral("MERU 8.0"));
    EXPECT_EQ(s.spreadsheetAuthor, QStringLiteral("Varandel Sociedade Civil Ltda. - Software"));
    EXPECT_EQ(s.spreadsheetComponents, ExportText | ExportImage | ExportRichText | ExportBarCode | ExportOther);
    EXPECT_TRUE(s.openSpreadsheetAfterExport);
    EXPECT_EQ(s.noDataBehavior, NoDataBehavior::BlankReport);
    EXPECT_TRUE(s.emailEnabled);
    EXPECT_EQ(presenter.documents[0].title, QStringLiteral("Despesas"));
}

TEST(ImprimeRelatorio, DetachesTheViewsWhileTheReportWalksAndReattachesThemAfter)
{
    RecordingReportPresenter presenter;
    WatchedPipeline rows({QStringLiteral("N")}, QList<QVariantList>{{1}, {2}});
    Report report = reportOver(rows);
    ImprimeRelatorio(report);
    EXPECT_TRUE(rows.detachedDuringWalk);
    // After printing, the views are attached again and the pipeline is closed.
    EXPECT_FALSE(rows.viewsDetached());
    EXPECT_FALSE(rows.isOpen());
    EXPECT_EQ(presenter.documents[0].pages[0].texts(), (QStringList{"1", "2"}));
}

TEST(ImprimeRelatorio, ReattachesTheViewsWhenTheReportFails)
{
    RecordingReportPresenter presenter;
    WatchedPipeline rows({QStringLiteral("N")}, QList<QVariantList>{{1}, {2}});
    rows.failOnNext = true;
    Report report = reportOver(rows);
    // The AppError thrown by next() passes out through ImprimeRelatorio. Even so, the views are
    // reattached, the pipeline is closed and nothing is shown.
    EXPECT_THROW(ImprimeRelatorio(report), AppError);
    EXPECT_TRUE(rows.detachedDuringWalk);
    EXPECT_FALSE(rows.viewsDetached());
    EXPECT_FALSE(rows.isOpen());
    EXPECT_TRUE(presenter.documents.isEmpty());
}

TEST(ImprimeRelatorio, EmptyDataShowsABlankReportAndLeavesTheViewsAlone)
{
    RecordingReportPresenter presenter;
    WatchedPipeline rows({QStringLiteral("N")}, {});
    Report report = reportOver(rows);
    ImprimeRelatorio(report);
    // With no rows the views are never detached, yet the blank-report behaviour still shows one
    // empty page.
    EXPECT_EQ(rows.detachCount(), 0);
    ASSERT_EQ(presenter.documents.size(), 1);
    EXPECT_EQ(presenter.documents[0].pageCount(), 1);
    EXPECT_TRUE(presenter.documents[0].pages[0].texts().isEmpty());
}
