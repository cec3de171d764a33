/*
 * Table-driven tests of the annual import file's name, built from kind, folder, IBGE code and a
 * year and version infix, and of amounts formatted with the locale's separators.
 */
#include <QLocale>
#include <gtest/gtest.h>

#include "siops/export/AnnualImportFile.h"
#include "support/CaseName.h"

namespace {

struct NameCase
{
    const char *name;
    AnnualFileKind kind;
    int year;
    QString folder;
    QString expected;
};

std::vector<NameCase> nameCases()
{
    const QString pasta = QStringLiteral("C:\\SIOPS\\");
    // By these cases, revenue starts with EXP_03, expense with EXP_01 and sub-function with
    // EXP_05. Up to 2015 an underscore part ending in the version "213" follows the code, with
    // 2013 and 2009 giving the same part. From 2016 on, nothing follows the code.
    return {
        {"revenue 2015", AnnualFileKind::Revenue, 2015, pasta,
         QStringLiteral("C:\\SIOPS\\EXP_03_M1234567_1502213_Receita_Adm_Direta.IMPT")},
        {"revenue 2019", AnnualFileKind::Revenue, 2019, pasta,
         QStringLiteral("C:\\SIOPS\\EXP_03_M1234567Receita_Adm_Direta.IMPT")},
        {"expense 2014", AnnualFileKind::Expense, 2014, pasta,
         QStringLiteral("C:\\SIOPS\\EXP_01_M1234567_1302213_Despesa_Adm_Direta.IMPT")},
        {"sub-function 2013", AnnualFileKind::SubFunction, 2013, pasta,
         QStringLiteral("C:\\SIOPS\\EXP_05_M1234567_1202213_SubFuncao_Adm_Direta.IMPT")},
        {"sub-function 2009", AnnualFileKind::SubFunction, 2009, pasta,
         QStringLiteral("C:\\SIOPS\\EXP_05_M1234567_1202213_SubFuncao_Adm_Direta.IMPT")},
        {"expense 2016", AnnualFileKind::Expense, 2016, pasta,
         QStringLiteral("C:\\SIOPS\\EXP_01_M1234567Despesa_Adm_Direta.IMPT")},
        // A folder typed without its final separator starts the name.
        {"folder without its final separator", AnnualFileKind::Revenue, 2019, QStringLiteral("C:\\SIOPS"),
         QStringLiteral("C:\\SIOPSEXP_03_M1234567Receita_Adm_Direta.IMPT")},
    };
}

class AnnualImportFileNameTest : public ::testing::TestWithParam<NameCase>
{
};

TEST_P(AnnualImportFileNameTest, NamesByYearAndCollectorVersion)
{
    const NameCase &c = GetParam();
    // Every case uses IBGE code "1234567" and version "213", so the names differ only by kind,
    // year and folder.
    EXPECT_EQ(AnnualImportFile::name(c.kind, c.folder, QStringLiteral("1234567"),
                                     AnnualImportFile::infix(c.year, QStringLiteral("213"))),
              c.expected);
}

INSTANTIATE_TEST_SUITE_P(, AnnualImportFileNameTest, ::testing::ValuesIn(nameCases()), NameOfCase());

struct AmountCase
{
    const char *name;
    QVariant value;
    QLocale locale;
    QString expected;
};

std::vector<AmountCase> amountCases()
{
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    // Brazilian settings group with '.' and use ',' for decimals. Amounts are rounded to two
    // places, null becomes 0,00, and -0.001 rounds to 0,00 with no minus sign.
    return {
        {"thousands", 1234567.891, brasil, QStringLiteral("1.234.567,89")},
        {"negative", -1234.5, brasil, QStringLiteral("-1.234,50")},
        {"below one", 0.5, brasil, QStringLiteral("0,50")},
        {"empty value", QVariant(), brasil, QStringLiteral("0,00")},
        {"rounds to zero", -0.001, brasil, QStringLiteral("0,00")},
        {"English settings", 1234567.891, QLocale(QLocale::English, QLocale::UnitedStates),
         QStringLiteral("1,234,567.89")},
    };
}

class AnnualImportFileAmountTest : public ::testing::TestWithParam<AmountCase>
{
};

TEST_P(AnnualImportFileAmountTest, AmountsWithTheRegionalSeparators)
{
    const AmountCase &c = GetParam();
    EXPECT_EQ(AnnualImportFile::amount(c.value, c.locale), c.expected);
}

INSTANTIATE_TEST_SUITE_P(, AnnualImportFileAmountTest, ::testing::ValuesIn(amountCases()), NameOfCase());

} // namespace
