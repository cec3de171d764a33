/*
 * Checks SubAccountPropagation::apply. After a code is posted on one record, apply copies it to
 * every empty-coded record whose CODRE begins with that record's CODRE, then hands back the
 * cursor, filter and controls as it found them. fill builds five records whose CODRE values hold
 * an apostrophe: twins 4'1 at FICHA 1 and 5, an already coded 4'12, and 41, which does not begin
 * with 4'1.
 */
#include <gtest/gtest.h>

#include "dataset/ClientDataSet.h"
#include "dataset/DataSetFixtures.h"
#include "siops/relate/SubAccountPropagation.h"

namespace {

const QString kCode = QStringLiteral("CONTA_SIOPS_2016");

void fill(ClientDataSet &tab)
{
    DataSetFixtures::fill(tab,
                          {FieldDef::text(kCode, 25), FieldDef::of(QStringLiteral("FICHA"), FieldType::Integer),
                           FieldDef::text(QStringLiteral("CODRE"), 25)},
                          {{QVariant(), 1, "4'1"},
                           {QVariant(), 2, "4'11"},
                           {"1718010100", 3, "4'12"},
                           {QVariant(), 4, "41"},
                           {QVariant(), 5, "4'1"}});
    tab.setIndexFieldNames(QStringLiteral("CODRE"));
}

TEST(SubAccountPropagation, AnApostropheInTheAccountStaysInsideTheFilterText)
{
    ClientDataSet tab;
    fill(tab);
    // FICHA 5 has a twin at FICHA 1 with the same CODRE, so only a cursor put back by record, not
    // by CODRE, lands on 5 again.
    ASSERT_TRUE(tab.Locate(QStringLiteral("FICHA"), 5));
    tab.Edit();
    tab.FieldByName(kCode).setAsString(QStringLiteral("1112500100"));
    tab.Post();
    SubAccountPropagation::apply(tab, kCode, QStringLiteral("CODRE"), QStringLiteral("FICHA;CODRE"));

    EXPECT_EQ(tab.FieldByName(QStringLiteral("FICHA")).AsInteger(), 5) << "back on the record picked, not on its twin";
    EXPECT_FALSE(tab.Filtered());
    EXPECT_TRUE(tab.Filter().isEmpty());
    EXPECT_FALSE(tab.ControlsDisabled());
    tab.setIndexFieldNames(QStringLiteral("FICHA"));
    EXPECT_EQ(DataSetFixtures::column(tab, kCode),
              (QStringList{"1112500100", "1112500100", "1718010100", "", "1112500100"}))
        << "the empty sub-accounts of 4'1 take the code; 4'12 keeps its own; 41 is no sub-account";
}

TEST(SubAccountPropagation, AFilterTheDatasetHadIsGivenBack)
{
    ClientDataSet tab;
    fill(tab);
    // The filter FICHA < 5 hides the FICHA 5 twin; afterwards the same filter is set again, four
    // records show, and the cursor is back on FICHA 2.
    tab.setFilter(QStringLiteral("FICHA < 5"));
    tab.setFiltered(true);
    ASSERT_TRUE(tab.Locate(QStringLiteral("FICHA"), 2));
    tab.Edit();
    tab.FieldByName(kCode).setAsString(QStringLiteral("1"));
    tab.Post();
    SubAccountPropagation::apply(tab, kCode, QStringLiteral("CODRE"), QStringLiteral("FICHA;CODRE"));
    EXPECT_TRUE(tab.Filtered());
    EXPECT_EQ(tab.Filter(), QStringLiteral("FICHA < 5"));
    EXPECT_EQ(tab.RecordCount(), 4);
    EXPECT_EQ(tab.FieldByName(QStringLiteral("FICHA")).AsInteger(), 2);
}

}
