/*
 * Builds the printed relation as a report whose detail band holds two sub-reports, one with the
 * revenue columns and one with the expense columns. Each sub-report gets its own layout. Its title
 * band, made by title(), carries the entity fields and the column headings. Its detail band has
 * one data field per column, at the same left edge and width as that column's heading. build()
 * gives the rows pipeline to the sub-report of the requested page and makes that one visible; the
 * other gets a null pipeline and stays hidden.
 */
#include "siops/relate/RelationReport.h"

#include <memory>

#include "report/ReportPipeline.h"

namespace {

// Liberation Sans stands in for the layout's Arial, with the same metrics.
ReportFont arial(double points, bool bold = false)
{
    return {QStringLiteral("Liberation Sans"), points, bold};
}

// Printable width: 210 for the A4 sheet minus two margins of 6.35, which is 197.3. The last column
// of each list is sized kWidth minus its left edge, so it ends at the right margin.
constexpr double kWidth = 210.0 - 2 * 6.35;
constexpr double kText = 28.3; // left edge of the entity's texts, right of the logo

// One list column. Its heading in the title band and its data field in the detail band share left
// and width. format is empty by default and is passed to the data field after the alignment ("0"
// for FICHA).
struct Column
{
    const char *heading;
    const char *field;
    double left;
    double width;
    const char *format = "";
};

// Takes the element by value, points it at another pipeline and returns the copy. The entity's
// fields use it, because they read the client pipeline rather than the sub-report's rows.
ReportElement fromSource(ReportElement element, ReportPipeline &source)
{
    element.source = &source;
    return element;
}

// Title band 33 high. The logo and entity texts sit at the top, the report's text and page count
// at 20.5, a rule at 26.5, and the headings at 27.5. The closing rule at 32.5 falls just inside
// the band's height.
ReportBand title(const QString &text, const QList<Column> &columns, ReportPipeline &client, ReportPipeline &logo)
{
    ReportBand band;
    band.name = QStringLiteral("titulo");
    band.height = 33.0;
    band.elements
        << ReportElement::imageField(QStringLiteral("LOGO"), {9.0, 1.0, 17.0, 17.0}, &logo)
        << fromSource(ReportElement::dataField(QStringLiteral("CLNT1"), {kText, 1.0, 140.0, 5.5}, arial(12, true)),
                      client)
        << fromSource(ReportElement::dataField(QStringLiteral("ENDERE"), {kText, 7.0, 140.0, 4.0}, arial(8)), client)
        << fromSource(ReportElement::dataField(QStringLiteral("CGC"), {kText, 11.0, 60.0, 4.0}, arial(8)), client)
        << ReportElement::label(QStringLiteral("Exercício:"), {kText, 15.0, 15.0, 4.0}, arial(8))
        << fromSource(ReportElement::dataField(QStringLiteral("MEXER"), {kText + 15.5, 15.0, 20.0, 4.0}, arial(8),
                                               Qt::AlignLeft, QStringLiteral("0")),
                      client)
        << ReportElement::label(text, {kText, 20.5, 120.0, 5.0}, arial(10, true))
        << ReportElement::pageVariable(PageVariable::PageSetDesc, {kWidth - 40.0, 20.5, 40.0, 4.0}, arial(8),
                                       Qt::AlignRight)
        << ReportElement::rule({0.0, 26.5, kWidth, 0.0});
    // Headings follow the order of the column list, so they line up with the detail fields that
    // relation() creates from the same list.
    for (const Column &column : columns)
        band.elements << ReportElement::label(QString::fromUtf8(column.heading), {column.left, 27.5, column.width, 4.0},
                                              arial(8, true));
    band.elements << ReportElement::rule({0.0, 32.5, kWidth, 0.0});
    return band;
}

// rows is null for the sub-report of the other page. visible starts false and build() decides it.
SubReport relation(const QString &name, const QString &text, const QList<Column> &columns, ReportPipeline *rows,
                   ReportPipeline &client, ReportPipeline &logo)
{
    auto layout = std::make_shared<ReportLayout>();
    layout->title = title(text, columns, client, logo);
    layout->detail.name = QStringLiteral("detalhe");
    // Detail fields start at 0.3 and are 4.0 high, so each line leaves a small gap under its text
    // within 4.763.
    layout->detail.height = 4.763;
    for (const Column &column : columns)
        layout->detail.elements << ReportElement::dataField(QLatin1String(column.field),
                                                            {column.left, 0.3, column.width, 4.0}, arial(8),
                                                            Qt::AlignLeft, QLatin1String(column.format));
    SubReport sub;
    sub.name = name;
    sub.layout = layout;
    sub.pipeline = rows;
    sub.visible = false;
    return sub;
}

}

Report RelationReport::build(Page page, ReportPipeline &rows, ReportPipeline &client, ReportPipeline &logo)
{
    // Left edges rise column by column. The description width is 197.3 - 85.461 = 111.839, which
    // reaches the right margin; for expense it is 197.3 - 68.236 = 129.064.
    const QList<Column> revenue{{"Código Siops", "CONTA_SIOPS_FORMATADO", 6.085, 27.0},
                                {"Ficha", "FICHA", 33.338, 17.0, "0"},
                                {"Código da Receita", "CODRE", 50.536, 34.5},
                                {"Descrição da Receita", "NOMRE", 85.461, kWidth - 85.461}};
    const QList<Column> expense{{"Código Siops", "CONTA_SIOPS_FORMATADO", 6.085, 27.0},
                                {"Código da Despesa", "CATEC", 33.311, 34.5},
                                {"Descrição da Despesa", "NOME", 68.236, kWidth - 68.236}};
    // Both sub-reports are always built. The one not asked for gets nullptr as its pipeline, so it
    // has no rows to read.
    SubReport ppSubReport1 =
        relation(QStringLiteral("ppSubReport1"), QStringLiteral("Relacionamento das Tabelas [Receita]"), revenue,
                 page == Page::Revenue ? &rows : nullptr, client, logo);
    SubReport ppSubReport2 =
        relation(QStringLiteral("ppSubReport2"), QStringLiteral("Relacionamento das Tabelas [Despesa]"), expense,
                 page == Page::Expense ? &rows : nullptr, client, logo);
    ppSubReport1.visible = page == Page::Revenue;
    ppSubReport2.visible = page == Page::Expense;

    ReportLayout layout; // A4 portrait, 6.35 mm margins
    layout.detail.name = QStringLiteral("detalhe");
    layout.detail.subReports << ppSubReport1 << ppSubReport2;
    Report report(layout, nullptr, QStringLiteral("Relacionamento das Tabelas"));
    report.settings().defaultFileName = QStringLiteral("Relacionamento.pdf");
    return report;
}
