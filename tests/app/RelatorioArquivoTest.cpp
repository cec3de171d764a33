#include <map>

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "siops/reports/PageModelText.h"
#include "siops/reports/RelatorioFixture.h"
#include "platform/Win1252.h"
#include "siops/common/Bimester.h"
#include "siops/export/TdmGeraBimestral.h"
#include "support/RecordingMessageService.h"

// The report and the bimonthly import files say the same of each SIOPS code
// when both run over one database. Where the rules make them differ, the
// difference is named and taken out before the comparison.

namespace {

using Valores = std::map<int, double>; // by the file's amount number, V0 to V7
using PorCodigo = std::map<QString, Valores>;

// Every amount of every .IMPT file of the folder, summed by code.
PorCodigo doArquivo(const QString &pasta)
{
    PorCodigo sum;
    static const QRegularExpression value(QStringLiteral("^V(\\d):\\[>R\\$(-?[0-9]+,[0-9]+)<\\]"));
    for (const QString &nome : QDir(pasta).entryList({QStringLiteral("*.IMPT")}, QDir::Files)) {
        QFile file(pasta + nome);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << nome.toStdString();
        for (const QString &line : Win1252::decode(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
            const QStringList fields = line.split(u';');
            for (const QString &field : fields) {
                const QRegularExpressionMatch m = value.match(field);
                if (m.hasMatch())
                    sum[fields[1]][m.captured(1).toInt()] +=
                        QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(m.captured(2));
            }
        }
    }
    return sum;
}

void geraArquivos(RelatorioFixture &f, int bimester)
{
    TdmGeraBimestral module;
    module.CAMINHO_ARQUIVO = f.base.output();
    module.decimalSeparator = QStringLiteral(",");
    module.setBimester(Bimester(bimester), 2019);
    RecordingMessageService::current().clear();
    module.CALCULA_ARQUIVO();
    ASSERT_EQ(RecordingMessageService::current().texts(), QStringList{QStringLiteral("Arquivos Gerados Com Sucesso!")});
}

// The detail lines of a report summed by their formatted code, each amount
// column under the file's number for it; the lines of the sub-functions
// named are left out, and so are those without a code.
PorCodigo doRelatorio(const ReportDocument &doc, const QList<int> &numeros, const QStringList &foraDosArquivos,
                      int *semCodigo)
{
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    PorCodigo sum;
    QString subFunction;
    for (const PrintedLine &line : printedLines(doc, {QStringLiteral("grupoSubfuncao"), QStringLiteral("detalhe")})) {
        if (line.band == QLatin1String("grupoSubfuncao")) {
            subFunction = line.texts.first();
            continue;
        }
        if (line.texts.first().isEmpty()) {
            ++*semCodigo;
            continue;
        }
        if (foraDosArquivos.contains(subFunction))
            continue;
        EXPECT_EQ(line.texts.size(), numeros.size() + 2);
        for (qsizetype i = 0; i < numeros.size(); ++i)
            sum[line.texts.first()][numeros[i]] +=
                brasil.toDouble(line.texts[i + 2].isEmpty() ? QStringLiteral("0") : line.texts[i + 2]);
    }
    return sum;
}

void expectIguais(const PorCodigo &relatorio, const PorCodigo &arquivo)
{
    std::vector<QString> codigosRelatorio, codigosArquivo;
    for (const auto &[code, v] : relatorio)
        codigosRelatorio.push_back(code);
    for (const auto &[code, v] : arquivo)
        codigosArquivo.push_back(code);
    EXPECT_EQ(codigosRelatorio, codigosArquivo);
    for (const auto &[code, values] : relatorio) {
        const auto doArquivo = arquivo.find(code);
        if (doArquivo == arquivo.end())
            continue;
        for (const auto &[number, value] : values)
            EXPECT_NEAR(value, doArquivo->second.count(number) ? doArquivo->second.at(number) : 0.0, 0.001)
                << code.toStdString() << " V" << number;
    }
}

struct Caso
{
    const char *name;
    QString sourceSetting;
    int bimester;
};

class RelatorioArquivo : public ::testing::TestWithParam<Caso>
{
};

TEST_P(RelatorioArquivo, EachCodeSaysInTheReportWhatItSaysInTheFiles)
{
    const Caso &c = GetParam();
    RelatorioFixture f(c.sourceSetting);
    geraArquivos(f, c.bimester);
    const PorCodigo arquivo = doArquivo(f.base.output());
    const bool sixth = c.bimester == 6;

    // Revenue: ORCADA_INICIAL V0, ORCADA_ATUAL V1, REALIZADO V2, DEDUCOES V3, FUNDEB V5, next year V7.
    ASSERT_EQ(f.print(QStringLiteral("Receita"), c.bimester), QStringList());
    int receitaSemCodigo = 0;
    const PorCodigo revenue = doRelatorio(f.ultimo(), sixth ? QList<int>{0, 1, 2, 3, 5, 7} : QList<int>{0, 1, 2, 3, 5},
                                          {}, &receitaSemCodigo);
    // Difference: a code the list lacks (9999999999) prints without a code; the file leaves it out.
    EXPECT_EQ(receitaSemCodigo, 1);
    EXPECT_EQ(revenue.size(), 2u) << "1.1.12.50.01.00 (two codes of the list in one) and 1.7.18.01.01.00";
    PorCodigo receitaArquivo;
    for (const auto &[code, v] : arquivo)
        if (v.count(0) && code.startsWith(u'1'))
            receitaArquivo[code] = v;
    // The file writes V4 and V6 (not in the report) as zeros: only the report's columns count.
    for (auto &[code, v] : receitaArquivo)
        for (int fora : {4, 6})
            v.erase(fora);
    expectIguais(revenue, receitaArquivo);

    // Expense: PREV_INICIAL V0 ... PAGO V4, RESTOS V5 and next year V6.
    ASSERT_EQ(f.print(QStringLiteral("Despesa"), c.bimester), QStringList());
    int despesaSemCodigo = 0;
    // Difference: sub-function 392 belongs to no group of the files (ficha 5).
    PorCodigo expense = doRelatorio(f.ultimo(), sixth ? QList<int>{0, 1, 2, 3, 4, 5, 6} : QList<int>{0, 1, 2, 3, 4},
                                    {QStringLiteral("392")}, &despesaSemCodigo);
    // Difference: 4490520000 is not in the list (ficha 6); the report prints it without a code.
    EXPECT_EQ(despesaSemCodigo, 1);
    // Difference: ficha 9's TIPO_MSC "XX" puts it in no file, while the report adds its
    // dotation of 10,00 to the line of ficha 1 (same entity, code, source and sub-function).
    expense[QStringLiteral("3.1.90.11.00.00")][0] -= 10.0;
    expense[QStringLiteral("3.1.90.11.00.00")][1] -= 10.0;
    PorCodigo despesaArquivo;
    for (const auto &[code, v] : arquivo)
        if (code.startsWith(u'3') || code.startsWith(u'4'))
            despesaArquivo[code] = v;
    EXPECT_EQ(despesaArquivo.size(), 2u) << "3.1.90.11.00.00 and 3.3.90.30.00.00";
    expectIguais(expense, despesaArquivo);
}

INSTANTIATE_TEST_SUITE_P(Bimestres, RelatorioArquivo,
                         ::testing::Values(Caso{"first, STN sources only", QStringLiteral("S"), 1},
                                           Caso{"sixth, any source", QStringLiteral("N"), 6}),
                         [](const ::testing::TestParamInfo<Caso> &info) {
                             return info.param.bimester == 1 ? std::string("Primeiro") : std::string("Sexto");
                         });

}
