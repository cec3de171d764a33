/*
 * Checks the four state-keyed SQL text builders (FiltroDeducaoUF, SqlFundebInicialUF,
 * SqlRenunciaInicialUF, SqlOutrasInicialUF) against one table that holds, for each state code, the
 * complete text it must get. rows() is the single source of expectations. namedStates() expands it
 * into one case per listed state, and statesWithoutRules() pairs codes that no row lists with each
 * builder's fallback row, which otherStatesRow() finds. Both case lists feed the same
 * parameterised test, which calls build() and compares the result with the row's text exactly.
 * Cases hold pointers into the static table, so the table must outlive every case.
 */
#include <vector>

#include <gtest/gtest.h>

#include "data/StateSqlFragments.h"
#include "support/CaseName.h"
#include "support/QtPrint.h"

namespace {

// Picks which builder a row is checked against. The declaration order is also the index
// fragmentName() reads, so a new value needs a name at the same position.
enum class Fragment { Filtro, Fundeb, Renuncia, Outras };

// Null marker for a table's fallback row. It is compared by pointer, so no real code, not even an
// empty string, can equal it. namedStates() skips it and otherStatesRow() looks for it as the
// first state.
const char *const kOtherStates = nullptr; // the row every other state takes

// One row of a state table: every code in states must make the builder for fragment return text
// equal to text character for character, including the doubled spaces and the trailing space or ",
// ".
struct Row
{
    Fragment fragment;
    // Codes as written in the table; a fallback row holds kOtherStates alone. Every row needs at
    // least one entry, because otherStatesRow() reads front() without checking.
    std::vector<const char *> states;
    QString text;
};

// Every row of the four state tables, with the whole text each state gets.
const std::vector<Row> &rows()
{
    // Built once on the first call and never changed afterwards, so the Row addresses that
    // StateCase keeps stay valid for the whole run. Each fragment's rows end with its kOtherStates
    // row.
    static const std::vector<Row> table = {
        {Fragment::Filtro,
         {"RS"},
         QStringLiteral(
             "((SUBSTRING(R.CODRE FROM 1 FOR 4) <> '9110') AND  (SUBSTRING(R.CODRE FROM 1 FOR 4) <> '9210') AND  (SUBSTRING(R.CODRE FROM 1 FOR 4) <> '9310') AND  (SUBSTRING(R.CODRE FROM 1 FOR 4) <> '9510') AND  (SUBSTRING(R.CODRE FROM 1 FOR 4) <> '9610') AND  (SUBSTRING(R.CODRE FROM 1 FOR 4) <> '9810') AND  (SUBSTRING(R.CODRE FROM 1 FOR 4) <> '9910')) ")},
        {Fragment::Filtro,
         {"RN", "RO", "PE", "SE"},
         QStringLiteral(
             "((SUBSTRING(R.CODRE FROM 1 FOR 4) <> '9110') AND  (SUBSTRING(R.CODRE FROM 1 FOR 4) <> '9210') AND  (SUBSTRING(R.CODRE FROM 1 FOR 4) <> '9310') AND  (SUBSTRING(R.CODRE FROM 1 FOR 4) <> '9510') AND  (SUBSTRING(R.CODRE FROM 1 FOR 4) <> '9610') AND  (SUBSTRING(R.CODRE FROM 1 FOR 4) <> '9810')) ")},
        {Fragment::Filtro,
         {"MG", "MS"},
         QStringLiteral(
             "((SUBSTRING(R.CODRE FROM 1 FOR 2) <> '91') AND  (SUBSTRING(R.CODRE FROM 1 FOR 2) <> '92') AND  (SUBSTRING(R.CODRE FROM 1 FOR 2) <> '93') AND  (SUBSTRING(R.CODRE FROM 1 FOR 2) <> '95') AND  (SUBSTRING(R.CODRE FROM 1 FOR 2) <> '96') AND  (SUBSTRING(R.CODRE FROM 1 FOR 2) <> '98') AND  (SUBSTRING(R.CODRE FROM 1 FOR 2) <> '99')) ")},
        {Fragment::Filtro,
         {"PR"},
         QStringLiteral(
             "((SUBSTRING(R.CODRE FROM 1 FOR 2) <> '91') AND  (SUBSTRING(R.CODRE FROM 1 FOR 2) <> '92') AND  (SUBSTRING(R.CODRE FROM 1 FOR 2) <> '93') AND  (SUBSTRING(R.CODRE FROM 1 FOR 2) <> '95') AND  (SUBSTRING(R.CODRE FROM 1 FOR 2) <> '98') AND  (SUBSTRING(R.CODRE FROM 1 FOR 2) <> '99')) ")},
        {Fragment::Filtro, {"BA"}, QStringLiteral("((SUBSTRING(R.CODRE FROM 1 FOR 2) <> '91') AND  (SUBSTRING(R.CODRE FROM 1 FOR 2) <> '92') AND  (SUBSTRING(R.CODRE FROM 1 FOR 2) <> '93') AND  (SUBSTRING(R.CODRE FROM 1 FOR 2) <> '96') AND  (SUBSTRING(R.CODRE FROM 1 FOR 2) <> '97') AND  (SUBSTRING(R.CODRE FROM 1 FOR 2) <> '98') AND  (SUBSTRING(R.CODRE FROM 1 FOR 2) <> '99')) ")},
        {Fragment::Filtro,
         {"CE"},
         QStringLiteral(
             "((SUBSTRING(R.CODRE FROM 1 FOR 4) <> '9110') AND  (SUBSTRING(R.CODRE FROM 1 FOR 4) <> '9210') AND  (SUBSTRING(R.CODRE FROM 1 FOR 4) <> '9310') AND  (SUBSTRING(R.CODRE FROM 1 FOR 4) <> '9510') AND  (SUBSTRING(R.CODRE FROM 1 FOR 4) <> '9810') AND  (SUBSTRING(R.CODRE FROM 1 FOR 4) <> '9910')) ")},
        {Fragment::Filtro,
         {"GO"},
         QStringLiteral(
             "((SUBSTRING(R.CODRE FROM 1 FOR 2) <> '91') AND  (SUBSTRING(R.CODRE FROM 1 FOR 2) <> '93') AND  (SUBSTRING(R.CODRE FROM 1 FOR 2) <> '95') AND  (SUBSTRING(R.CODRE FROM 1 FOR 2) <> '96')) ")},
        {Fragment::Filtro,
         {"MT"},
         QStringLiteral(
             "((SUBSTRING(R.CODRE FROM 1 FOR 2) <> '91') AND  (SUBSTRING(R.CODRE FROM 1 FOR 2) <> '93') AND  (SUBSTRING(R.CODRE FROM 1 FOR 2) <> '95') AND  (SUBSTRING(R.CODRE FROM 1 FOR 2) <> '99')) ")},
        {Fragment::Filtro,
         {"PA"},
         QStringLiteral(
             "((SUBSTRING(R.CODRE FROM 1 FOR 2) <> '91') AND  (SUBSTRING(R.CODRE FROM 1 FOR 2) <> '92') AND  (SUBSTRING(R.CODRE FROM 1 FOR 2) <> '93') AND  (SUBSTRING(R.CODRE FROM 1 FOR 2) <> '95')) ")},
        {Fragment::Filtro, {kOtherStates}, QStringLiteral("(SUBSTRING(R.CODRE FROM 1 FOR 4) <> '9510') ")},
        {Fragment::Fundeb,
         {"RS", "RN", "RO", "PE", "CE", "SE"},
         QStringLiteral(
             "(select COALESCE(SUM(B.valor)*-1, 0) from recorc A INNER JOIN recorc_deducoes b ON b.ficha = A.FICHA INNER JOIN RECDIS c ON c.codre = b.CODRE where ((B.codre_ref like '9510%') OR               (B.codre_ref like '9710%')) AND               c.conta_siops_2016 = R.CONTA_SIOPS_2016) AS FUNDEBINICIAL, ")},
        {Fragment::Fundeb,
         {"BA"},
         QStringLiteral(
             "(select COALESCE(SUM(B.valor)*-1, 0) from recorc A INNER JOIN recorc_deducoes b ON b.ficha = A.FICHA INNER JOIN RECDIS c ON c.codre = b.CODRE where (B.codre_ref like '97%')  AND       (c.conta_siops_2016 = R.CONTA_SIOPS_2016)) AS FUNDEBINICIAL, ")},
        {Fragment::Fundeb,
         {kOtherStates},
         QStringLiteral(
             "(select COALESCE(SUM(B.valor)*-1, 0) from recorc A INNER JOIN recorc_deducoes b ON b.ficha = A.FICHA INNER JOIN RECDIS c ON c.codre = b.CODRE where ((B.codre_ref like '95%') OR        (B.codre_ref like '97%')) AND        c.conta_siops_2016 = R.CONTA_SIOPS_2016) AS FUNDEBINICIAL, ")},
        {Fragment::Renuncia,
         {"RS", "RN", "RO", "PE", "SE", "CE"},
         QStringLiteral("(select COALESCE(SUM(B.valor)*-1, 0) from recorc A INNER JOIN recorc_deducoes b ON b.ficha = A.FICHA INNER JOIN RECDIS c ON c.codre = b.CODRE where ((B.codre_ref like '9110%')) AND               c.conta_siops_2016 = R.CONTA_SIOPS_2016) AS RENUNCIAINICIAL, ")},
        {Fragment::Renuncia,
         {"MG", "PR", "MS", "BA"},
         QStringLiteral(
             "(select COALESCE(SUM(B.valor)*-1, 0) from recorc A INNER JOIN recorc_deducoes b ON b.ficha = A.FICHA INNER JOIN RECDIS c ON c.codre = b.CODRE where ((B.codre_ref like '91%')) AND               c.conta_siops_2016 = R.CONTA_SIOPS_2016) AS RENUNCIAINICIAL, ")},
        {Fragment::Renuncia,
         {kOtherStates},
         QStringLiteral(
             "(select COALESCE(SUM(B.valor)*-1, 0) from recorc A INNER JOIN recorc_deducoes b ON b.ficha = A.FICHA INNER JOIN RECDIS c ON c.codre = b.CODRE where ((B.codre_ref like '91919191919191919191%')) AND               c.conta_siops_2016 = R.CONTA_SIOPS_2016) AS RENUNCIAINICIAL, ")},
        {Fragment::Outras,
         {"RS"},
         QStringLiteral(
             "(select COALESCE(SUM(B.valor)*-1, 0) from recorc A INNER JOIN recorc_deducoes b ON b.ficha = A.FICHA INNER JOIN RECDIS c ON c.codre = b.CODRE where ((B.codre_ref like '9210%') OR        (B.codre_ref like '9310%') OR (B.codre_ref like '9610%') OR        (B.codre_ref like '9810%') OR (B.codre_ref like '9910%')) AND        c.conta_siops_2016 = R.CONTA_SIOPS_2016) AS OUTRASORCINICIAL, ")},
        {Fragment::Outras,
         {"RN", "RO", "PE", "SE"},
         QStringLiteral(
             "(select COALESCE(SUM(B.valor)*-1, 0) from recorc A INNER JOIN recorc_deducoes b ON b.ficha = A.FICHA INNER JOIN RECDIS c ON c.codre = b.CODRE where ((B.codre_ref like '9210%') OR (B.codre_ref like '9810%') OR        (B.codre_ref like '9310%') OR (B.codre_ref like '9610%')) AND        c.conta_siops_2016 = R.CONTA_SIOPS_2016) AS OUTRASORCINICIAL, ")},
        {Fragment::Outras, {"MG", "MS"}, QStringLiteral("(select COALESCE(SUM(B.valor)*-1, 0) from recorc A INNER JOIN recorc_deducoes b ON b.ficha = A.FICHA INNER JOIN RECDIS c ON c.codre = b.CODRE where ((B.codre_ref like '92%') OR (B.codre_ref like '93%') OR        (B.codre_ref like '98%') OR (B.codre_ref like '99%')) AND        c.conta_siops_2016 = R.CONTA_SIOPS_2016) AS OUTRASORCINICIAL, ")},
        {Fragment::Outras,
         {"BA"},
         QStringLiteral(
             "(select COALESCE(SUM(B.valor)*-1, 0) from recorc A INNER JOIN recorc_deducoes b ON b.ficha = A.FICHA INNER JOIN RECDIS c ON c.codre = b.CODRE where ((B.codre_ref like '92%') OR (B.codre_ref like '93%') OR (B.codre_ref like '96%') OR        (B.codre_ref like '98%') OR (B.codre_ref like '99%') ) AND        c.conta_siops_2016 = R.CONTA_SIOPS_2016) AS OUTRASORCINICIAL, ")},
        {Fragment::Outras,
         {"PR"},
         QStringLiteral(
             "(select COALESCE(SUM(B.valor)*-1, 0) from recorc A INNER JOIN recorc_deducoes b ON b.ficha = A.FICHA INNER JOIN RECDIS c ON c.codre = b.CODRE where ((B.codre_ref like '92%') OR        (B.codre_ref like '93%') OR (B.codre_ref like '96%') OR        (B.codre_ref like '98%') OR (B.codre_ref like '99%')) AND        c.conta_siops_2016 = R.CONTA_SIOPS_2016) AS OUTRASORCINICIAL, ")},
        {Fragment::Outras,
         {"GO"},
         QStringLiteral(
             "(select COALESCE(SUM(B.valor)*-1, 0) from recorc A INNER JOIN recorc_deducoes b ON b.ficha = A.FICHA INNER JOIN RECDIS c ON c.codre = b.CODRE where ((B.codre_ref like '91%') OR        (B.codre_ref like '93%') OR (B.codre_ref like '96%')) AND        c.conta_siops_2016 = R.CONTA_SIOPS_2016) AS OUTRASORCINICIAL, ")},
        {Fragment::Outras, {"MT"}, QStringLiteral("(select COALESCE(SUM(B.valor)*-1, 0) from recorc A INNER JOIN recorc_deducoes b ON b.ficha = A.FICHA INNER JOIN RECDIS c ON c.codre = b.CODRE where ((B.codre_ref like '91%') OR        (B.codre_ref like '93%') OR (B.codre_ref like '99%')) AND        c.conta_siops_2016 = R.CONTA_SIOPS_2016) AS OUTRASORCINICIAL, ")},
        {Fragment::Outras,
         {"CE"},
         QStringLiteral(
             "(select COALESCE(SUM(B.valor)*-1, 0) from recorc A INNER JOIN recorc_deducoes b ON b.ficha = A.FICHA INNER JOIN RECDIS c ON c.codre = b.CODRE where ((B.codre_ref like '9210%') OR (B.codre_ref like '9810%') OR        (B.codre_ref like '9310%') OR (B.codre_ref like '9910%')) AND        c.conta_siops_2016 = R.CONTA_SIOPS_2016) AS OUTRASORCINICIAL, ")},
        {Fragment::Outras,
         {"PA"},
         QStringLiteral(
             "(select COALESCE(SUM(B.valor)*-1, 0) from recorc A INNER JOIN recorc_deducoes b ON b.ficha = A.FICHA INNER JOIN RECDIS c ON c.codre = b.CODRE where ((B.codre_ref like '91%') OR        (B.codre_ref like '92%') OR (B.codre_ref like '93%')) AND        c.conta_siops_2016 = R.CONTA_SIOPS_2016) AS OUTRASORCINICIAL, ")},
        {Fragment::Outras,
         {kOtherStates},
         QStringLiteral(
             "(select COALESCE(SUM(B.valor)*-1, 0) from recorc A INNER JOIN recorc_deducoes b ON b.ficha = A.FICHA INNER JOIN RECDIS c ON c.codre = b.CODRE where (B.codre_ref like '9191919919191919%') AND        c.conta_siops_2016 = R.CONTA_SIOPS_2016) AS OUTRASORCINICIAL, ")},
    };
    return table;
}

// Routes a fragment to its builder with the state code passed through unchanged, so the tests see
// exactly how each builder treats the raw code.
QString build(Fragment fragment, const QString &uf)
{
    switch (fragment) {
    case Fragment::Filtro:
        return FiltroDeducaoUF(uf);
    case Fragment::Fundeb:
        return SqlFundebInicialUF(uf);
    case Fragment::Renuncia:
        return SqlRenunciaInicialUF(uf);
    // Outras breaks out to the return after the switch, which gives every path through the
    // function a return value, even for a value outside the enum.
    case Fragment::Outras:
        break;
    }
    return SqlOutrasInicialUF(uf);
}

// Returns a fragment's fallback row: the first row of that fragment whose first state is the
// kOtherStates marker.
const Row &otherStatesRow(Fragment fragment)
{
    for (const Row &row : rows())
        if (row.fragment == fragment && row.states.front() == kOtherStates)
            return row;
    // Reached only when a fragment's rows lack the fallback row, which is an error in rows()
    // itself rather than in the code under test.
    throw std::logic_error("table without its last row");
}

// Labels for case names, indexed by the enum's underlying value; for example, Fragment::Renuncia
// is 2 and gives "Renuncia".
const char *fragmentName(Fragment fragment)
{
    const char *const names[] = {"Filtro", "Fundeb", "Renuncia", "Outras"};
    return names[static_cast<int>(fragment)];
}

// Parameter of StateSqlFragmentsTextTest: the code to pass to a builder, and the row whose
// fragment picks the builder and whose text is expected.
struct StateCase
{
    const Row *row; // the row whose text the state gets
    // Latin-1 code handed to build(); in the fallback cases it may be empty, lower-case or padded.
    const char *state;
    // Joins the fragment label with the state or a readable label, e.g. "Fundeb BA". The prefix
    // keeps the cases apart, because one code such as RS appears in all four tables.
    std::string name;
};

// Each state a row of a table names.
std::vector<StateCase> namedStates()
{
    // Walks the rows in table order and makes one case per listed code; the second Filtro row, for
    // instance, yields four cases: RN, RO, PE and SE. The marker is skipped because unlisted codes
    // check the fallback text instead.
    std::vector<StateCase> cases;
    for (const Row &row : rows())
        for (const char *state : row.states)
            if (state != kOtherStates)
                cases.push_back({&row, state, std::string(fragmentName(row.fragment)) + " " + state});
    return cases;
}

// Empty fixture shared by both instantiations, so each case list runs the one TEST_P below.
class StateSqlFragmentsTextTest : public ::testing::TestWithParam<StateCase>
{
};

TEST_P(StateSqlFragmentsTextTest, GetsTheWholeTextOfItsRow)
{
    const StateCase &c = GetParam();
    // The QString comparison covers the whole text, so a single extra or missing space fails the
    // case.
    EXPECT_EQ(build(c.row->fragment, QString::fromLatin1(c.state)), c.row->text);
}

// One case per named code in each table: 13 Filtro, 7 Fundeb, 10 Renuncia and 13 Outras, 43 in
// all.
INSTANTIATE_TEST_SUITE_P(EveryStateOfEveryTable, StateSqlFragmentsTextTest, ::testing::ValuesIn(namedStates()),
                         NameOfCase());

// The comparison is exact: a lower-case or padded code is another state.
std::vector<StateCase> statesWithoutRules()
{
    // Each pair holds the code passed to the builder and the label used in the case name. The
    // labels exist because some codes are empty or carry spaces, which would make poor case names.
    const std::pair<const char *, const char *> states[] = {
        {"SP", "SP"},
        {"", "Empty"},
        {"rs", "LowerCaseRs"},
        {"go", "LowerCaseGo"},
        {"GO ", "GOPaddedRight"},
        {" BA", "BAPaddedLeft"},
        {"DF", "DF"},
    };
    std::vector<StateCase> cases;
    // Seven codes times four fragments gives 28 cases, each expecting the fragment's fallback row;
    // for example, "GO " with Outras must get the Outras fallback text rather than the row listed
    // for GO.
    for (const auto &[state, name] : states)
        for (Fragment fragment : {Fragment::Filtro, Fragment::Fundeb, Fragment::Renuncia, Fragment::Outras})
            cases.push_back({&otherStatesRow(fragment), state, std::string(fragmentName(fragment)) + " " + name});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(StatesWithoutRulesTakeTheLastRow, StateSqlFragmentsTextTest,
                         ::testing::ValuesIn(statesWithoutRules()), NameOfCase());

// Pins the fallback filter text with a literal that does not depend on rows(), so this expectation
// does not rest on the table alone.
TEST(StateSqlFragmentsTest, AStateWithoutRulesIsFilteredOnTheFundebDeductionAlone)
{
    EXPECT_EQ(FiltroDeducaoUF(QStringLiteral("SP")), QStringLiteral("(SUBSTRING(R.CODRE FROM 1 FOR 4) <> '9510') "));
}

}
