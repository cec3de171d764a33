/*
 * Builds the annual SIOPS import files' names and lines. infix and name give the file name, line
 * turns the current row of a work dataset into its fields, with amount formatting each value, and
 * write walks the rows in CODIGO order through an ImportFile and then closes it.
 */
#include "siops/export/AnnualImportFile.h"

#include "data/GeneralRoutines.h"
#include "dataset/ClientDataSet.h"
#include "platform/ConversionError.h"
#include "report/DisplayFormat.h"
#include "siops/export/ImportFile.h"

namespace {

QString text(ClientDataSet &rows, const char *field)
{
    return rows.FieldByName(QLatin1String(field)).AsString();
}

// "V0:[>" amount "<]:-(" label ")"
QString valueField(int number, ClientDataSet &rows, int column, const QString &label, const QLocale &locale)
{
    // The amount of column VALOR<column> goes into field V<number>, and every caller passes number
    // as column minus one: column 2 with label "Receitas Realizadas 2015" gives "V1:[>" amount
    // "<]:-(Receitas Realizadas 2015)".
    const QVariant value = rows.FieldByName(QStringLiteral("VALOR%1").arg(column)).Value();
    return QStringLiteral("V%1:[>").arg(number) + AnnualImportFile::amount(value, locale) + QStringLiteral("<]:-(")
           + label + QLatin1Char(')');
}

QString nextYear(const QString &year)
{
    // The budget labels name the following exercise, so "2015" gives "2016".
    return QString::number(StrToInt(year) + 1);
}

}

QString AnnualImportFile::infix(int year, const QString &versionDigits)
{
    // From 2016 on the name has no infix. Earlier years take a fixed code, the version digits and
    // "_", so infix(2015, "123") is "_1502123_".
    if (year >= 2016)
        return QString();
    const char *code = year <= 2013 ? "_1202" : year == 2014 ? "_1302" : "_1502";
    return QLatin1String(code) + versionDigits + QLatin1Char('_');
}

QString AnnualImportFile::name(AnnualFileKind kind, const QString &folder, const QString &municipality,
                               const QString &infix)
{
    switch (kind) {
    case AnnualFileKind::Revenue:
        return folder + QStringLiteral("EXP_03_M") + municipality + infix + QStringLiteral("Receita_Adm_Direta.IMPT");
    case AnnualFileKind::Expense:
        return folder + QStringLiteral("EXP_01_M") + municipality + infix + QStringLiteral("Despesa_Adm_Direta.IMPT");
    case AnnualFileKind::SubFunction:
        break;
    }
    // Nothing is put between the parts, so the folder text must end in its own separator.
    // SubFunction leaves the switch to reach this return.
    return folder + QStringLiteral("EXP_05_M") + municipality + infix + QStringLiteral("SubFuncao_Adm_Direta.IMPT");
}

QString AnnualImportFile::amount(const QVariant &value, const QLocale &locale)
{
    // The report engine's formatter, so that the files and the reports agree on every amount.
    const double number = value.isValid() && !value.isNull() ? value.toDouble() : 0.0;
    return DisplayFormat(QStringLiteral("###,##0.00"), locale).format(number);
}

QStringList AnnualImportFile::line(ClientDataSet &rows, AnnualFileKind kind, const QString &year, const QLocale &locale)
{
    const QString code = text(rows, "CODIGO");
    // TIPO goes through StrZero with width 2. The subfunction code goes out as stored, while
    // revenue and expense codes pass through FormataCodigoArquivo.
    QStringList fields{StrZero(text(rows, "TIPO"), 2),
                       kind == AnnualFileKind::SubFunction ? code : FormataCodigoArquivo(code)};
    // Revenue has three amounts, and expense and subfunction have five. Only the last label of
    // each names the next year.
    if (kind == AnnualFileKind::Revenue) {
        fields << valueField(0, rows, 1, QStringLiteral("Previsão Atualizada ") + year, locale)
               << valueField(1, rows, 2, QStringLiteral("Receitas Realizadas ") + year, locale)
               << valueField(2, rows, 3, QStringLiteral("Receita Orçada ") + nextYear(year), locale);
    } else {
        fields << valueField(0, rows, 1, QStringLiteral("Dotação Atualizada ") + year, locale)
               << valueField(1, rows, 2, QStringLiteral("Despesa Empenhada ") + year, locale)
               << valueField(2, rows, 3, QStringLiteral("Despesa Liquidada ") + year, locale)
               << valueField(3, rows, 4, QStringLiteral("Despesa Paga ") + year, locale)
               << valueField(4, rows, 5, QStringLiteral("Despesa Orçada ") + nextYear(year), locale);
    }
    fields << text(rows, "CHAVE") << text(rows, "TAG");
    return fields;
}

void AnnualImportFile::write(ClientDataSet &rows, AnnualFileKind kind, ImportFile &file, const QString &year,
                             const QLocale &locale)
{
    // The index orders the walk by CODIGO and leaves the dataset ordered that way afterwards. A
    // line that fails to write raises before close is reached.
    rows.setIndexFieldNames(QStringLiteral("CODIGO"));
    for (rows.First(); !rows.Eof(); rows.Next())
        file.writeLine(line(rows, kind, year, locale));
    file.close();
}
