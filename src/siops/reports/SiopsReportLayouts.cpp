/*
 * Builds the four report layouts from shared pieces. A Columns value fixes the body width, the
 * code column and the amount columns, and every band takes its boxes from it, so the heading,
 * group, detail and summary cells of one column stand at the same x. revenue and expense each fill
 * a Columns and take the page setup from sheet. They start the page header with header, add their
 * own column headings and close it with closeHeader's rule. Then they add the detail, footer and
 * summary bands, and expense adds two group levels as well.
 */
#include "siops/reports/SiopsReportLayouts.h"

#include <QList>
#include <QStringList>

// The section before the semicolon formats zero and positive amounts, the one after it negative
// amounts, both with thousands separators and two decimals.
const QString SiopsReportLayouts::amountFormat = QStringLiteral("#,0.00;-#,0.00");

namespace {

// Widths of the body between the margins.
constexpr double kPortraitWidth = 210.0 - 2 * 6.35;
constexpr double kLandscapeWidth = 297.0 - 2 * 6.35;

// The band must reach past the closing rule, which runs from 50.6 to 51.2 mm.
constexpr double kHeaderHeight = 51.9;
// Headings hang from here down to 49.5 mm in both layouts, above the closing rule.
constexpr double kHeadingsTop = 41.0; // the column headings, under the client's data
// The height of a group bar in the expense layouts.
constexpr double kBarHeight = 4.2;
// The height of a detail row, of a summary total and of each line of the expense headings.
constexpr double kLineHeight = 4.0;
// box() takes it off every amount's width and descriptionX adds it after the code column, so
// neighbouring texts never touch.
constexpr double kColumnMargin = 0.5; // between an amount and the next column

// The bars of the groups, in the inactive-caption gradient colour.
const QColor kBarColour(0xD7, 0xE4, 0xF2);

// Every text of the layouts uses this one family; only the size and the weight change.
ReportFont font(double points, bool bold = false)
{
    return {QStringLiteral("Liberation Sans"), points, bold};
}

// A column of amounts: its heading (one text to wrap, or the two lines of the
// expense layouts), its field and its width.
struct Valor
{
    // revenue prints only the first string and wraps it, while expense prints each string as a
    // line of its own, so a revenue column needs at least one.
    QStringList title;
    QString field;
    // The full share of the row, margin included: box() prints in width − kColumnMargin.
    double width = 0.0;
};

// Where the columns stand in one layout: the code, the description, and the
// amounts up to the right edge.
struct Columns
{
    double width = kPortraitWidth; // of the body
    double code = 0.0;             // width of the code column; the description follows it
    // Left to right. Their widths are taken from the right edge, so the first one starts at
    // amountsStart.
    QList<Valor> values;

    // Subtracts every amount width from the body width. For revenue in portrait, 197.3 − 5 × 20.86
    // = 93.0 mm.
    double amountsStart() const
    {
        double x = width;
        for (const Valor &v : values)
            x -= v.width;
        return x;
    }
    double descriptionX() const { return code + kColumnMargin; }
    // Stops 1 mm short of the first amount. For revenue in portrait with a 22 mm code, 93 − 22.5 −
    // 1 = 69.5 mm.
    double descriptionWidth() const { return amountsStart() - descriptionX() - 1.0; }
    // x walks from amountsStart over the columns before this one. For revenue in portrait, column
    // 2 gives x = 93 + 2 × 20.86 = 134.72 and a width of 20.36. column must index values.
    QRectF box(int column, double top, double height) const
    {
        double x = amountsStart();
        for (int i = 0; i < column; ++i)
            x += values[i].width;
        return {x, top, values[column].width - kColumnMargin, height};
    }
};

// Sets the element's source to the pipeline passed, so the field is read from that record and not
// from the layout's rows.
ReportElement clientField(const QString &field, const QRectF &box, const ReportFont &f, ReportPipeline *client,
                          const QString &format = {})
{
    ReportElement e = ReportElement::dataField(field, box, f, Qt::AlignLeft, format);
    e.source = client;
    return e;
}

// The region with the logo and the client's data, the period label and the page
// numbers; the caller adds the column headings under it.
ReportBand header(const SiopsReportLayouts::Header &c, double width)
{
    ReportBand band;
    band.name = QStringLiteral("cabecalho");
    band.height = kHeaderHeight;
    // Text starts right of the 18 mm logo and stops 52 mm before the edge, clear of the page
    // numbers at width − 50. In portrait, 197.3 − 21 − 52 = 124.3 mm.
    const double x = 21.0;
    const double text = width - x - 52.0;
    // The period label alone spans from x to the right edge, below the client's lines, and MEXER's
    // format "0" prints the year as a bare integer.
    band.elements << ReportElement::imageField(QStringLiteral("LOGO"), {0, 1, 18, 17.5}, c.logo)
                  << clientField(QStringLiteral("CLNT1"), {x, 1.5, text, 5.5}, font(12, true), c.client)
                  << clientField(QStringLiteral("ENDERE"), {x, 8, text, 3.6}, font(8), c.client)
                  << clientField(QStringLiteral("CGC"), {x, 12, text, 3.6}, font(8), c.client)
                  << ReportElement::label(QStringLiteral("Exercício:"), {x, 16, 14, 3.6}, font(8))
                  << clientField(QStringLiteral("MEXER"), {x + 14.5, 16, 20, 3.6}, font(8), c.client,
                                 QStringLiteral("0"))
                  << ReportElement::label(c.period, {x, 21.5, width - x, 4.6}, font(10, true))
                  << ReportElement::pageVariable(PageVariable::PageSetDesc, {width - 50, 1.5, 50, 3.6}, font(8),
                                                 Qt::AlignRight);
    return band;
}

// Called after the headings, so the rule is the header's last element. It falls below headings
// ending at 49.5 mm and inside the 51.9 mm band.
void closeHeader(ReportBand &band, double width)
{
    band.elements << ReportElement::rule({0, 50.6, width, 0.6});
}

// The footer carries only a dotted rule across the body.
ReportBand footer(double width)
{
    ReportBand band;
    band.name = QStringLiteral("rodape");
    band.height = 5.0;
    band.elements << ReportElement::rule({0, 1, width, 0.4}, LineStyle::Dotted);
    return band;
}

// Totals every amount column in the same boxes as the detail. Dotted rules at 0 and 7.0 mm frame
// the line that starts at 1.7 mm, inside the 7.4 mm band.
ReportBand summary(const Columns &c, const ReportFont &values)
{
    ReportBand band;
    band.name = QStringLiteral("sumario");
    band.height = 7.4;
    band.elements << ReportElement::rule({0, 0, c.width, 0.4}, LineStyle::Dotted)
                  << ReportElement::label(QStringLiteral("TOTAL GERAL"), {0, 1.7, 40, kLineHeight}, font(8, true));
    for (int i = 0; i < c.values.size(); ++i)
        band.elements << ReportElement::total(c.values[i].field, c.box(i, 1.7, kLineHeight), values,
                                              SiopsReportLayouts::amountFormat);
    band.elements << ReportElement::rule({0, 7.0, c.width, 0.4}, LineStyle::Dotted);
    return band;
}

// The code and description field names come from the caller; the amounts are right-aligned in
// amountFormat under the headings.
ReportBand detail(const Columns &c, const QString &code, const QString &description, const ReportFont &f)
{
    ReportBand band;
    band.name = QStringLiteral("detalhe");
    band.height = kLineHeight;
    band.elements << ReportElement::dataField(code, {0, 0, c.code, kLineHeight}, f)
                  << ReportElement::dataField(description, {c.descriptionX(), 0, c.descriptionWidth(), kLineHeight}, f);
    for (int i = 0; i < c.values.size(); ++i)
        band.elements << ReportElement::dataField(c.values[i].field, c.box(i, 0, kLineHeight), f, Qt::AlignRight,
                                                  SiopsReportLayouts::amountFormat);
    return band;
}

// Only the orientation changes. Callers pair landscape with kLandscapeWidth, so the columns fill
// the turned page.
ReportLayout sheet(bool sixth)
{
    ReportLayout layout; // A4 with 6.35 mm margins
    layout.orientation = sixth ? QPageLayout::Landscape : QPageLayout::Portrait;
    return layout;
}

// A group of the expense layouts: a shaded bar with a rule, the group's value
// (indented) and name, and the totals of the rows that follow.
ReportGroup group(const Columns &c, const QString &field, const QString &nome, double indent, const QString &bandName)
{
    ReportGroup g;
    g.breakField = field;
    g.outlineField = nome;
    g.header.name = bandName;
    g.header.height = kBarHeight;
    // The name runs from 20 mm to 1 mm before the amounts. The value box always ends at 19 mm:
    // indent 1 gives 18 mm and indent 3 gives 16 mm.
    ReportElement groupName =
        ReportElement::memoField(nome, {20, 0, c.amountsStart() - 21, kBarHeight}, font(6, true), WrapMode::Word);
    groupName.stretch = false; // the bar keeps its height: a long name is cut at the box
    // The shaded bar and a 0.2 mm rule at its foot span the body; the group's totals sit in the
    // amount boxes at the bar's height, in bold 6 points.
    g.header.elements << ReportElement::bar({0, 0, c.width, kBarHeight}, kBarColour)
                      << ReportElement::rule({0, kBarHeight - 0.2, c.width, 0.2})
                      << ReportElement::dataField(field, {indent, 0, 19 - indent, kBarHeight}, font(6, true))
                      << groupName;
    for (int i = 0; i < c.values.size(); ++i)
        g.header.elements << ReportElement::total(c.values[i].field, c.box(i, 0, kBarHeight), font(6, true),
                                                  SiopsReportLayouts::amountFormat);
    return g;
}

} // namespace

ReportLayout SiopsReportLayouts::revenue(bool sixth, const Header &headerData)
{
    Columns c;
    c.width = sixth ? kLandscapeWidth : kPortraitWidth;
    // The landscape code column is 10 mm wider, which also moves the description start from 22.5
    // to 32.5 mm.
    c.code = sixth ? 32.0 : 22.0;
    // The amounts from 93 mm (portrait) or 111 mm (landscape) on.
    const double w = sixth ? (kLandscapeWidth - 111.0) / 6 : (kPortraitWidth - 93.0) / 5;
    c.values = {{{QStringLiteral("Previsão Inicial das Receitas Brutas (a)")}, QStringLiteral("ORCADA_INICIAL"), w},
                {{QStringLiteral("Previsão Atualizada das Receitas Brutas (b)")}, QStringLiteral("ORCADA_ATUAL"), w},
                {{QStringLiteral("Receitas Realizadas Brutas (c)")}, QStringLiteral("REALIZADO"), w},
                {{QStringLiteral("Deduções das Receitas (d)")}, QStringLiteral("DEDUCOES"), w},
                {{QStringLiteral("Dedução Para Formação do FUNDEB (f)")}, QStringLiteral("FUNDEB"), w}};
    // Appended last, the next-year column lands at the right edge; w was already divided by six
    // for this case.
    if (sixth)
        c.values << Valor{{QStringLiteral("Receitas Orçadas")}, QStringLiteral("ORCADA_ANO_SEGUINTE"), w};

    ReportLayout layout = sheet(sixth);
    layout.pageHeader = header(headerData, c.width);
    const ReportFont title = font(6, true);
    const double base = kHeadingsTop + 5.5; // the one-line headings stand on the baseline of the wrapped ones
    // These headings are 3 mm tall from 46.5 mm, so they end with the wrapped ones at 49.5 mm.
    layout.pageHeader.elements << ReportElement::label(QStringLiteral("Código Antigo"), {0, base, c.code, 3}, title)
                               << ReportElement::label(QStringLiteral("Descrição"),
                                                       {c.descriptionX(), base, c.descriptionWidth(), 3}, title);
    // Each amount heading wraps in a 9 mm box from 41 mm, centred. With stretch off the header
    // keeps its height and an over-long heading is cut.
    for (int i = 0; i < c.values.size(); ++i) {
        ReportElement e = ReportElement::memo(c.values[i].title.first(), c.box(i, kHeadingsTop, 9), title);
        e.stretch = false;
        e.alignment = Qt::AlignHCenter;
        layout.pageHeader.elements << e;
    }
    closeHeader(layout.pageHeader, c.width);
    // CODRE_FORMATADO and NOME_RECEITA arrive empty from the statement and are filled after the
    // dataset opens.
    layout.detail = detail(c, QStringLiteral("CODRE_FORMATADO"), QStringLiteral("NOME_RECEITA"), font(6));
    layout.pageFooter = footer(c.width);
    layout.summary = summary(c, font(6, true));
    return layout;
}

ReportLayout SiopsReportLayouts::expense(bool sixth, const Header &headerData)
{
    Columns c;
    c.width = sixth ? kLandscapeWidth : kPortraitWidth;
    c.code = 24.0;
    // Each column holds 999.999.999,99 in 8 points; the unpaid one its two-line heading.
    const double w = sixth ? 24.3 : 22.56;
    c.values = {{{QStringLiteral("Dotação"), QStringLiteral("Inicial")}, QStringLiteral("PREV_INICIAL"), w},
                {{QStringLiteral("Dotação"), QStringLiteral("Atualizada")}, QStringLiteral("PREV_ATUAL"), w},
                {{QStringLiteral("Despesas"), QStringLiteral("Empenhadas")}, QStringLiteral("EMPENHADO"), w},
                {{QStringLiteral("Despesas"), QStringLiteral("Liquidadas")}, QStringLiteral("LIQUIDADO"), w},
                {{QStringLiteral("Despesas"), QStringLiteral("Pagas")}, QStringLiteral("PAGO"), w}};
    // The unpaid column is 33 mm, wider than w. Amounts start at 197.3 − 5 × 22.56 = 84.5 mm in
    // portrait and at 284.3 − (6 × 24.3 + 33) = 105.5 mm in landscape.
    if (sixth)
        c.values << Valor{{QStringLiteral("Inscritas em Restos a"), QStringLiteral("Pagar Não Processados")},
                          QStringLiteral("RESTOS"),
                          33.0}
                 << Valor{{QStringLiteral("Despesas"), QStringLiteral("Orçadas")},
                          QStringLiteral("ORCADA_ANO_SEGUINTE"),
                          w};

    ReportLayout layout = sheet(sixth);
    layout.pageHeader = header(headerData, c.width);
    const ReportFont title = font(8);
    // Code and description stand on the second heading line, level with the second line of the
    // amount headings.
    const double secondLine = kHeadingsTop + 4.5;
    layout.pageHeader.elements << ReportElement::label(QStringLiteral("Código - Catec"),
                                                       {0, secondLine, c.code, kLineHeight}, title)
                               << ReportElement::label(
                                      QStringLiteral("Descrição"),
                                      {c.descriptionX(), secondLine, c.descriptionWidth(), kLineHeight}, title);
    // Line l of a heading stands at 41.5 + 4 × l, so two lines fill 41.5 to 49.5 mm.
    for (int i = 0; i < c.values.size(); ++i)
        for (int l = 0; l < c.values[i].title.size(); ++l)
            layout.pageHeader.elements << ReportElement::label(
                c.values[i].title[l], c.box(i, kHeadingsTop + 0.5 + 4 * l, kLineHeight), title, Qt::AlignHCenter);
    closeHeader(layout.pageHeader, c.width);
    // Fund source first with indent 1, then sub-function with indent 3. The rows must be sorted
    // FONTE_RECURSO_STN;SUBFUNCAO;CATEC for each group to gather its rows.
    layout.groups << group(c, QStringLiteral("FONTE_RECURSO_STN"), QStringLiteral("NOME_FONTE_STN"), 1.0,
                           QStringLiteral("grupoFonte"))
                  << group(c, QStringLiteral("SUBFUNCAO"), QStringLiteral("NOME_SUBFUNCAO"), 3.0,
                           QStringLiteral("grupoSubfuncao"));
    // The expense rows print in 8 points, the size the widths above were set for.
    layout.detail = detail(c, QStringLiteral("CATEC_FORMATADO"), QStringLiteral("NOME_DESPESA_SIOPS"), font(8));
    layout.pageFooter = footer(c.width);
    layout.summary = summary(c, font(8, true));
    return layout;
}
