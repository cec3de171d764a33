/*
 * Implements Bimester: a number from 1 to 6 checked when it is built, whose list text, file-name
 * reference and period dates are all derived from that number. fromText() turns text back into a
 * Bimester through its leading digit.
 */
#include "siops/common/Bimester.h"

#include <stdexcept>

#include "data/GeneralRoutines.h"

// Built once, on the first call, and shared from then on.
const QStringList &Bimester::items()
{
    // "º" is the masculine ordinal indicator; the first item has two blanks before "Fevereiro".
    static const QStringList list{
        QStringLiteral("1º Bimestre (Janeiro -  Fevereiro)"), QStringLiteral("2º Bimestre (Março - Abril)"),
        QStringLiteral("3º Bimestre (Maio - Junho)"),         QStringLiteral("4º Bimestre (Julho - Agosto)"),
        QStringLiteral("5º Bimestre (Setembro - Outubro)"),   QStringLiteral("6º Bimestre (Novembro - Dezembro)"),
    };
    return list;
}

std::optional<Bimester> Bimester::fromText(const QString &text)
{
    // The first character's digit value gives the number; "3º_Bimestre_" gives 3. An empty text
    // gives 0, and a non-digit gives −1, which the range check rejects.
    const int number = text.isEmpty() ? 0 : text.at(0).digitValue();
    if (number < 1 || number > kCount)
        return std::nullopt;
    // The number has already been checked, so the constructor cannot throw here.
    return Bimester(number);
}

Bimester::Bimester(int number)
    : m_number(number)
{
    if (number < 1 || number > kCount)
        throw std::out_of_range("bimester out of range");
}

QString Bimester::itemText() const
{
    // Numbers start at 1 and list indexes at 0.
    return items().at(m_number - 1);
}

QString Bimester::reference() const
{
    // The first two characters are the digit and "º": for 3 they give "3º", which makes
    // "3º_Bimestre_".
    return itemText().left(2) + QStringLiteral("_Bimestre_");
}

QDate Bimester::firstDay(int year) const
{
    // Every bimester's period starts on 1 January of the year.
    return QDate(year, 1, 1);
}

QDate Bimester::lastDay(int year) const
{
    // For bimester 3 in 2019 the month is 6; the day comes from UltimoDiaMes for that month and
    // year.
    return QDate(year, lastMonth(), UltimoDiaMes(quint16(lastMonth()), quint16(year)));
}

QString Bimester::periodStart(int year) const
{
    // Gives "01.01.2019" for 2019.
    return firstDay(year).toString(QStringLiteral("dd.MM.yyyy"));
}

QString Bimester::periodEnd(int year) const
{
    return lastDay(year).toString(QStringLiteral("dd.MM.yyyy"));
}
