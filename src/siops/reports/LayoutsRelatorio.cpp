/*
 * Builds the revenue and expense report layouts in millimetres on A4: portrait, or landscape with
 * extra amount columns when sexto is set. Colunas places the amount columns from the right edge
 * leftwards, so the description gets whatever width is left. Its caixa method gives each amount a
 * box, and the headings, detail, group bars and summary all use those same boxes, which keeps
 * titles, values and totals lined up. Both layouts share the header with the client's data, the
 * dotted footer rule and the TOTAL GERAL summary, and only the expense layout adds the source and
 * subfunction groups.
 */
#include "siops/reports/LayoutsRelatorio.h"

#include <QList>
#include <QStringList>

// Two sections, positive then negative: grouped thousands and two decimals, and negatives get a
// leading minus, so -3 prints as -3.00.
const QString LayoutsRelatorio::formatoValor = QStringLiteral("#,0.00;-#,0.00");

namespace {

// Widths of the body between the margins.
constexpr double kRetrato = 210.0 - 2 * 6.35;
// Portrait gives 210 − 12.7 = 197.3 mm and landscape 297 − 12.7 = 284.3 mm.
constexpr double kPaisagem = 297.0 - 2 * 6.35;

constexpr double kCabecalho = 51.9;
constexpr double kTitulosTopo = 41.0; // the column headings, under the client's data
constexpr double kBarra = 4.2;
constexpr double kLinha = 4.0;
// Taken off the width of each amount box, so right-aligned values stop 0.5 mm before the next
// column starts.
constexpr double kMargemColuna = 0.5; // between an amount and the next column

// The bars of the groups, in the inactive-caption gradient colour.
const QColor kCorBarra(0xD7, 0xE4, 0xF2);

ReportFont fonte(double pontos, bool negrito = false)
{
    return {QStringLiteral("Liberation Sans"), pontos, negrito};
}

// A column of amounts: its heading (one text to wrap, or the two lines of the
// expense layouts), its field and its width.
struct Valor
{
    QStringList titulo;
    QString campo;
    double largura = 0.0;
};

// Where the columns stand in one layout: the code, the description, and the
// amounts up to the right edge.
struct Colunas
{
    double largura = kRetrato; // of the body
    double codigo = 0.0;       // width of the code column; the description follows it
    QList<Valor> valores;

    // Takes every amount width off the body width. For portrait revenue, that is 197.3 − 5 × 20.86
    // = 93.0 mm.
    double inicioValores() const
    {
        double x = largura;
        for (const Valor &v : valores)
            x -= v.largura;
        return x;
    }
    double descricaoX() const { return codigo + kMargemColuna; }
    // One extra millimetre separates the description from the amounts. For portrait revenue: 93.0
    // − 22.5 − 1 = 69.5 mm.
    double descricaoLargura() const { return inicioValores() - descricaoX() - 1.0; }
    // Expects coluna to be within valores. For portrait expense, the amounts start at 197.3 − 5 ×
    // 22.56 = 84.5 mm, so column 2 gets x = 84.5 + 45.12 = 129.62 and a width of 22.06 mm.
    QRectF caixa(int coluna, double topo, double altura) const
    {
        double x = inicioValores();
        for (int i = 0; i < coluna; ++i)
            x += valores[i].largura;
        return {x, topo, valores[coluna].largura - kMargemColuna, altura};
    }
};

ReportElement doCliente(const QString &campo, const QRectF &caixa, const ReportFont &f, ReportPipeline *cliente,
                        const QString &formato = {})
{
    // The field reads from the cliente pipeline instead of the element's default source.
    ReportElement e = ReportElement::dataField(campo, caixa, f, Qt::AlignLeft, formato);
    e.source = cliente;
    return e;
}

// The region with the logo and the client's data, the period label and the page
// numbers; the caller adds the column headings under it.
ReportBand cabecalho(const LayoutsRelatorio::Cabecalho &c, double largura)
{
    ReportBand band;
    band.name = QStringLiteral("cabecalho");
    band.height = kCabecalho;
    // The text starts at 21 mm, clear of the 18 mm logo, and stops 52 mm short of the right edge,
    // where the 50 mm page-number box stands. In portrait that leaves 197.3 − 73 = 124.3 mm.
    const double x = 21.0;
    const double texto = largura - x - 52.0;
    band.elements << ReportElement::imageField(QStringLiteral("LOGO"), {0, 1, 18, 17.5}, c.logo)
                  << doCliente(QStringLiteral("CLNT1"), {x, 1.5, texto, 5.5}, fonte(12, true), c.cliente)
                  << doCliente(QStringLiteral("ENDERE"), {x, 8, texto, 3.6}, fonte(8), c.cliente)
                  << doCliente(QStringLiteral("CGC"), {x, 12, texto, 3.6}, fonte(8), c.cliente)
                  << ReportElement::label(QStringLiteral("Exercício:"), {x, 16, 14, 3.6}, fonte(8))
                  << doCliente(QStringLiteral("MEXER"), {x + 14.5, 16, 20, 3.6}, fonte(8), c.cliente,
                               QStringLiteral("0"))
                  << ReportElement::label(c.periodo, {x, 21.5, largura - x, 4.6}, fonte(10, true))
                  << ReportElement::pageVariable(PageVariable::PageSetDesc, {largura - 50, 1.5, 50, 3.6}, fonte(8),
                                                 Qt::AlignRight);
    return band;
}

void fechaCabecalho(ReportBand &band, double largura)
{
    band.elements << ReportElement::rule({0, 50.6, largura, 0.6});
}

ReportBand rodape(double largura)
{
    ReportBand band;
    band.name = QStringLiteral("rodape");
    band.height = 5.0;
    band.elements << ReportElement::rule({0, 1, largura, 0.4}, LineStyle::Dotted);
    return band;
}

ReportBand sumario(const Colunas &c, const ReportFont &valores)
{
    ReportBand band;
    band.name = QStringLiteral("sumario");
    // Leaves room for the two rules: the lower one at 7.0 mm with a thickness of 0.4 mm fills the
    // band exactly.
    band.height = 7.4;
    band.elements << ReportElement::rule({0, 0, c.largura, 0.4}, LineStyle::Dotted)
                  << ReportElement::label(QStringLiteral("TOTAL GERAL"), {0, 1.7, 40, kLinha}, fonte(8, true));
    for (int i = 0; i < c.valores.size(); ++i)
        band.elements << ReportElement::total(c.valores[i].campo, c.caixa(i, 1.7, kLinha), valores,
                                              LayoutsRelatorio::formatoValor);
    band.elements << ReportElement::rule({0, 7.0, c.largura, 0.4}, LineStyle::Dotted);
    return band;
}

ReportBand detalhe(const Colunas &c, const QString &codigo, const QString &descricao, const ReportFont &f)
{
    ReportBand band;
    band.name = QStringLiteral("detalhe");
    band.height = kLinha;
    // codigo and descricao are field names; the amounts use the same boxes as the headings and
    // totals.
    band.elements << ReportElement::dataField(codigo, {0, 0, c.codigo, kLinha}, f)
                  << ReportElement::dataField(descricao, {c.descricaoX(), 0, c.descricaoLargura(), kLinha}, f);
    for (int i = 0; i < c.valores.size(); ++i)
        band.elements << ReportElement::dataField(c.valores[i].campo, c.caixa(i, 0, kLinha), f, Qt::AlignRight,
                                                  LayoutsRelatorio::formatoValor);
    return band;
}

ReportLayout folha(bool sexto)
{
    ReportLayout layout; // A4 with 6.35 mm margins
    layout.orientation = sexto ? QPageLayout::Landscape : QPageLayout::Portrait;
    return layout;
}

// A group of the expense layouts: a shaded bar with a rule, the group's value
// (indented) and name, and the totals of the rows that follow.
ReportGroup grupo(const Colunas &c, const QString &campo, const QString &nome, double recuo, const QString &banda)
{
    ReportGroup g;
    // The value stands between recuo and 19 mm, so the source (recuo 1) and the subfunction (recuo
    // 3) both end at 19 mm. The name runs from 20 mm to 1 mm before the amounts.
    g.breakField = campo;
    g.outlineField = nome;
    g.header.name = banda;
    g.header.height = kBarra;
    ReportElement nomeGrupo =
        ReportElement::memoField(nome, {20, 0, c.inicioValores() - 21, kBarra}, fonte(6, true), WrapMode::Word);
    nomeGrupo.stretch = false; // the bar keeps its height: a long name is cut at the box
    // The rule lies along the bottom 0.2 mm of the bar.
    g.header.elements << ReportElement::bar({0, 0, c.largura, kBarra}, kCorBarra)
                      << ReportElement::rule({0, kBarra - 0.2, c.largura, 0.2})
                      << ReportElement::dataField(campo, {recuo, 0, 19 - recuo, kBarra}, fonte(6, true)) << nomeGrupo;
    for (int i = 0; i < c.valores.size(); ++i)
        g.header.elements << ReportElement::total(c.valores[i].campo, c.caixa(i, 0, kBarra), fonte(6, true),
                                                  LayoutsRelatorio::formatoValor);
    return g;
}

} // namespace

ReportLayout LayoutsRelatorio::receita(bool sexto, const Cabecalho &cabecalhoDados)
{
    Colunas c;
    c.largura = sexto ? kPaisagem : kRetrato;
    c.codigo = sexto ? 32.0 : 22.0;
    // The amounts from 93 mm (portrait) or 111 mm (landscape) on.
    const double w = sexto ? (kPaisagem - 111.0) / 6 : (kRetrato - 93.0) / 5;
    c.valores = {{{QStringLiteral("Previsão Inicial das Receitas Brutas (a)")}, QStringLiteral("ORCADA_INICIAL"), w},
                 {{QStringLiteral("Previsão Atualizada das Receitas Brutas (b)")}, QStringLiteral("ORCADA_ATUAL"), w},
                 {{QStringLiteral("Receitas Realizadas Brutas (c)")}, QStringLiteral("REALIZADO"), w},
                 {{QStringLiteral("Deduções das Receitas (d)")}, QStringLiteral("DEDUCOES"), w},
                 {{QStringLiteral("Dedução Para Formação do FUNDEB (f)")}, QStringLiteral("FUNDEB"), w}};
    // The sixth column keeps the same width, so the total still reaches the right edge exactly.
    if (sexto)
        c.valores << Valor{{QStringLiteral("Receitas Orçadas")}, QStringLiteral("ORCADA_ANO_SEGUINTE"), w};

    ReportLayout layout = folha(sexto);
    layout.pageHeader = cabecalho(cabecalhoDados, c.largura);
    const ReportFont titulo = fonte(6, true);
    // The wrapped headings fill 41 to 50 mm, so these 3 mm labels sit at 46.5 to 49.5 mm, level
    // with the bottom of the wrapped ones.
    const double base = kTitulosTopo + 5.5; // the one-line headings stand on the baseline of the wrapped ones
    layout.pageHeader.elements << ReportElement::label(QStringLiteral("Código Antigo"), {0, base, c.codigo, 3}, titulo)
                               << ReportElement::label(QStringLiteral("Descrição"),
                                                       {c.descricaoX(), base, c.descricaoLargura(), 3}, titulo);
    for (int i = 0; i < c.valores.size(); ++i) {
        ReportElement e = ReportElement::memo(c.valores[i].titulo.first(), c.caixa(i, kTitulosTopo, 9), titulo);
        // A fixed 9 mm box: a heading does not push the header taller.
        e.stretch = false;
        e.alignment = Qt::AlignHCenter;
        layout.pageHeader.elements << e;
    }
    fechaCabecalho(layout.pageHeader, c.largura);
    layout.detail = detalhe(c, QStringLiteral("CODRE_FORMATADO"), QStringLiteral("NOME_RECEITA"), fonte(6));
    layout.pageFooter = rodape(c.largura);
    layout.summary = sumario(c, fonte(6, true));
    return layout;
}

ReportLayout LayoutsRelatorio::despesa(bool sexto, const Cabecalho &cabecalhoDados)
{
    Colunas c;
    c.largura = sexto ? kPaisagem : kRetrato;
    // With the code 24 mm wide, the description starts at 24.5 mm. In portrait it ends at 84.5 − 1
    // = 83.5 mm, a width of 59.0 mm.
    c.codigo = 24.0;
    // Each column holds 999.999.999,99 in 8 points; the unpaid one its two-line heading.
    const double w = sexto ? 24.3 : 22.56;
    c.valores = {{{QStringLiteral("Dotação"), QStringLiteral("Inicial")}, QStringLiteral("PREV_INICIAL"), w},
                 {{QStringLiteral("Dotação"), QStringLiteral("Atualizada")}, QStringLiteral("PREV_ATUAL"), w},
                 {{QStringLiteral("Despesas"), QStringLiteral("Empenhadas")}, QStringLiteral("EMPENHADO"), w},
                 {{QStringLiteral("Despesas"), QStringLiteral("Liquidadas")}, QStringLiteral("LIQUIDADO"), w},
                 {{QStringLiteral("Despesas"), QStringLiteral("Pagas")}, QStringLiteral("PAGO"), w}};
    // In landscape, six columns of 24.3 mm plus the 33 mm unpaid one make 178.8 mm, so the amounts
    // start at 284.3 − 178.8 = 105.5 mm.
    if (sexto)
        c.valores << Valor{{QStringLiteral("Inscritas em Restos a"), QStringLiteral("Pagar Não Processados")},
                           QStringLiteral("RESTOS"),
                           33.0}
                  << Valor{{QStringLiteral("Despesas"), QStringLiteral("Orçadas")},
                           QStringLiteral("ORCADA_ANO_SEGUINTE"),
                           w};

    ReportLayout layout = folha(sexto);
    layout.pageHeader = cabecalho(cabecalhoDados, c.largura);
    const ReportFont titulo = fonte(8);
    // Single-line labels stand on the second heading line, level with the lower line of the
    // two-line headings.
    const double linha2 = kTitulosTopo + 4.5;
    layout.pageHeader.elements << ReportElement::label(QStringLiteral("Código - Catec"), {0, linha2, c.codigo, kLinha},
                                                       titulo)
                               << ReportElement::label(QStringLiteral("Descrição"),
                                                       {c.descricaoX(), linha2, c.descricaoLargura(), kLinha}, titulo);
    for (int i = 0; i < c.valores.size(); ++i)
        for (int l = 0; l < c.valores[i].titulo.size(); ++l)
            layout.pageHeader.elements << ReportElement::label(
                c.valores[i].titulo[l], c.caixa(i, kTitulosTopo + 0.5 + 4 * l, kLinha), titulo, Qt::AlignHCenter);
    fechaCabecalho(layout.pageHeader, c.largura);
    // The source group comes first in the list and the subfunction group second; the extra indent
    // of 3 mm marks the subfunction's value.
    layout.groups << grupo(c, QStringLiteral("FONTE_RECURSO_STN"), QStringLiteral("NOME_FONTE_STN"), 1.0,
                           QStringLiteral("grupoFonte"))
                  << grupo(c, QStringLiteral("SUBFUNCAO"), QStringLiteral("NOME_SUBFUNCAO"), 3.0,
                           QStringLiteral("grupoSubfuncao"));
    // The expense detail uses 8 points, where the revenue detail uses 6; the column widths were
    // set to hold 8-point amounts.
    layout.detail = detalhe(c, QStringLiteral("CATEC_FORMATADO"), QStringLiteral("NOME_DESPESA_SIOPS"), fonte(8));
    layout.pageFooter = rodape(c.largura);
    layout.summary = sumario(c, fonte(8, true));
    return layout;
}
