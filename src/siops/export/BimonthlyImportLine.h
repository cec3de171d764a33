#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

class ClientDataSet;

// The fields of one line of a bimonthly import file, from the current row of a
// result dataset of the bimonthly computation. Amounts are written with two
// decimals and the given decimal separator, without thousands separator; a
// null amount is written as zero.
class BimonthlyImportLine
{
public:
    // Revenue line: TIPO, CODIGO, LINHA_NUMERO, V0 to V6 (V4 and V6 always
    // zero), V7 in the sixth bimester, LINHA, TAG.
    static QStringList revenue(ClientDataSet &rows, bool sixthBimester, const QString &separator);
    // Expense line: TIPO, CODIGO, LINHA_NUMERO, V0 to V5 (V5 zero before the
    // sixth bimester), V6 in the sixth bimester, LINHA, TAG.
    static QStringList expense(ClientDataSet &rows, bool sixthBimester, const QString &separator);

    static QString amount(const QVariant &amount, const QString &separator);
};
