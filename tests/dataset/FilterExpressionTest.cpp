/*
 * Table-driven tests of the dataset's filter expressions over five fixed records. Each FilterCase
 * sets a filter text and a case option through FilterTest::filtered, then compares the CODIGO
 * values that pass, in record order, with an expected list. Each RefusalCase checks that a bad
 * filter throws DatasetError when filtering is switched on. The message must start with "Filtro
 * inválido" and contain a fragment naming the fault. Two more tests bound the nesting depth and
 * check that a filter keeps the order of an active index.
 */
#include <gtest/gtest.h>

#include "dataset/ClientDataSet.h"
#include "dataset/DatasetError.h"
#include "DataSetFixtures.h"
#include "support/CaseName.h"
#include "support/QtPrint.h"

namespace {

class FilterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Row 4 ('1.211.0000') is null in DESCRICAO, TIPO_MSC and EMPRESA, and row 3 is null in
        // VALOR, which gives the NULL cases something to leave out. 'ação básica' and 'Ação de
        // SAÚDE' differ only in letter case, including accented letters, which the
        // case-insensitive and Upper cases rely on.
        DataSetFixtures::fill(ds,
                              {FieldDef::text("CODIGO", 10), FieldDef::text("DESCRICAO", 60),
                               FieldDef::text("TIPO_MSC", 2), FieldDef::of("EMPRESA", FieldType::Integer),
                               FieldDef::of("VALOR", FieldType::Float)},
                              {{"1.001.0000", "Recursos Ordinários", "N", 1, 10.5},
                               {"1.001.0001", "Impostos e transferências", "SD", 2, 20.0},
                               {"2.001.0000", "ação básica", "N", 12, QVariant()},
                               {"1.211.0000", QVariant(), QVariant(), QVariant(), 5.0},
                               {"1.2X1", "Ação de SAÚDE", "N", 3, -1.0}});
    }

    // Filtering is switched off before the option and text change and switched on last, and the
    // refusal tests show the expression is checked at that final step. column() walks from First,
    // so the list follows the current natural or index order.
    QStringList filtered(const QString &filter, bool caseInsensitive)
    {
        ds.setFiltered(false);
        ds.setFilterCaseInsensitive(caseInsensitive);
        ds.setFilter(filter);
        ds.setFiltered(true);
        return DataSetFixtures::column(ds, "CODIGO");
    }

    ClientDataSet ds;
};

// name becomes the gtest case name. expected lists CODIGO values in natural record order and is
// empty when no row passes.
struct FilterCase
{
    const char *name;
    QString filter;
    bool caseInsensitive;
    QStringList expected;
};

// The precedence case reads as LIKE '2%' OR (LIKE '1.001%' AND TIPO_MSC = 'SD'), which keeps
// 2.001.0000. If OR bound first, only 1.001.0001 would pass. The NULL cases show that a comparison
// with row 4's null type is false, so <> 'N' drops it. Yet NOT (TIPO_MSC = 'N' OR TIPO_MSC = 'SD')
// keeps it, because NOT negates that false rather than an unknown as in SQL.
const FilterCase kFilterCases[] = {
    {"LIKE with a trailing %", "CODIGO LIKE '1.001%'", false, {"1.001.0000", "1.001.0001"}},
    {"_ stands for any one character", "CODIGO LIKE '_.001%'", false, {"1.001.0000", "1.001.0001", "2.001.0000"}},
    {"_ stands for exactly one character", "CODIGO LIKE '1.2_1'", false, {"1.2X1"}},
    {"% in the middle, also empty", "CODIGO LIKE '1.%0000'", false, {"1.001.0000", "1.211.0000"}},
    {"% alone matches every non-null text",
     "CODIGO LIKE '%'",
     false,
     {"1.001.0000", "1.001.0001", "2.001.0000", "1.211.0000", "1.2X1"}},
    {"AND binds tighter than OR",
     "CODIGO LIKE '2%' OR CODIGO LIKE '1.001%' AND TIPO_MSC = 'SD'",
     false,
     {"1.001.0001", "2.001.0000"}},
    {"parentheses as the fund-source groups write them",
     "((CODIGO LIKE '1.211%') OR (CODIGO LIKE '1.001%' AND TIPO_MSC = 'SD')) ",
     false,
     {"1.001.0001", "1.211.0000"}},
    {"NOT before a parenthesis", "NOT(CODIGO LIKE '1%')", false, {"2.001.0000"}},
    {"NOT binds tighter than AND", "NOT CODIGO LIKE '1%' AND EMPRESA = 12", false, {"2.001.0000"}},
    {"NOT LIKE", "CODIGO NOT LIKE '1%'", false, {"2.001.0000"}},
    {"a comparison with NULL is false", "TIPO_MSC = 'N'", false, {"1.001.0000", "2.001.0000", "1.2X1"}},
    {"<> leaves NULL out too", "TIPO_MSC <> 'N'", false, {"1.001.0001"}},
    {"NOT of a comparison with NULL is true", "NOT (TIPO_MSC = 'N' OR TIPO_MSC = 'SD')", false, {"1.211.0000"}},
    {"LIKE on a NULL text is false", "DESCRICAO LIKE '%'", false, {"1.001.0000", "1.001.0001", "2.001.0000", "1.2X1"}},
    {"unquoted number against an integer field", " EMPRESA = 12 ", false, {"2.001.0000"}},
    {"quoted number against an integer field", "EMPRESA = '12'", false, {"2.001.0000"}},
    {">= on integers", "EMPRESA >= 2", false, {"1.001.0001", "2.001.0000", "1.2X1"}},
    {"< on floats, NULL left out", "VALOR < 10", false, {"1.211.0000", "1.2X1"}},
    {"<= and >= on texts", "CODIGO <= '1.2' OR CODIGO >= '2'", false, {"1.001.0000", "1.001.0001", "2.001.0000"}},
    {"texts compare with case by default", "DESCRICAO LIKE '%ação%'", false, {"2.001.0000"}},
    {"the case-insensitive option", "DESCRICAO LIKE '%ação%'", true, {"2.001.0000", "1.2X1"}},
    {"equality with the case-insensitive option", "TIPO_MSC = 'sd'", true, {"1.001.0001"}},
    {"equality with case", "TIPO_MSC = 'sd'", false, {}},
    {"Upper of a field, accents included", "Upper(Descricao) like '%AÇÃO%'", false, {"2.001.0000", "1.2X1"}},
    {"the picker's code and description search",
     " CODIGO LIKE  '1.0%' AND Upper(Descricao) like '%IMPOSTOS%'",
     true,
     {"1.001.0001"}},
    {"keywords and names in lower case", "codigo like '2%' or empresa = 3", false, {"2.001.0000", "1.2X1"}},
    {"a doubled apostrophe inside a text", "DESCRICAO = 'it''s'", false, {}},
};

// Runs the shared five-row fixture once per FilterCase. The filter text is streamed on failure, so
// the report shows which expression went wrong.
class FilterExpressionTest : public FilterTest, public ::testing::WithParamInterface<FilterCase>
{
};

TEST_P(FilterExpressionTest, SelectsTheRowsOfEachExpression)
{
    const FilterCase &c = GetParam();
    EXPECT_EQ(filtered(c.filter, c.caseInsensitive), c.expected) << c.filter.toStdString();
}

// The empty first argument leaves the instantiation without a prefix. NameOfCase is the name
// generator gtest calls for each case.
INSTANTIATE_TEST_SUITE_P(, FilterExpressionTest, ::testing::ValuesIn(kFilterCases), NameOfCase());

struct RefusalCase
{
    const char *name;
    QString filter;
    QString fragment;
};

// Fragments are matched with contains, so only the part naming the fault is pinned. The two
// integer cases show that a text or an oversized number compared with EMPRESA is refused with an
// error, rather than simply matching no row.
const RefusalCase kFilterRefusalCases[] = {
    {"unknown field", "CODIGOX = '1'", "o campo 'CODIGOX' não existe"},
    {"nothing after the operator", "CODIGO = ", "fim inesperado"},
    {"unclosed parenthesis", "(CODIGO = '1'", "esperado ')'"},
    {"unclosed text", "CODIGO LIKE '1", "apóstrofo"},
    {"field alone", "CODIGO", "esperada uma comparação"},
    {"nothing after AND", "CODIGO = '1' AND", "fim inesperado"},
    {"two comparisons without an operator", "CODIGO = '1' EMPRESA", "'EMPRESA' inesperado"},
    {"text against an integer field", "EMPRESA = 'abc'", "'abc' is not a valid integer value"},
    {"number beyond an integer field", "EMPRESA = 77777777777777777777.5", "is not a valid integer value"},
    {"unknown character", "CODIGO = '1' # 2", "caractere '#'"},
};

class FilterRefusalTest : public FilterTest, public ::testing::WithParamInterface<RefusalCase>
{
};

TEST_P(FilterRefusalTest, RefusesBadFiltersWithAMessageSayingWhat)
{
    const RefusalCase &c = GetParam();
    // The text is set while filtering is off. The error is expected only from switching it on, and
    // ADD_FAILURE records a case that throws nothing.
    ds.setFiltered(false);
    ds.setFilter(c.filter);
    try {
        ds.setFiltered(true);
        ADD_FAILURE() << "no error";
    } catch (const DatasetError &e) {
        EXPECT_TRUE(e.message().contains(c.fragment)) << e.message().toStdString();
        EXPECT_TRUE(e.message().startsWith("Filtro inválido")) << e.message().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(, FilterRefusalTest, ::testing::ValuesIn(kFilterRefusalCases), NameOfCase());

// A text nested thousands of levels deep once overflowed the parser's stack.
TEST_F(FilterTest, DeepNestingIsRefusedBeforeItExhaustsTheStack)
{
    // Repeats open depth times before inner and close depth times after. For example, depth 2 with
    // "(" and ")" gives "((EMPRESA = 12))".
    const auto nested = [](const QString &open, const QString &inner, const QString &close, int depth) {
        return open.repeated(depth) + inner + close.repeated(depth);
    };
    // 150 parentheses and 150 NOTs (75 pairs, an even count, so the result is unchanged) must
    // still parse and select the company-12 row. The depth limit therefore lies above these.
    EXPECT_EQ(filtered(nested("(", "EMPRESA = 12", ")", 150), false), QStringList{"2.001.0000"});
    EXPECT_EQ(filtered(nested("NOT NOT ", "EMPRESA = 12", "", 75), false), QStringList{"2.001.0000"});

    // At 100000 levels, each form must be refused with the nesting message rather than run out of
    // stack. The forms are parentheses, a chain of NOT, and function calls nested inside Upper.
    const QString deep[] = {nested("(", "EMPRESA = 12", ")", 100000), nested("NOT ", "EMPRESA = 12", "", 100000),
                            "Upper(" + nested("Lower(", "CODIGO", ")", 100000) + ") = 'X'"};
    for (const QString &filter : deep) {
        ds.setFiltered(false);
        ds.setFilter(filter);
        try {
            ds.setFiltered(true);
            ADD_FAILURE() << "no error for " << filter.left(20).toStdString();
        } catch (const DatasetError &e) {
            EXPECT_TRUE(e.message().startsWith("Filtro inválido: expressão aninhada demais"))
                << e.message().left(80).toStdString();
        }
    }
}

// The filter drops only 2.001.0000, whose VALOR is null. The rest follow the index
// TIPO_MSC;CODIGO: the null type of 1.211.0000 sorts first, then the two 'N' rows by code, then
// 'SD'.
TEST_F(FilterTest, FilterAndIndexTogetherKeepIndexOrder)
{
    ds.setIndexFieldNames("TIPO_MSC;CODIGO");
    EXPECT_EQ(filtered("VALOR > 0 OR VALOR < 0", false),
              (QStringList{"1.211.0000", "1.001.0000", "1.2X1", "1.001.0001"}));
}

}
