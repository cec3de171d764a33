/*
 * Checks DisplayFormat's number patterns and the layout the report engine produces from a sample
 * expense report. Each test calls generate() and inspects the resulting pages, their items and the
 * outline. It checks group totals computed ahead of the rows, image scaling, page numbering across
 * the whole report, behaviour on an empty pipeline, bands moved whole to the next page, text cut
 * to its box, and outline positions. The helpers bandTexts and lowestBottom read the PageItems of
 * one generated page.
 */
#include <gtest/gtest.h>

#include "SampleReports.h"
#include "report/DisplayFormat.h"
#include "report/ReportEngine.h"
#include "report/TextMeasure.h"
#include "support/CaseName.h"

namespace {
// Comma decimals and dot grouping: 1234567.891 with "#,0.00" gives "1.234.567,89".
const QLocale kBrazil(QLocale::Portuguese, QLocale::Brazil);

// "band:text" of every text of the page, in the order the engine laid them out.
QStringList bandTexts(const ReportPage &page, const QStringList &bands)
{
    // Only non-empty text items of the listed bands are kept, each as "band:text" in layout order.
    QStringList result;
    for (const PageItem &item : page.items)
        if (item.kind == PageItemKind::Text && bands.contains(item.band) && !item.text.isEmpty())
            result << item.band + u':' + item.text;
    return result;
}

double lowestBottom(const ReportPage &page, const QString &excludedBand)
{
    // Starts at 0, so a page whose items are all in the excluded band gives 0.
    double bottom = 0;
    for (const PageItem &item : page.items)
        if (item.band != excludedBand)
            bottom = std::max(bottom, item.rect.bottom());
    return bottom;
}
}

namespace {

// One pattern applied to one value, with the exact string expected.
struct FormatCase
{
    const char *name;
    QString pattern;
    double value;
    QString expected;
};

const FormatCase kDisplayFormatCases[] = {
    {"grouped positive", "#,0.00;-#,0.00", 1234567.891, "1.234.567,89"},
    {"grouped negative", "#,0.00;-#,0.00", -1234.5, "-1.234,50"},
    {"zero keeps one integer digit", "#,0.00;-#,0.00", 0.0, "0,00"},
    {"tiny negative rounds to an unsigned zero", "#,0.00;-#,0.00", -0.001, "0,00"},
    {"rounds half away from zero", "#,0.00;-#,0.00", 2.675000001, "2,68"},
    {"negative section with brackets", "#,0.00;(#,0.00)", -5.0, "(5,00)"},
    {"no negative section adds the sign", "0.0", -3.25, "-3,3"},
    {"zero section", "0.00;-0.00;\"zero\"", 0.0, "zero"},
    {"optional decimals", "#,##0.##", 1000.5, "1.000,5"},
    {"literal text", "\"R$ \"#,0.00", 12.0, "R$ 12,00"},
    {"no grouping", "0.00", 123456.0, "123456,00"},
};

class DisplayFormatTest : public ::testing::TestWithParam<FormatCase>
{
};

TEST_P(DisplayFormatTest, FormatsAmountsAsTheLayoutsAsk)
{
    const FormatCase &c = GetParam();
    // Each case builds its own formatter from the pattern and the Brazilian locale.
    EXPECT_EQ(DisplayFormat(c.pattern, kBrazil).format(c.value), c.expected);
}

INSTANTIATE_TEST_SUITE_P(, DisplayFormatTest, ::testing::ValuesIn(kDisplayFormatCases), NameOfCase());

} // namespace

TEST(ReportEngine, GroupHeadersCarryLookAheadTotalsAndTheSummaryTheGrandTotals)
{
    // Three rows per sub-function, with two sub-functions under each of two sources, give 12 rows.
    // The -2,25 amounts sum to -6,75 per sub-function, -13,50 per source and -27,00 in all; the
    // 1,50 amounts sum to 4,50, 9,00 and 18,00.
    SampleExpenseReport sample = sampleExpenseReport(3);
    const ReportDocument document = sample.report.generate();
    ASSERT_EQ(document.pageCount(), 1);

    // Each header shows the sums of the rows that follow it: 3 rows of -2,25 and
    // 1,50 per sub-function, 6 per source, 12 in all.
    const QStringList texts = bandTexts(
        document.pages[0], {QStringLiteral("grupoFonte"), QStringLiteral("grupoSubfuncao"), QStringLiteral("sumario")});
    // Each header's totals come before its rows in layout order, so the sums must be known before
    // those rows are printed.
    const QStringList expected{"grupoFonte:1.001",    "grupoFonte:-13,50",    "grupoFonte:9,00",
                               "grupoSubfuncao:301",  "grupoSubfuncao:-6,75", "grupoSubfuncao:4,50",
                               "grupoSubfuncao:302",  "grupoSubfuncao:-6,75", "grupoSubfuncao:4,50",
                               "grupoFonte:1.002",    "grupoFonte:-13,50",    "grupoFonte:9,00",
                               "grupoSubfuncao:301",  "grupoSubfuncao:-6,75", "grupoSubfuncao:4,50",
                               "grupoSubfuncao:302",  "grupoSubfuncao:-6,75", "grupoSubfuncao:4,50",
                               "sumario:TOTAL GERAL", "sumario:-27,00",       "sumario:18,00"};
    EXPECT_EQ(texts, expected);

    // Detail rows come right after their sub-function's header, amounts formatted.
    const QStringList all = document.pages[0].texts();
    const qsizetype header = all.indexOf(QStringLiteral("301"));
    ASSERT_GE(header, 0);
    // Skipping the three header texts "301", "-6,75" and "4,50" reaches the first detail row.
    EXPECT_EQ(all.mid(header + 3, 4),
              (QStringList{"3.3.90.30.00", "Material de consumo 1.001/301/0", "-2,25", "1,50"}));

    // The amounts keep their numbers for the spreadsheet.
    for (const PageItem &item : document.pages[0].items) {
        if (item.band == QStringLiteral("sumario") && item.text == QStringLiteral("-27,00")) {
            // The item keeps the unformatted number in value next to its formatted text.
            EXPECT_DOUBLE_EQ(item.value.toDouble(), -27.0);
        }
    }
}

TEST(ReportEngine, LogoFromTheOtherPipelineIsStretchedWithItsAspectKept)
{
    SampleExpenseReport sample = sampleExpenseReport(1);
    const ReportDocument document = sample.report.generate();
    const auto &items = document.pages[0].items;
    const auto logo =
        std::find_if(items.begin(), items.end(), [](const PageItem &item) { return item.kind == PageItemKind::Image; });
    ASSERT_NE(logo, items.end());
    EXPECT_NEAR(logo->rect.width(), 18.0, 0.001);
    // A 120×60 image keeps its 2:1 ratio: filling the 18 mm width gives 9 mm, which fits in the
    // 17.5 mm box height.
    EXPECT_NEAR(logo->rect.height(), 9.0, 0.001); // 120 x 60 pixels into 18 x 17.5 mm
    EXPECT_NEAR(logo->rect.left(), 6.35, 0.001);
    EXPECT_TRUE(document.pages[0].texts().contains(QStringLiteral("PREFEITURA MUNICIPAL DE SÃO JOÃO")));
}

TEST(ReportEngine, PageSetDescriptionCountsThePagesOfTheWholeReport)
{
    // 40 rows per sub-function across four sub-functions give 160 rows.
    SampleExpenseReport sample = sampleExpenseReport(40); // 160 rows of 4 mm: several pages
    const ReportDocument document = sample.report.generate();
    const int count = document.pageCount();
    ASSERT_GE(count, 3);
    // The footer's top: 297 − 6.35 − 5 = 285.65 mm. No other band may reach below it.
    const double footerTop = 297.0 - 6.35 - 5.0;
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(i + 1);
        const ReportPage &page = document.pages[i];
        // The total count appears even on the first page, so it must be known once every page has
        // been laid out.
        EXPECT_TRUE(page.texts().contains(QStringLiteral("Página %1 de %2").arg(i + 1).arg(count)));
        EXPECT_TRUE(page.texts().contains(QStringLiteral("Despesas de 01/01/2019 a 28/02/2019")));
        EXPECT_LE(lowestBottom(page, QStringLiteral("rodape")), footerTop + 0.001);
        EXPECT_TRUE(std::any_of(page.items.begin(), page.items.end(), [](const PageItem &item) {
            return item.band == QStringLiteral("rodape") && item.lineStyle == LineStyle::Dotted;
        }));
    }
    // Every row printed once, in order.
    QStringList codes;
    for (const ReportPage &page : document.pages)
        for (const PageItem &item : page.items)
            if (item.band == QStringLiteral("detalhe") && item.text.startsWith(QStringLiteral("Material")))
                codes << item.text;
    // 160 = 40 × 2 sources × 2 sub-functions; the names end in source/sub-function/row index from
    // 0 to 39.
    ASSERT_EQ(codes.size(), 160);
    EXPECT_EQ(codes.first(), QStringLiteral("Material de consumo 1.001/301/0"));
    EXPECT_EQ(codes.last(), QStringLiteral("Material de consumo 1.002/302/39"));
    // The grand total on the last page: 160 × -2,25 = -360,00.
    EXPECT_TRUE(document.pages.last().texts().contains(QStringLiteral("-360,00")));
}

TEST(ReportEngine, EmptyPipelineGivesABlankReport)
{
    SampleExpenseReport sample = sampleExpenseReport(0);
    const ReportDocument blankReport = sample.report.generate();
    ASSERT_EQ(blankReport.pageCount(), 1);
    const QStringList texts = blankReport.pages[0].texts();
    EXPECT_TRUE(texts.contains(QStringLiteral("Página 1 de 1")));
    EXPECT_TRUE(texts.contains(QStringLiteral("TOTAL GERAL")));
    // The two "0,00" are the summary's grand totals when there are no rows.
    EXPECT_EQ(texts.count(QStringLiteral("0,00")), 2);
    for (const PageItem &item : blankReport.pages[0].items)
        EXPECT_FALSE(item.band == QStringLiteral("detalhe") || item.band.startsWith(QStringLiteral("grupo")))
            << item.band.toStdString();

    // With BlankPage the single page carries no item at all, not even the footer.
    sample.report.settings().noDataBehavior = NoDataBehavior::BlankPage;
    const ReportDocument blankPage = sample.report.generate();
    ASSERT_EQ(blankPage.pageCount(), 1);
    EXPECT_TRUE(blankPage.pages[0].items.isEmpty());
}

TEST(ReportEngine, FixedBandThatDoesNotFitMovesWholeToTheNextPage)
{
    ReportLayout layout;
    layout.detail.name = QStringLiteral("detalhe");
    layout.detail.height = 100;
    layout.detail.elements << ReportElement::dataField(QStringLiteral("N"), {0, 0, 20, 5}, {})
                           << ReportElement::label(QStringLiteral("fim"), {0, 95, 20, 5}, {});
    MemoryPipeline rows({QStringLiteral("N")}, QList<QVariantList>{{1}, {2}, {3}});
    // 297 − 2 × 6.35 = 284.3 mm of body. Two 100 mm bands take 200 mm, and a third would reach 300
    // mm, so it moves to the next page.
    const ReportDocument document = Report(layout, &rows, {}).generate();
    // 284.3 mm of body hold two bands of 100 mm; the third starts a page.
    ASSERT_EQ(document.pageCount(), 2);
    EXPECT_EQ(document.pages[0].texts(), (QStringList{"1", "fim", "2", "fim"}));
    EXPECT_EQ(document.pages[1].texts(), (QStringList{"3", "fim"}));
    // The moved band starts at the top of the second page's body.
    EXPECT_NEAR(document.pages[1].items[0].rect.top(), 6.35, 0.001);
}

TEST(ReportEngine, TextsThatDoNotFitTheirBoxAreCutAtTheBox)
{
    const ReportFont font{QStringLiteral("Liberation Sans"), 6.0, true};
    const QString name = QStringLiteral("Transferências de Recursos do Sistema Único de Saúde - SUS - Bloco de "
                                        "Manutenção das Ações e Serviços Públicos de Saúde");
    ReportLayout layout;
    layout.detail.name = QStringLiteral("barra");
    layout.detail.height = 4.2;
    ReportElement memo = ReportElement::memoField(QStringLiteral("NOME"), {20, 0, 40, 4.2}, font);
    // Without stretching, the memo keeps its 4.2 mm height and shows only the lines that fit.
    memo.stretch = false; // a bar of fixed height
    // Five boxes: a memo, a left-aligned and a right-aligned copy of the long name, an amount too
    // wide for 8 mm, and a short text.
    layout.detail.elements << memo << ReportElement::dataField(QStringLiteral("NOME"), {70, 0, 40, 4.2}, font)
                           << ReportElement::dataField(QStringLiteral("NOME"), {120, 0, 40, 4.2}, font, Qt::AlignRight)
                           << ReportElement::dataField(QStringLiteral("VALOR"), {170, 0, 8, 4.2}, font, Qt::AlignRight,
                                                       QStringLiteral("#,0.00;-#,0.00"))
                           << ReportElement::dataField(QStringLiteral("CURTO"), {180, 0, 15, 4.2}, font);
    MemoryPipeline rows({QStringLiteral("NOME"), QStringLiteral("VALOR"), QStringLiteral("CURTO")},
                        QList<QVariantList>{{name, 1234567.89, QStringLiteral("1.001")}});
    Report report(layout, &rows, {});
    report.setLocale(kBrazil);
    const ReportDocument document = report.generate();
    ASSERT_EQ(document.pageCount(), 1);

    const TextMeasure &measure = TextMeasure::of(font);
    QList<PageItem> texts;
    for (const PageItem &item : document.pages[0].items)
        if (item.band == QStringLiteral("barra"))
            texts << item;
    ASSERT_EQ(texts.size(), 5) << "the memo keeps the one line its 4.2 mm box holds";
    for (const PageItem &item : texts) {
        SCOPED_TRACE(item.text.toStdString());
        // Measured with the same TextMeasure for this font, so each text must fit its box width.
        EXPECT_LE(measure.width(item.text), item.rect.width() + 0.001);
        // The bar starts at 6.35 mm, so every item must end by 10.55 mm.
        EXPECT_LE(item.rect.bottom(), 6.35 + 4.2 + 0.001) << "inside the bar";
    }
    EXPECT_TRUE(name.startsWith(texts[0].text + u' ')) << "the memo's first line, wrapped at a word";
    EXPECT_TRUE(name.startsWith(texts[1].text)) << "a left-aligned text keeps its beginning";
    EXPECT_LT(texts[1].text.size(), name.size());
    EXPECT_TRUE(name.endsWith(texts[2].text)) << "a right-aligned text keeps its end";
    EXPECT_LT(texts[2].text.size(), name.size());
    EXPECT_FALSE(texts[3].text.isEmpty());
    // An amount that does not fit becomes only '#' characters rather than cut digits.
    EXPECT_EQ(texts[3].text, QString(texts[3].text.size(), u'#')) << "never a wrong figure";
    EXPECT_DOUBLE_EQ(texts[3].value.toDouble(), 1234567.89) << "the spreadsheet keeps the number";
    EXPECT_EQ(texts[4].text, QStringLiteral("1.001")) << "a text that fits is whole";
}

TEST(ReportEngine, OutlineListsTheGroupHeadersWhereTheyBegin)
{
    SampleExpenseReport sample = sampleExpenseReport(40); // several pages
    // Only the outer group gets an outline field, so its entries read "1.001 - 3.3.90.30.00".
    sample.report.layout().groups[0].outlineField = QStringLiteral("CATEC_FORMATADO");
    const ReportDocument document = sample.report.generate();
    // Two source headers at level 0 plus four sub-function headers at level 1.
    ASSERT_EQ(document.outline.size(), 6);
    QStringList texts;
    for (const ReportOutlineEntry &entry : document.outline)
        texts << QStringLiteral("%1:%2").arg(entry.level).arg(entry.text);
    EXPECT_EQ(texts,
              (QStringList{"0:1.001 - 3.3.90.30.00", "1:301", "1:302", "0:1.002 - 3.3.90.30.00", "1:301", "1:302"}));
    // Each entry points at its header's bar on its page.
    for (const ReportOutlineEntry &entry : document.outline) {
        SCOPED_TRACE(entry.text.toStdString());
        ASSERT_LT(entry.page, document.pageCount());
        const QList<PageItem> &items = document.pages[entry.page].items;
        EXPECT_TRUE(std::any_of(items.begin(), items.end(), [&](const PageItem &item) {
            // An entry matches its header's Box item when their tops agree within 0.001 mm.
            return item.band.startsWith(QStringLiteral("grupo")) && item.kind == PageItemKind::Box
                   && std::abs(item.rect.top() - entry.top) < 0.001;
        }));
    }
    EXPECT_EQ(document.outline.first().page, 0);
    // With 160 rows the last header falls on a later page than the first.
    EXPECT_GT(document.outline.last().page, 0);
}
