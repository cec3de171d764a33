/*
 * Builds the grouped expense report that the report tests share: a layout with a page header, two
 * nested break groups, a detail band, a page footer and a summary, fed by two in-memory pipelines.
 * sampleExpenseReport creates one pipeline holding a single client row (the entity name and a
 * generated PNG logo) and another holding the expense rows. It then binds the layout to both
 * pipelines and sets a Brazilian Portuguese locale. Most fields read the rows pipeline; the logo
 * and the entity name are given the client pipeline explicitly. The returned struct owns both
 * pipelines, so the Report's raw pointers into them stay valid for as long as the struct lives.
 */
#include "SampleReports.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

namespace {
// Holds a positive and a negative format section. With the pt-BR locale set at the end of
// sampleExpenseReport, a value of -360 is rendered as "-360,00", which is the text the PDF test
// searches for.
const QString kAmount = QStringLiteral("#,0.00;-#,0.00");

// Every element in the layout uses this one font family; only the point size and the weight
// change.
ReportFont font(double points, bool bold = false)
{
    return {QStringLiteral("DejaVu Sans"), points, bold};
}

ReportLayout expenseLayout(MemoryPipeline *client)
{
    ReportLayout layout;
    layout.pageHeader.name = QStringLiteral("cabecalho");
    layout.pageHeader.height = 30;
    layout.pageHeader.elements
        << ReportElement::imageField(QStringLiteral("LOGO"), {0, 0, 18, 17.5}, client) <<
        [&] {
            // dataField takes no pipeline argument, so the element is built first and then pointed
            // at the client pipeline, whose single row holds CLNT1.
            ReportElement e = ReportElement::dataField(QStringLiteral("CLNT1"), {28.3, 1, 0, 0}, font(12, true));
            e.source = client;
            return e;
        }()
        << ReportElement::label(QStringLiteral("Despesas de 01/01/2019 a 28/02/2019"), {28.3, 12, 0, 0}, font(10, true))
        << ReportElement::pageVariable(PageVariable::PageSetDesc, {150, 1, 47.3, 4}, font(8), Qt::AlignRight)
        << ReportElement::label(QStringLiteral("Código - Catec"), {0, 22, 30, 4}, font(8))
        << ReportElement::label(QStringLiteral("Descrição"), {32, 22, 60, 4}, font(8))
        << ReportElement::label(QStringLiteral("Empenhadas"), {120, 22, 35, 4}, font(8), Qt::AlignRight)
        << ReportElement::label(QStringLiteral("Pagas"), {160, 22, 35, 4}, font(8), Qt::AlignRight)
        << ReportElement::rule({0, 27, 197.3, 0.5});

    // This is the outer group, keyed on FONTE_RECURSO_STN. Its header is a shaded bar with the key
    // and the EMPENHADO and PAGO totals, and it appears ahead of the rows those totals add up. At
    // 40 rows per group the PDF test finds -180,00 right after "1.001".
    ReportGroup source;
    source.breakField = QStringLiteral("FONTE_RECURSO_STN");
    source.header.name = QStringLiteral("grupoFonte");
    source.header.height = 4.2;
    source.header.elements << ReportElement::bar({0, 0, 197.3, 4.2}, QColor(0xD7, 0xE4, 0xF2))
                           << ReportElement::dataField(QStringLiteral("FONTE_RECURSO_STN"), {1, 0, 20, 4.2},
                                                       font(6, true))
                           << ReportElement::total(QStringLiteral("EMPENHADO"), {120, 0, 35, 4.2}, font(6, true),
                                                   kAmount)
                           << ReportElement::total(QStringLiteral("PAGO"), {160, 0, 35, 4.2}, font(6, true), kAmount);
    // The inner group copies the outer header (bar, key and two totals) and replaces only element
    // 1, the key. Index 1 depends on the bar being element 0 and the key element 1 in the header
    // built above. The new key sits at x 4 instead of 1.
    ReportGroup subfunction = source;
    subfunction.breakField = QStringLiteral("SUBFUNCAO");
    subfunction.header.name = QStringLiteral("grupoSubfuncao");
    subfunction.header.elements[1] =
        ReportElement::dataField(QStringLiteral("SUBFUNCAO"), {4, 0, 20, 4.2}, font(6, true));
    // Source is listed first and subfunction second, and the preview's outline shows 301 nested
    // under 1.001.
    layout.groups << source << subfunction;

    // Each detail row prints the code, the name and both amounts at the same x positions and
    // widths as the column headings and the group totals.
    layout.detail.name = QStringLiteral("detalhe");
    layout.detail.height = 4;
    layout.detail.elements << ReportElement::dataField(QStringLiteral("CATEC_FORMATADO"), {0, 0, 30, 4}, font(8))
                           << ReportElement::dataField(QStringLiteral("NOME_DESPESA_SIOPS"), {32, 0, 85, 4}, font(8))
                           << ReportElement::dataField(QStringLiteral("EMPENHADO"), {120, 0, 35, 4}, font(8),
                                                       Qt::AlignRight, kAmount)
                           << ReportElement::dataField(QStringLiteral("PAGO"), {160, 0, 35, 4}, font(8), Qt::AlignRight,
                                                       kAmount);

    layout.pageFooter.name = QStringLiteral("rodape");
    layout.pageFooter.height = 5;
    layout.pageFooter.elements << ReportElement::rule({0, 1, 197.3, 0.5}, LineStyle::Dotted);

    // Grand totals over every row, between two dotted rules. At 40 rows per group there are 160
    // rows, giving 160 × -2.25 = -360,00 and 160 × 1.5 = 240,00.
    layout.summary.name = QStringLiteral("sumario");
    layout.summary.height = 7.4;
    layout.summary.elements << ReportElement::rule({0, 0, 197.3, 0.4}, LineStyle::Dotted)
                            << ReportElement::label(QStringLiteral("TOTAL GERAL"), {0, 1.5, 0, 4}, font(8, true))
                            << ReportElement::total(QStringLiteral("EMPENHADO"), {120, 1.5, 35, 4}, font(8, true),
                                                    kAmount)
                            << ReportElement::total(QStringLiteral("PAGO"), {160, 1.5, 35, 4}, font(8, true), kAmount)
                            << ReportElement::rule({0, 7, 197.3, 0.4}, LineStyle::Dotted);
    return layout;
}
}

// Draws a 120 x 60 logo (a white rectangle on green) and encodes it as PNG into a byte array, so
// the client row can carry the image without a file.
QByteArray sampleLogoPng()
{
    QImage logo(120, 60, QImage::Format_RGB32); // wider than the 18 x 17.5 mm box: the aspect must hold
    logo.fill(QColor(0x2E, 0x7D, 0x32));
    QPainter painter(&logo);
    painter.fillRect(20, 15, 80, 30, Qt::white);
    // The painter is ended before the image is encoded, so the encoder sees the finished drawing.
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    logo.save(&buffer, "PNG");
    return bytes;
}

SampleExpenseReport sampleExpenseReport(int rowsPerGroup)
{
    SampleExpenseReport sample;
    // One row for the page header, with the entity name under CLNT1 and the logo bytes under LOGO.
    sample.client = std::make_unique<MemoryPipeline>(
        QStringList{QStringLiteral("CLNT1"), QStringLiteral("LOGO")},
        QList<QVariantList>{{QStringLiteral("PREFEITURA MUNICIPAL DE SÃO JOÃO"), sampleLogoPng()}});
    // The loops emit rows in key order, source outer and subfunction inner, so each group is one
    // unbroken run. The code is padded to two digits, so i = 5 gives "3.3.90.30.05". The name is
    // filled in two steps: %1 and %2 take the keys, then %3 takes i, giving "Material de consumo
    // 1.001/301/0". With rowsPerGroup 2 there are 8 rows: EMPENHADO totals -18 and PAGO totals 12.
    QList<QVariantList> rows;
    for (const QString &source : {QStringLiteral("1.001"), QStringLiteral("1.002")})
        for (const QString &subfunction : {QStringLiteral("301"), QStringLiteral("302")})
            for (int i = 0; i < rowsPerGroup; ++i)
                rows << QVariantList{source,
                                     subfunction,
                                     QStringLiteral("3.3.90.30.%1").arg(i, 2, 10, QChar(u'0')),
                                     QStringLiteral("Material de consumo %1/%2/%3").arg(source, subfunction).arg(i),
                                     -2.25,
                                     1.5};
    // The column names must follow the order of the values in each row built above.
    sample.rows = std::make_unique<MemoryPipeline>(
        QStringList{QStringLiteral("FONTE_RECURSO_STN"), QStringLiteral("SUBFUNCAO"), QStringLiteral("CATEC_FORMATADO"),
                    QStringLiteral("NOME_DESPESA_SIOPS"), QStringLiteral("EMPENHADO"), QStringLiteral("PAGO")},
        rows);
    // The Report gets raw pointers. Both pipelines live on the heap and are owned by the struct,
    // so moving the struct out on return keeps the pointers valid. Because report is declared
    // after the two pipelines, it is destroyed before them.
    sample.report = Report(expenseLayout(sample.client.get()), sample.rows.get(), QStringLiteral("Despesas"));
    sample.report.setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    return sample;
}
