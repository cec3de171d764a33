#include <QLocale>
#include <gtest/gtest.h>

#include "siops/export/AnnualImportFile.h"

namespace {

TEST(AnnualImportFile, NamesByYearAndCollectorVersion)
{
    struct Case
    {
        AnnualFileKind kind;
        int year;
        QString folder;
        QString expected;
    };
    const QString pasta = QStringLiteral("C:\\SIOPS\\");
    const Case cases[] = {
        {AnnualFileKind::Receita, 2015, pasta,
         QStringLiteral("C:\\SIOPS\\EXP_03_M1234567_1502213_Receita_Adm_Direta.IMPT")},
        {AnnualFileKind::Receita, 2019, pasta, QStringLiteral("C:\\SIOPS\\EXP_03_M1234567Receita_Adm_Direta.IMPT")},
        {AnnualFileKind::Despesa, 2014, pasta,
         QStringLiteral("C:\\SIOPS\\EXP_01_M1234567_1302213_Despesa_Adm_Direta.IMPT")},
        {AnnualFileKind::SubFuncao, 2013, pasta,
         QStringLiteral("C:\\SIOPS\\EXP_05_M1234567_1202213_SubFuncao_Adm_Direta.IMPT")},
        {AnnualFileKind::SubFuncao, 2009, pasta,
         QStringLiteral("C:\\SIOPS\\EXP_05_M1234567_1202213_SubFuncao_Adm_Direta.IMPT")},
        {AnnualFileKind::Despesa, 2016, pasta, QStringLiteral("C:\\SIOPS\\EXP_01_M1234567Despesa_Adm_Direta.IMPT")},
        // A folder typed without its final separator starts the name.
        {AnnualFileKind::Receita, 2019, QStringLiteral("C:\\SIOPS"),
         QStringLiteral("C:\\SIOPSEXP_03_M1234567Receita_Adm_Direta.IMPT")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expected.toStdString());
        EXPECT_EQ(AnnualImportFile::name(c.kind, c.folder, QStringLiteral("1234567"),
                                         AnnualImportFile::infix(c.year, QStringLiteral("213"))),
                  c.expected);
    }
}

TEST(AnnualImportFile, AmountsWithTheRegionalSeparators)
{
    struct Case
    {
        const char *name;
        QVariant value;
        QLocale locale;
        QString expected;
    };
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    const Case cases[] = {
        {"thousands", 1234567.891, brasil, QStringLiteral("1.234.567,89")},
        {"negative", -1234.5, brasil, QStringLiteral("-1.234,50")},
        {"below one", 0.5, brasil, QStringLiteral("0,50")},
        {"empty value", QVariant(), brasil, QStringLiteral("0,00")},
        {"rounds to zero", -0.001, brasil, QStringLiteral("0,00")},
        {"English settings", 1234567.891, QLocale(QLocale::English, QLocale::UnitedStates),
         QStringLiteral("1,234,567.89")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AnnualImportFile::amount(c.value, c.locale), c.expected);
    }
}

} // namespace
