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
    PorCodigo soma;
    static const QRegularExpression valor(QStringLiteral("^V(\\d):\\[>R\\$(-?[0-9]+,[0-9]+)<\\]"));
    for (const QString &nome : QDir(pasta).entryList({QStringLiteral("*.IMPT")}, QDir::Files)) {
        QFile file(pasta + nome);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << nome.toStdString();
        for (const QString &linha : Win1252::decode(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
            const QStringList campos = linha.split(u';');
            for (const QString &campo : campos) {
                const QRegularExpressionMatch m = valor.match(campo);
                if (m.hasMatch())
                    soma[campos[1]][m.captured(1).toInt()] +=
                        QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(m.captured(2));
            }
        }
    }
    return soma;
}

void geraArquivos(RelatorioFixture &f, int bimestre)
{
    TdmGeraBimestral gera;
    gera.CAMINHO_ARQUIVO = f.base.output();
    gera.SeparadorDecimal = QStringLiteral(",");
    gera.defineBimestre(Bimester(bimestre), 2019);
    RecordingMessageService::current().clear();
    gera.CALCULA_ARQUIVO();
    ASSERT_EQ(RecordingMessageService::current().texts(), QStringList{QStringLiteral("Arquivos Gerados Com Sucesso!")});
}

// The detail lines of a report summed by their formatted code, each amount
// column under the file's number for it; the lines of the sub-functions
// named are left out, and so are those without a code.
PorCodigo doRelatorio(const ReportDocument &doc, const QList<int> &numeros, const QStringList &foraDosArquivos,
                      int *semCodigo)
{
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    PorCodigo soma;
    QString subfuncao;
    for (const PrintedLine &line : printedLines(doc, {QStringLiteral("grupoSubfuncao"), QStringLiteral("detalhe")})) {
        if (line.band == QLatin1String("grupoSubfuncao")) {
            subfuncao = line.texts.first();
            continue;
        }
        if (line.texts.first().isEmpty()) {
            ++*semCodigo;
            continue;
        }
        if (foraDosArquivos.contains(subfuncao))
            continue;
        EXPECT_EQ(line.texts.size(), numeros.size() + 2);
        for (qsizetype i = 0; i < numeros.size(); ++i)
            soma[line.texts.first()][numeros[i]] +=
                brasil.toDouble(line.texts[i + 2].isEmpty() ? QStringLiteral("0") : line.texts[i + 2]);
    }
    return soma;
}

void expectIguais(const PorCodigo &relatorio, const PorCodigo &arquivo)
{
    std::vector<QString> codigosRelatorio, codigosArquivo;
    for (const auto &[codigo, v] : relatorio)
        codigosRelatorio.push_back(codigo);
    for (const auto &[codigo, v] : arquivo)
        codigosArquivo.push_back(codigo);
    EXPECT_EQ(codigosRelatorio, codigosArquivo);
    for (const auto &[codigo, valores] : relatorio) {
        const auto doArquivo = arquivo.find(codigo);
        if (doArquivo == arquivo.end())
            continue;
        for (const auto &[numero, valor] : valores)
            EXPECT_NEAR(valor, doArquivo->second.count(numero) ? doArquivo->second.at(numero) : 0.0, 0.001)
                << codigo.toStdString() << " V" << numero;
    }
}

struct Caso
{
    const char *name;
    QString siopsFonte;
    int bimestre;
};

class RelatorioArquivo : public ::testing::TestWithParam<Caso>
{
};

TEST_P(RelatorioArquivo, EachCodeSaysInTheReportWhatItSaysInTheFiles)
{
    const Caso &c = GetParam();
    RelatorioFixture f(c.siopsFonte);
    geraArquivos(f, c.bimestre);
    const PorCodigo arquivo = doArquivo(f.base.output());
    const bool sexto = c.bimestre == 6;

    // Revenue: ORCADA_INICIAL V0, ORCADA_ATUAL V1, REALIZADO V2, DEDUCOES V3, FUNDEB V5, next year V7.
    ASSERT_EQ(f.imprime(QStringLiteral("Receita"), c.bimestre), QStringList());
    int receitaSemCodigo = 0;
    const PorCodigo receita = doRelatorio(f.ultimo(), sexto ? QList<int>{0, 1, 2, 3, 5, 7} : QList<int>{0, 1, 2, 3, 5},
                                          {}, &receitaSemCodigo);
    // Difference: a code the list lacks (9999999999) prints without a code; the file leaves it out.
    EXPECT_EQ(receitaSemCodigo, 1);
    EXPECT_EQ(receita.size(), 2u) << "1.1.12.50.01.00 (two codes of the list in one) and 1.7.18.01.01.00";
    PorCodigo receitaArquivo;
    for (const auto &[codigo, v] : arquivo)
        if (v.count(0) && codigo.startsWith(u'1'))
            receitaArquivo[codigo] = v;
    // The file writes V4 and V6 (not in the report) as zeros: only the report's columns count.
    for (auto &[codigo, v] : receitaArquivo)
        for (int fora : {4, 6})
            v.erase(fora);
    expectIguais(receita, receitaArquivo);

    // Expense: PREV_INICIAL V0 ... PAGO V4, RESTOS V5 and next year V6.
    ASSERT_EQ(f.imprime(QStringLiteral("Despesa"), c.bimestre), QStringList());
    int despesaSemCodigo = 0;
    // Difference: sub-function 392 belongs to no group of the files (ficha 5).
    PorCodigo despesa = doRelatorio(f.ultimo(), sexto ? QList<int>{0, 1, 2, 3, 4, 5, 6} : QList<int>{0, 1, 2, 3, 4},
                                    {QStringLiteral("392")}, &despesaSemCodigo);
    // Difference: 4490520000 is not in the list (ficha 6); the report prints it without a code.
    EXPECT_EQ(despesaSemCodigo, 1);
    // Difference: ficha 9's TIPO_MSC "XX" puts it in no file, while the report adds its
    // dotation of 10,00 to the line of ficha 1 (same entity, code, source and sub-function).
    despesa[QStringLiteral("3.1.90.11.00.00")][0] -= 10.0;
    despesa[QStringLiteral("3.1.90.11.00.00")][1] -= 10.0;
    PorCodigo despesaArquivo;
    for (const auto &[codigo, v] : arquivo)
        if (codigo.startsWith(u'3') || codigo.startsWith(u'4'))
            despesaArquivo[codigo] = v;
    EXPECT_EQ(despesaArquivo.size(), 2u) << "3.1.90.11.00.00 and 3.3.90.30.00.00";
    expectIguais(despesa, despesaArquivo);
}

INSTANTIATE_TEST_SUITE_P(Bimestres, RelatorioArquivo,
                         ::testing::Values(Caso{"first, STN sources only", QStringLiteral("S"), 1},
                                           Caso{"sixth, any source", QStringLiteral("N"), 6}),
                         [](const ::testing::TestParamInfo<Caso> &info) {
                             return info.param.bimestre == 1 ? std::string("Primeiro") : std::string("Sexto");
                         });

}
