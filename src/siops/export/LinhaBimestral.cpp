/*
 * Turns the current row of a bimonthly result dataset into the field list of one import line,
 * revenue or expense. Each amount is formatted by valor and wrapped by campoValor into a labelled
 * field. TIPO, CODIGO and LINHA_NUMERO come first and LINHA and TAG last. The sixth bimester adds
 * one amount field after the others.
 */
#include "siops/export/LinhaBimestral.h"

#include "dataset/ClientDataSet.h"

namespace {

// Example: campoValor(2, "10,00", label) gives "V2:[>R$10,00<]:-" followed by the label.
QString campoValor(int numero, const QString &valor, const QString &rotulo)
{
    return QStringLiteral("V%1:[>R$").arg(numero) + valor + QStringLiteral("<]:-") + rotulo;
}

QString texto(ClientDataSet &dados, const char *campo)
{
    return dados.FieldByName(QLatin1String(campo)).AsString();
}

QVariant quantia(ClientDataSet &dados, const char *campo)
{
    return dados.FieldByName(QLatin1String(campo)).Value();
}

}

QString LinhaBimestral::valor(const QVariant &amount, const QString &separador)
{
    // An invalid variant counts as zero. No digit grouping is written, so 1234.5 with separator
    // "," gives "1234,50".
    const double value = amount.isValid() ? amount.toDouble() : 0.0;
    QString text = QString::number(value, 'f', 2);
    // A small negative amount such as -0.001 formats as "-0.00"; it is written as plain zero
    // instead.
    if (text == QLatin1String("-0.00"))
        text = QStringLiteral("0.00");
    return text.replace(QLatin1Char('.'), separador);
}

QStringList LinhaBimestral::receita(ClientDataSet &dados, bool sextoBimestre, const QString &separador)
{
    // V4 and V6 are never read from the row; they are always this zero.
    const QString zero = valor(0.0, separador);
    auto v = [&](const char *campo) { return valor(quantia(dados, campo), separador); };
    QStringList campos{
        texto(dados, "TIPO"),
        texto(dados, "CODIGO"),
        texto(dados, "LINHA_NUMERO"),
        campoValor(0, v("V0"), QStringLiteral("[17](Previsão Inicial das Receitas Brutas (a))")),
        campoValor(1, v("V1"), QStringLiteral("[15](Previsão Atualizada das Receitas Brutas (b))")),
        campoValor(2, v("V2"), QStringLiteral("[18](Receitas Realizadas Brutas (c))")),
        campoValor(3, v("V3"), QStringLiteral("[6](Deduções das Receitas (d))")),
        campoValor(
            4, zero,
            QStringLiteral("[20](Receitas Realizadas da base para cálculo do percentual de aplicacao em ASPS (e) "
                           "= (c-d))")),
        campoValor(5, v("V5"), QStringLiteral("[5](Dedução Para Formação do FUNDEB (f))")),
        campoValor(6, zero, QStringLiteral("[24](Total Geral das Receitas Liquidas Realizadas (g) = (c-d-f))")),
    };
    // V7 is a row field only in the sixth bimester (CriaDadosGeracao adds it only then), so it is
    // read and written only then.
    if (sextoBimestre)
        campos << campoValor(7, v("V7"), QStringLiteral("[22](Receitas Orçadas)"));
    campos << texto(dados, "LINHA") << texto(dados, "TAG");
    return campos;
}

QStringList LinhaBimestral::despesa(ClientDataSet &dados, bool sextoBimestre, const QString &separador)
{
    auto v = [&](const char *campo) { return valor(quantia(dados, campo), separador); };
    QStringList campos{
        texto(dados, "TIPO"),
        texto(dados, "CODIGO"),
        texto(dados, "LINHA_NUMERO"),
        campoValor(0, v("V0"), QStringLiteral("[13](Dotação Inicial)")),
        campoValor(1, v("V1"), QStringLiteral("[12](Dotação Atualizada)")),
        campoValor(2, v("V2"), QStringLiteral("[9](Despesas Empenhadas)")),
        campoValor(3, v("V3"), QStringLiteral("[10](Despesas Liquidadas)")),
        campoValor(4, v("V4"), QStringLiteral("[11](Despesas Pagas)")),
        campoValor(5, sextoBimestre ? v("V5") : valor(0.0, separador),
                   QStringLiteral("[14](Inscritas em restos a pagar não processados)")),
    };
    // V6 exists only in the sixth bimester; before it, V5 above is written as zero rather than
    // read.
    if (sextoBimestre)
        campos << campoValor(6, v("V6"), QStringLiteral("[8](Despesas Orçadas)"));
    campos << texto(dados, "LINHA") << texto(dados, "TAG");
    return campos;
}
