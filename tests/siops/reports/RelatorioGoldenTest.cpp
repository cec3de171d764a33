#include <QLocale>
#include <gtest/gtest.h>

#include "PageModelText.h"
#include "RelatorioFixture.h"
#include "data/Tdm.h"
#include "report/TextMeasure.h"
#include "support/CaseName.h"

// The page models of the reports over the bimonthly fixture. What they must
// say, worked out from BimonthlyFixture.cpp (amounts of 2019):
//
// Revenue, 3rd bimester (1 January to 30 June), one line per SIOPS code in code order:
//   111250010001  IPTU Principal     1.000,00  1.200,00 (+200 on 10.03)  450,35 (150,25 + 300,10)  30,00 (ficha 5)
//   111250010002  IPTU Multas          500,00    500,00                   99,99
//   1718010100    Cota-Parte do FPM 10.000,00 10.000,00                2.000,00  FUNDEB 400,00 (ficha 4)
//   9999999999    (not in the list: no code, no description)  70,00  70,00  7,00
//   The two IPTU codes share their first ten characters: both print 1.1.12.50.01.00.
//
// Expense, 6th bimester, any source (SIOPS_FONTE "N"), by source, sub-function and code:
//   1.001.0000 Recursos Ordinários
//     301  3.1.90.11.00.00  records 1 and 9: 1.010,00  1.110,00  650,50  500,00  400,00
//                           unpaid 150,50 (250,50 - 100); next year 1.300,00 + 200,00 (entity 2) = 1.500,00
//          3.3.90.30.00.00  records 7 and 2: 700,00  700,00  120,00  120,00  120,00  next year 700,00
//     392  3.1.90.11.00.00  ficha 5: 50,00
//   1.001.0001 301 3.1.90.11.00.00  ficha 10: committed 60,00, all of it unpaid
//   1.214.0000 (a name too long for its bar) 122 3.3.90.30.00.00  2.000,00  1.800,00  1.000,00  600,00  500,00
//                                                                   unpaid 400,00
//   1.220.0000 302 (4490520000, not in the list)  100,00  100,00  80,00, unpaid 80,00
//   1.290.0000 305 3.3.90.30.00.00  the extra-budgetary ficha 11: only its unpaid 33,33, a line of its own
//   2.001.0000 302 3.1.90.11.00.00  ficha 4: 300,00  300,00
//   The next year's 339039 (no row this year) is left out.

namespace {

const QLocale kBrasil(QLocale::Portuguese, QLocale::Brazil);

double value(const QString &text)
{
    return text.isEmpty() ? 0.0 : kBrasil.toDouble(text);
}

// The amounts of a line: its texts from the first amount column on.
QList<double> values(const PrintedLine &line, int first)
{
    QList<double> result;
    for (qsizetype i = first; i < line.texts.size(); ++i)
        result << value(line.texts[i]);
    return result;
}

void somaEm(QList<double> &sum, const QList<double> &parcelas)
{
    sum.resize(std::max(sum.size(), parcelas.size()), 0.0);
    for (qsizetype i = 0; i < parcelas.size(); ++i)
        sum[i] += parcelas[i];
}

void expectNear(const QList<double> &a, const QList<double> &b, const std::string &where)
{
    ASSERT_EQ(a.size(), b.size()) << where;
    for (qsizetype i = 0; i < a.size(); ++i)
        EXPECT_NEAR(a[i], b[i], 0.001) << where << " column " << i;
}

// Each report lays out the same pages whether its statements are read side by
// side (true) or one after the other (false).
class RelatorioGolden : public ::testing::TestWithParam<bool>
{
protected:
    // The fixture's report, reading its statements as the parameter says.
    static void le(RelatorioFixture &f) { f.module->readsSideBySide = GetParam(); }
};

TEST_P(RelatorioGolden, RevenueOfTheThirdBimester)
{
    RelatorioFixture f;
    le(f);
    EXPECT_EQ(f.print(QStringLiteral("Receita"), 3), QStringList());
    ASSERT_EQ(f.documentos().size(), 1);
    const ReportDocument &doc = f.ultimo();
    expectGolden(QStringLiteral("receita-3.txt"), doc);

    EXPECT_EQ(doc.orientation, QPageLayout::Portrait);
    EXPECT_EQ(lineTexts(printedLines(doc, {QStringLiteral("detalhe")})),
              (QStringList{"1.1.12.50.01.00|IPTU Principal|1.000,00|1.200,00|450,35|30,00|",
                           "1.1.12.50.01.00|IPTU Multas|500,00|500,00|99,99||",
                           "1.7.18.01.01.00|Cota-Parte do FPM|10.000,00|10.000,00|2.000,00||400,00",
                           "||70,00|70,00|7,00||"}));
    QList<double> sum;
    for (const PrintedLine &line : printedLines(doc, {QStringLiteral("detalhe")}))
        somaEm(sum, values(line, 2));
    const QList<PrintedLine> total = printedLines(doc, {QStringLiteral("sumario")});
    ASSERT_EQ(total.size(), 1);
    EXPECT_EQ(total[0].texts.first(), QStringLiteral("TOTAL GERAL"));
    expectNear(values(total[0], 1), sum, "the grand totals are the column sums");

    const QStringList header = doc.pages[0].texts();
    for (const QString &esperado :
         {QStringLiteral("Município de Teste"), QStringLiteral("Rua Goiás, 100 - Centro"),
          QStringLiteral("01.234.567/0001-89"), QStringLiteral("2019"),
          QStringLiteral("Receitas de 01/01/2019 a 30/06/2019"), QStringLiteral("Página 1 de 1")})
        EXPECT_TRUE(header.contains(esperado)) << esperado.toStdString();
    EXPECT_FALSE(dm->ConexaoSeg.connected()) << "bimesters 1 to 5 never open the next year's database";
}

TEST_P(RelatorioGolden, ExpenseOfTheSixthBimester)
{
    RelatorioFixture f;
    le(f);
    EXPECT_EQ(f.print(QStringLiteral("Despesa"), 6), QStringList());
    ASSERT_EQ(f.documentos().size(), 1);
    const ReportDocument &doc = f.ultimo();
    expectGolden(QStringLiteral("despesa-6.txt"), doc);

    EXPECT_EQ(doc.orientation, QPageLayout::Landscape);
    const QString source = QStringLiteral("grupoFonte");
    const QString subFunction = QStringLiteral("grupoSubfuncao");
    const QString detail = QStringLiteral("detalhe");
    const QList<PrintedLine> linhas = printedLines(doc, {source, subFunction, detail});
    const QStringList textos = lineTexts(linhas);
    // The unpaid commitments of the extra-budgetary record: their own source, sub-function and line.
    EXPECT_TRUE(textos.contains(
        QStringLiteral("1.290.0000|Outros Recursos Vinculados à Saúde|0,00|0,00|0,00|0,00|0,00|33,33|0,00")));
    EXPECT_TRUE(textos.contains(QStringLiteral("305|Vigilância Epidemiológica|0,00|0,00|0,00|0,00|0,00|33,33|0,00")));
    EXPECT_TRUE(
        textos.contains(QStringLiteral("3.3.90.30.00.00|Material de Consumo|0,00|0,00|0,00|0,00|0,00|33,33|0,00")));
    // Two entities' next-year dotations of one key, summed.
    EXPECT_TRUE(textos.contains(QStringLiteral(
        "3.1.90.11.00.00|Vencimentos e Vantagens Fixas|1.010,00|1.110,00|650,50|500,00|400,00|150,50|1.500,00")));

    // Each bar carries the totals of the lines under it, up to the next bar of its level or above.
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        if (linhas[i].band == detail)
            continue;
        QList<double> sum;
        for (qsizetype j = i + 1; j < linhas.size() && linhas[j].band != source
                                  && !(linhas[i].band == subFunction && linhas[j].band == subFunction);
             ++j)
            if (linhas[j].band == detail)
                somaEm(sum, values(linhas[j], 2));
        expectNear(values(linhas[i], 2), sum, textos[i].toStdString());
    }

    // The long source name is cut at its box, never drawn over the amounts.
    const PrintedLine *barraLonga = nullptr;
    for (const PrintedLine &line : linhas)
        if (line.band == source && line.texts.first() == QStringLiteral("1.214.0000"))
            barraLonga = &line;
    ASSERT_NE(barraLonga, nullptr);
    const QString nome = barraLonga->texts[1];
    EXPECT_FALSE(nome.isEmpty());
    EXPECT_LT(nome.size(), RelatorioFixture::longSourceName.size());
    EXPECT_TRUE(RelatorioFixture::longSourceName.startsWith(nome));
    // The first amount column of the landscape expense layout begins 105.5 mm from the margin.
    for (const PageItem &item : doc.pages[0].items) {
        if (item.text == nome) {
            EXPECT_LE(item.rect.left() + TextMeasure::of(item.font).width(nome), 6.35 + 105.5 - 1.0 + 0.001);
        }
    }

    QStringList outline;
    for (const ReportOutlineEntry &entry : doc.outline)
        outline << QString(entry.level * 2, u' ') + entry.text;
    EXPECT_EQ(outline.mid(0, 4),
              (QStringList{"1.001.0000 - Recursos Ordinários", "  301 - Atenção Básica", "  392", "1.001.0001"}));
}

TEST_P(RelatorioGolden, SourcesOfPreviousYearsLeaveOnlyTheirLines)
{
    QStringList linhasS, linhasN;
    for (const QString &sourceSetting : {QStringLiteral("S"), QStringLiteral("N")}) {
        RelatorioFixture f(sourceSetting);
        le(f);
        EXPECT_EQ(f.print(QStringLiteral("Despesa"), 3), QStringList());
        ASSERT_EQ(f.documentos().size(), 1);
        (sourceSetting == QLatin1String("S") ? linhasS : linhasN) =
            lineTexts(printedLines(f.ultimo(), {QStringLiteral("grupoFonte"), QStringLiteral("grupoSubfuncao"),
                                                QStringLiteral("detalhe"), QStringLiteral("sumario")}));
    }
    // "S" leaves out the sources beginning with 2: ficha 4 (2.001.0000, 302) and its 300,00.
    const QStringList soN{"2.001.0000||300,00|300,00|0,00|0,00|0,00",
                          "302|Assistência Hospitalar e Ambulatorial|300,00|300,00|0,00|0,00|0,00",
                          "3.1.90.11.00.00|Vencimentos e Vantagens Fixas|300,00|300,00|0,00|0,00|0,00"};
    QStringList semFonte2 = linhasN;
    for (const QString &line : soN)
        EXPECT_TRUE(semFonte2.removeOne(line)) << line.toStdString();
    ASSERT_FALSE(linhasS.isEmpty());
    ASSERT_FALSE(semFonte2.isEmpty());
    EXPECT_EQ(semFonte2.mid(0, semFonte2.size() - 1), linhasS.mid(0, linhasS.size() - 1));
    EXPECT_EQ(linhasS.last(), QStringLiteral("TOTAL GERAL|3.860,00|3.760,00|1.910,50|1.220,00|1.020,00"));
    EXPECT_EQ(linhasN.last(), QStringLiteral("TOTAL GERAL|4.160,00|4.060,00|1.910,50|1.220,00|1.020,00"));
}

INSTANTIATE_TEST_SUITE_P(Reads, RelatorioGolden, ::testing::Bool(), [](const ::testing::TestParamInfo<bool> &info) {
    return info.param ? "SideBySide" : "OneAfterTheOther";
});

struct Regional
{
    const char *name;
    QLocale regional;
    QString period;
    QString line;
};

std::vector<Regional> regionais()
{
    return {
        {"pt_BR", kBrasil, QStringLiteral("Receitas de 01/01/2019 a 31/12/2019"),
         QStringLiteral("1.1.12.50.01.00|IPTU Principal|1.000,00|1.200,00|500,35|30,00||1.100,00")},
        {"en_US", QLocale(QLocale::English, QLocale::UnitedStates), QStringLiteral("Receitas de 1/1/19 a 12/31/19"),
         QStringLiteral("1.1.12.50.01.00|IPTU Principal|1,000.00|1,200.00|500.35|30.00||1,100.00")},
    };
}

// The revenue report under each regional setting, its statements read either way.
class RelatorioGoldenRegional : public ::testing::TestWithParam<std::tuple<bool, Regional>>
{
};

TEST_P(RelatorioGoldenRegional, SixthBimesterRevenueUnderTwoRegionalSettings)
{
    const auto &[paralela, c] = GetParam();
    RelatorioFixture f(QStringLiteral("N"), true, c.regional);
    f.module->readsSideBySide = paralela;
    EXPECT_EQ(f.print(QStringLiteral("Receita"), 6), QStringList());
    ASSERT_EQ(f.documentos().size(), 1);
    const ReportDocument &doc = f.ultimo();
    EXPECT_EQ(doc.orientation, QPageLayout::Landscape);
    EXPECT_TRUE(doc.pages[0].texts().contains(c.period));
    // The next year's forecast: whatever the regional dates, the statement asks for the same period.
    EXPECT_TRUE(f.module->sqlReceitaSEG().contains(QStringLiteral("RECEITA_NIVEL('01.01.2019','31.12.2019')")));
    const QStringList linhas = lineTexts(printedLines(doc, {QStringLiteral("detalhe")}));
    ASSERT_EQ(linhas.size(), 4);
    EXPECT_EQ(linhas[1], c.line) << "in the order of the formatted codes";
    EXPECT_TRUE(linhas[0].startsWith(QStringLiteral("||"))) << "the code the list lacks sorts first";
    EXPECT_TRUE(
        linhas[3].endsWith(c.regional == kBrasil ? QStringLiteral("|11.000,00") : QStringLiteral("|11,000.00")));
}

INSTANTIATE_TEST_SUITE_P(Reads, RelatorioGoldenRegional,
                         ::testing::Combine(::testing::Bool(), ::testing::ValuesIn(regionais())), [](const auto &info) {
                             return (std::get<0>(info.param) ? "SideBySide_" : "OneAfterTheOther_")
                                    + literalCaseName(std::get<1>(info.param).name);
                         });

}
