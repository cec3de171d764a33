/*
 * Builds the fields of one line of a bimonthly import file from a dataset's current row: TIPO,
 * CODIGO and LINHA_NUMERO, then labelled amounts numbered from V0, then LINHA and TAG. amount
 * formats each value, and revenue and expense pick the columns, with extra amounts only in the
 * sixth bimester.
 */
#include "siops/export/BimonthlyImportLine.h"

#include "dataset/ClientDataSet.h"

namespace {

QString amountField(int number, const QString &amount, const QString &label)
{
    // Unlike the annual fields, nothing is wrapped around the label after "<]:-". Field 3 with
    // amount "12,50" reads "V3:[>R$12,50<]:-" followed by its label.
    return QStringLiteral("V%1:[>R$").arg(number) + amount + QStringLiteral("<]:-") + label;
}

QString text(ClientDataSet &rows, const char *field)
{
    return rows.FieldByName(QLatin1String(field)).AsString();
}

QVariant amountOf(ClientDataSet &rows, const char *field)
{
    return rows.FieldByName(QLatin1String(field)).Value();
}

}

QString BimonthlyImportLine::amount(const QVariant &amount, const QString &separator)
{
    // An invalid value counts as zero. The text has two decimals and no grouping, and a negative
    // amount that rounds to zero, such as -0.001, is written "0.00" instead of "-0.00". The point
    // then becomes the separator, so 1234.5 with "," gives "1234,50".
    const double value = amount.isValid() ? amount.toDouble() : 0.0;
    QString text = QString::number(value, 'f', 2);
    if (text == QLatin1String("-0.00"))
        text = QStringLiteral("0.00");
    return text.replace(QLatin1Char('.'), separator);
}

QStringList BimonthlyImportLine::revenue(ClientDataSet &rows, bool sixthBimester, const QString &separator)
{
    // Fields 4 and 6 always carry this zero; columns V4 and V6 are never read.
    const QString zero = amount(0.0, separator);
    auto v = [&](const char *field) { return amount(amountOf(rows, field), separator); };
    QStringList fields{
        text(rows, "TIPO"),
        text(rows, "CODIGO"),
        text(rows, "LINHA_NUMERO"),
        amountField(0, v("V0"), QStringLiteral("[17](Previsão Inicial das Receitas Brutas (a))")),
        amountField(1, v("V1"), QStringLiteral("[15](Previsão Atualizada das Receitas Brutas (b))")),
        amountField(2, v("V2"), QStringLiteral("[18](Receitas Realizadas Brutas (c))")),
        amountField(3, v("V3"), QStringLiteral("[6](Deduções das Receitas (d))")),
        amountField(
            4, zero,
            QStringLiteral("[20](Receitas Realizadas da base para cálculo do percentual de aplicacao em ASPS (e) "
                           "= (c-d))")),
        amountField(5, v("V5"), QStringLiteral("[5](Dedução Para Formação do FUNDEB (f))")),
        amountField(6, zero, QStringLiteral("[24](Total Geral das Receitas Liquidas Realizadas (g) = (c-d-f))")),
    };
    // Only the sixth bimester adds field 7 from V7, so its lines have one more field before LINHA
    // and TAG.
    if (sixthBimester)
        fields << amountField(7, v("V7"), QStringLiteral("[22](Receitas Orçadas)"));
    fields << text(rows, "LINHA") << text(rows, "TAG");
    return fields;
}

QStringList BimonthlyImportLine::expense(ClientDataSet &rows, bool sixthBimester, const QString &separator)
{
    auto v = [&](const char *field) { return amount(amountOf(rows, field), separator); };
    QStringList fields{
        text(rows, "TIPO"),
        text(rows, "CODIGO"),
        text(rows, "LINHA_NUMERO"),
        amountField(0, v("V0"), QStringLiteral("[13](Dotação Inicial)")),
        amountField(1, v("V1"), QStringLiteral("[12](Dotação Atualizada)")),
        amountField(2, v("V2"), QStringLiteral("[9](Despesas Empenhadas)")),
        amountField(3, v("V3"), QStringLiteral("[10](Despesas Liquidadas)")),
        amountField(4, v("V4"), QStringLiteral("[11](Despesas Pagas)")),
        amountField(5, sixthBimester ? v("V5") : amount(0.0, separator),
                    QStringLiteral("[14](Inscritas em restos a pagar não processados)")),
    };
    // Outside the sixth bimester, field 5 above is zero rather than V5, and field 6 from V6 is
    // left out.
    if (sixthBimester)
        fields << amountField(6, v("V6"), QStringLiteral("[8](Despesas Orçadas)"));
    fields << text(rows, "LINHA") << text(rows, "TAG");
    return fields;
}
