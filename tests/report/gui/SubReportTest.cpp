/*
 * Tests how a report prints two sub-reports held in its detail band: only the visible one is read
 * and printed, its rows flow across the outer report's pages, and ImprimeRelatorio detaches only
 * that one's views. CountedPipeline wraps MemoryPipeline to record how often it was opened and
 * whether its views were detached while rows were walked. listing and holder build the layouts,
 * and textsOf flattens every page's texts in page order so whole documents can be compared as one
 * list.
 */
#include <memory>

#include <QRegularExpression>

#include <gtest/gtest.h>

#include "ReportTestSupport.h"
#include "report/gui/ImprimeRelatorio.h"
#include "report/MemoryPipeline.h"
#include "report/Report.h"
#include "report/ReportEngine.h"

namespace {

// Counts how often the report opened it.
class CountedPipeline : public MemoryPipeline
{
public:
    using MemoryPipeline::MemoryPipeline;

    // A hidden sub-report's pipeline must end with opened at 0 and a visible one's at 1, which
    // tells the tests whether a hidden one was read at all.
    void open() override
    {
        ++opened;
        MemoryPipeline::open();
    }
    void next() override
    {
        // Sticky OR: once any step sees the views detached, the flag stays true even after the
        // views are attached again.
        detachedDuringWalk = detachedDuringWalk || viewsDetached();
        MemoryPipeline::next();
    }

    int opened = 0;
    bool detachedDuringWalk = false;
};

// Rows of one column, numbered from 1: prefix "R" with count 2 gives R1, R2, and count 0 gives no
// rows.
QList<QVariantList> numbered(const QString &prefix, int count)
{
    QList<QVariantList> rows;
    for (int i = 1; i <= count; ++i)
        rows << QVariantList{prefix + QString::number(i)};
    return rows;
}

// A sub-report with a title (and its page count), one line per row and a summary.
SubReport listing(const QString &name, ReportPipeline *pipeline, bool visible)
{
    auto layout = std::make_shared<ReportLayout>();
    layout->title.name = name + QStringLiteral(".titulo");
    layout->title.height = 10;
    layout->title.elements << ReportElement::label(QStringLiteral("Lista ") + name, {0, 0, 60, 5}, {})
                           << ReportElement::pageVariable(PageVariable::PageSetDesc, {150, 0, 40, 5}, {});
    layout->detail.name = name + QStringLiteral(".linha");
    layout->detail.height = 5;
    layout->detail.elements << ReportElement::dataField(QStringLiteral("N"), {0, 0, 30, 5}, {});
    layout->summary.name = name + QStringLiteral(".fim");
    layout->summary.height = 5;
    layout->summary.elements << ReportElement::label(QStringLiteral("Fim ") + name, {0, 0, 30, 5}, {});
    // Page bands of a sub-report belong to no page.
    layout->pageHeader.height = 5;
    layout->pageHeader.elements << ReportElement::label(QStringLiteral("não impresso"), {0, 0, 30, 5}, {});
    return SubReport{name, layout, pipeline, visible};
}

// A report without rows of its own whose detail band holds the two sub-reports.
Report holder(const SubReport &first, const SubReport &second)
{
    ReportLayout layout;
    layout.pageFooter.name = QStringLiteral("rodape");
    layout.pageFooter.height = 5;
    layout.pageFooter.elements << ReportElement::pageVariable(PageVariable::PageNumber, {0, 0, 20, 5}, {});
    layout.detail.subReports << first << second;
    // With a null pipeline the holder has no rows of its own; the tests still expect each visible
    // sub-report's texts exactly once.
    return Report(layout, nullptr, QStringLiteral("Relação"));
}

QStringList textsOf(const ReportDocument &document)
{
    QStringList texts;
    for (const ReportPage &page : document.pages)
        texts << page.texts();
    return texts;
}

}

namespace {

class SubReportShownTest : public ::testing::TestWithParam<bool>
{
};

TEST_P(SubReportShownTest, OnlyTheVisibleSubReportPrintsAndTheHiddenOneReadsNothing)
{
    // Run twice: true shows receita and hides despesa, and false does the reverse.
    const bool revenueShown = GetParam();
    CountedPipeline revenues({QStringLiteral("N")}, numbered(QStringLiteral("R"), 2));
    CountedPipeline expenses({QStringLiteral("N")}, numbered(QStringLiteral("D"), 3));
    const Report report = holder(listing(QStringLiteral("receita"), &revenues, revenueShown),
                                 listing(QStringLiteral("despesa"), &expenses, !revenueShown));
    const ReportDocument document = report.generate();
    ASSERT_EQ(document.pageCount(), 1);
    // Expected order is the title, the page set text, the rows, the summary, and then the outer
    // footer's page number "1".
    const QStringList expected =
        revenueShown ? QStringList{"Lista receita", "Página 1 de 1", "R1", "R2", "Fim receita", "1"}
                     : QStringList{"Lista despesa", "Página 1 de 1", "D1", "D2", "D3", "Fim despesa", "1"};
    EXPECT_EQ(textsOf(document), expected);
    // The hidden pipeline must never be opened, not only left unprinted.
    EXPECT_EQ(revenues.opened, revenueShown ? 1 : 0);
    EXPECT_EQ(expenses.opened, revenueShown ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(, SubReportShownTest, ::testing::Bool(),
                         [](const auto &info) { return info.param ? "RevenueShown" : "ExpenseShown"; });

} // namespace

TEST(SubReport, RowsRunOverThePagesOfTheOuterReportWhichNumbersThemAll)
{
    // 80 lines of 5 mm do not fit on one A4 page (about 279 mm of body).
    CountedPipeline revenues({QStringLiteral("N")}, numbered(QStringLiteral("R"), 80));
    // The hidden sub-report gets an empty pipeline, so nothing of it could print either way.
    CountedPipeline expenses({QStringLiteral("N")}, {});
    const Report report = holder(listing(QStringLiteral("receita"), &revenues, true),
                                 listing(QStringLiteral("despesa"), &expenses, false));
    const ReportDocument document = report.generate();
    ASSERT_EQ(document.pageCount(), 2);
    const QStringList first = document.pages[0].texts();
    const QStringList second = document.pages[1].texts();
    // The title on page 1 already shows the total of 2 pages, so that total is known before page
    // 1's texts are final.
    EXPECT_EQ(first.mid(0, 3), (QStringList{"Lista receita", "Página 1 de 2", "R1"}));
    EXPECT_EQ(first.last(), QStringLiteral("1")) << "the outer page footer";
    EXPECT_EQ(second.last(), QStringLiteral("2"));
    EXPECT_TRUE(second.contains(QStringLiteral("R80")));
    EXPECT_TRUE(second.contains(QStringLiteral("Fim receita")));
    EXPECT_FALSE(second.contains(QStringLiteral("Lista receita"))) << "the title prints once";
    EXPECT_FALSE(textsOf(document).contains(QStringLiteral("não impresso")));
    // Counting the R-lines over both pages checks that no row is lost or repeated at the page
    // break.
    EXPECT_EQ(textsOf(document).filter(QRegularExpression(QStringLiteral("^R\\d+$"))).size(), 80);
}

TEST(SubReport, ImprimeRelatorioDetachesTheViewsOfTheVisibleSubReportOnly)
{
    // While it lives, the presenter captures the preview ImprimeRelatorio would show, so no window
    // opens.
    RecordingReportPresenter presenter;
    CountedPipeline revenues({QStringLiteral("N")}, numbered(QStringLiteral("R"), 2));
    CountedPipeline expenses({QStringLiteral("N")}, numbered(QStringLiteral("D"), 2));
    Report report = holder(listing(QStringLiteral("receita"), &revenues, false),
                           listing(QStringLiteral("despesa"), &expenses, true));
    ImprimeRelatorio(report);
    EXPECT_TRUE(expenses.detachedDuringWalk);
    EXPECT_FALSE(expenses.viewsDetached()) << "attached again afterwards";
    // The hidden revenues pipeline must never have been detached at all.
    EXPECT_EQ(revenues.detachCount(), 0);
    ASSERT_EQ(presenter.documents.size(), 1);
    EXPECT_TRUE(presenter.documents[0].pages[0].texts().contains(QStringLiteral("D2")));
}
