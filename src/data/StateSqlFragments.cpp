/*
 * Builds SQL pieces that vary with the entity's state code: a filter that excludes deduction
 * prefixes of R.CODRE, and three correlated subqueries giving the negated sum of initial
 * deductions by reference-code prefix as FUNDEBINICIAL, RENUNCIAINICIAL and OUTRASORCINICIAL. Each
 * subquery starts from kInitialDeductions, adds the state's prefix condition and closes by
 * matching c.conta_siops_2016 to the outer R.CONTA_SIOPS_2016, so the enclosing statement must
 * alias its revenue table R. The texts end in a blank or ", " so they can be spliced into a larger
 * statement, and a state not listed takes the default branch.
 */
#include "data/StateSqlFragments.h"

#include <QStringList>

namespace {

// The comparison is exact and case-sensitive, so "rs" matches no list and falls to the default.
bool oneOf(const QString &uf, std::initializer_list<const char *> states)
{
    for (const char *state : states)
        if (uf == QLatin1String(state))
            return true;
    return false;
}

// One term per excluded prefix of R.CODRE; several terms go inside one more pair of parentheses.
QString excludedPrefixes(int length, const QStringList &prefixes)
{
    // Example: length 2 with "91" and "93" gives "((SUBSTRING(R.CODRE FROM 1 FOR 2) <> '91') AND
    // (SUBSTRING(R.CODRE FROM 1 FOR 2) <> '93')) "; a single prefix gives its term alone with the
    // trailing blank.
    QStringList terms;
    for (const QString &prefix : prefixes)
        terms << QStringLiteral("(SUBSTRING(R.CODRE FROM 1 FOR %1) <> '%2')").arg(length).arg(prefix);
    const QString joined = terms.join(QStringLiteral(" AND  "));
    return (terms.size() > 1 ? QLatin1Char('(') + joined + QLatin1Char(')') : joined) + QLatin1Char(' ');
}

// The subquery is left open: each builder appends its condition and then the parenthesis and
// alias. SUM over no rows is null, so COALESCE turns the column into 0.
const QString kInitialDeductions = QStringLiteral(
    "(select COALESCE(SUM(B.valor)*-1, 0) from recorc A INNER JOIN recorc_deducoes b ON b.ficha = A.FICHA "
    "INNER JOIN RECDIS c ON c.codre = b.CODRE where ");

}

QString FiltroDeducaoUF(const QString &UF)
{
    // The branches are tested in order and the first match wins; RS excludes seven four-digit
    // prefixes, and the RN, RO, PE and SE group excludes the same ones except 9910.
    if (UF == QLatin1String("RS"))
        return excludedPrefixes(4, {"9110", "9210", "9310", "9510", "9610", "9810", "9910"});
    if (oneOf(UF, {"RN", "RO", "PE", "SE"}))
        return excludedPrefixes(4, {"9110", "9210", "9310", "9510", "9610", "9810"});
    // These states compare only the first two digits, so every code under 91, 92 and the others is
    // excluded, not just those ending in 10.
    if (oneOf(UF, {"MG", "MS"}))
        return excludedPrefixes(2, {"91", "92", "93", "95", "96", "98", "99"});
    if (UF == QLatin1String("PR"))
        return excludedPrefixes(2, {"91", "92", "93", "95", "98", "99"});
    if (UF == QLatin1String("BA"))
        return excludedPrefixes(2, {"91", "92", "93", "96", "97", "98", "99"});
    if (UF == QLatin1String("CE"))
        return excludedPrefixes(4, {"9110", "9210", "9310", "9510", "9810", "9910"});
    if (UF == QLatin1String("GO"))
        return excludedPrefixes(2, {"91", "93", "95", "96"});
    if (UF == QLatin1String("MT"))
        return excludedPrefixes(2, {"91", "93", "95", "99"});
    if (UF == QLatin1String("PA"))
        return excludedPrefixes(2, {"91", "92", "93", "95"});
    // Any other state, including an empty code, excludes only 9510.
    return excludedPrefixes(4, {"9510"});
}

QString SqlFundebInicialUF(const QString &UF)
{
    // Four-digit prefixes 9510 and 9710 for this group; BA counts only 97, and every other state
    // counts 95 and 97 at two digits.
    if (oneOf(UF, {"RS", "RN", "RO", "PE", "CE", "SE"}))
        return kInitialDeductions
               + QStringLiteral("((B.codre_ref like '9510%') OR               (B.codre_ref like '9710%')) AND "
                                "              c.conta_siops_2016 = R.CONTA_SIOPS_2016) AS FUNDEBINICIAL, ");
    if (UF == QLatin1String("BA"))
        return kInitialDeductions
               + QStringLiteral("(B.codre_ref like '97%')  AND       (c.conta_siops_2016 = R.CONTA_SIOPS_2016)) "
                                "AS FUNDEBINICIAL, ");
    return kInitialDeductions
           + QStringLiteral("((B.codre_ref like '95%') OR        (B.codre_ref like '97%')) AND        "
                            "c.conta_siops_2016 = R.CONTA_SIOPS_2016) AS FUNDEBINICIAL, ");
}

QString SqlRenunciaInicialUF(const QString &UF)
{
    // Renunciation is the 91 prefix: four digits, 9110, for this group and two digits for the MG,
    // PR, MS and BA group.
    if (oneOf(UF, {"RS", "RN", "RO", "PE", "SE", "CE"}))
        return kInitialDeductions
               + QStringLiteral("((B.codre_ref like '9110%')) AND               c.conta_siops_2016 = "
                                "R.CONTA_SIOPS_2016) AS RENUNCIAINICIAL, ");
    if (oneOf(UF, {"MG", "PR", "MS", "BA"}))
        return kInitialDeductions
               + QStringLiteral("((B.codre_ref like '91%')) AND               c.conta_siops_2016 = "
                                "R.CONTA_SIOPS_2016) AS RENUNCIAINICIAL, ");
    // A prefix no code has: the column is always 0.
    return kInitialDeductions
           + QStringLiteral("((B.codre_ref like '91919191919191919191%')) AND               c.conta_siops_2016 = "
                            "R.CONTA_SIOPS_2016) AS RENUNCIAINICIAL, ");
}

QString SqlOutrasInicialUF(const QString &UF)
{
    // Shared closing that correlates the subquery with the outer row and names the column.
    const QString tail = QStringLiteral(" AND        c.conta_siops_2016 = R.CONTA_SIOPS_2016) AS OUTRASORCINICIAL, ");
    // Each state's list of reference prefixes mirrors, in part, the prefixes its deduction filter
    // excludes; for example, CE uses 9210, 9810, 9310 and 9910.
    if (UF == QLatin1String("RS"))
        return kInitialDeductions
               + QStringLiteral("((B.codre_ref like '9210%') OR        (B.codre_ref like '9310%') OR (B.codre_ref "
                                "like '9610%') OR        (B.codre_ref like '9810%') OR (B.codre_ref like '9910%'))")
               + tail;
    if (oneOf(UF, {"RN", "RO", "PE", "SE"}))
        return kInitialDeductions
               + QStringLiteral("((B.codre_ref like '9210%') OR (B.codre_ref like '9810%') OR        (B.codre_ref "
                                "like '9310%') OR (B.codre_ref like '9610%'))")
               + tail;
    if (oneOf(UF, {"MG", "MS"}))
        return kInitialDeductions
               + QStringLiteral("((B.codre_ref like '92%') OR (B.codre_ref like '93%') OR        (B.codre_ref like "
                                "'98%') OR (B.codre_ref like '99%'))")
               + tail;
    if (UF == QLatin1String("BA"))
        return kInitialDeductions
               + QStringLiteral("((B.codre_ref like '92%') OR (B.codre_ref like '93%') OR (B.codre_ref like '96%') "
                                "OR        (B.codre_ref like '98%') OR (B.codre_ref like '99%') )")
               + tail;
    if (UF == QLatin1String("PR"))
        return kInitialDeductions
               + QStringLiteral("((B.codre_ref like '92%') OR        (B.codre_ref like '93%') OR (B.codre_ref like "
                                "'96%') OR        (B.codre_ref like '98%') OR (B.codre_ref like '99%'))")
               + tail;
    if (UF == QLatin1String("GO"))
        return kInitialDeductions
               + QStringLiteral("((B.codre_ref like '91%') OR        (B.codre_ref like '93%') OR (B.codre_ref like "
                                "'96%'))")
               + tail;
    if (UF == QLatin1String("MT"))
        return kInitialDeductions
               + QStringLiteral("((B.codre_ref like '91%') OR        (B.codre_ref like '93%') OR (B.codre_ref like "
                                "'99%'))")
               + tail;
    if (UF == QLatin1String("CE"))
        return kInitialDeductions
               + QStringLiteral("((B.codre_ref like '9210%') OR (B.codre_ref like '9810%') OR        (B.codre_ref "
                                "like '9310%') OR (B.codre_ref like '9910%'))")
               + tail;
    if (UF == QLatin1String("PA"))
        return kInitialDeductions
               + QStringLiteral("((B.codre_ref like '91%') OR        (B.codre_ref like '92%') OR (B.codre_ref like "
                                "'93%'))")
               + tail;
    // A prefix no code has: the column is always 0.
    return kInitialDeductions + QStringLiteral("(B.codre_ref like '9191919919191919%')") + tail;
}
