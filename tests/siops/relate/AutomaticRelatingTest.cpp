/*
 * Tests for AutomaticRelating, which fills the CONTA_SIOPS_2016 column of a tab from a 2018 code
 * list. The helpers build the list and the tab in memory, the tests call the functions, and codeOf
 * reads back what each account received. A list row whose LINHA is N is a title and is never
 * chosen. An account that already has a code keeps it.
 */
#include <gtest/gtest.h>

#include "dataset/ClientDataSet.h"
#include "dataset/DataSetFixtures.h"
#include "siops/common/SiopsCodeList.h"
#include "siops/relate/AutomaticRelating.h"

namespace {

// A 2018 list, indexed by CODIGO as the dialog loads it; rows given out of order.
void fillList(ClientDataSet &list, const std::vector<QVariantList> &rows)
{
    std::vector<QVariantList> full;
    for (const QVariantList &row : rows)
        full.push_back({row[0], QStringLiteral("descrição"), row[1], 0, row[1] == QStringLiteral("N") ? "" : "D"});
    DataSetFixtures::fill(list, SiopsCodeList::fields(SiopsListLayout::Layout2018), full);
    // With the CODIGO index, "first row" in the functions under test means first in code order,
    // not first in the order the rows are given.
    list.setIndexFieldNames(QStringLiteral("CODIGO"));
}

void fillTab(ClientDataSet &tab, const QString &accountField, const std::vector<QVariantList> &rows)
{
    DataSetFixtures::fill(
        tab, {FieldDef::text(QStringLiteral("CONTA_SIOPS_2016"), 25), FieldDef::text(accountField, 25)}, rows);
}

QString codeOf(ClientDataSet &tab, const QString &accountField, const QString &account)
{
    // A missing account fails the test and still returns whatever record is current, so the trace
    // names the account.
    EXPECT_TRUE(tab.Locate(accountField, account)) << account.toStdString();
    return tab.FieldByName(QStringLiteral("CONTA_SIOPS_2016")).AsString();
}

TEST(AutomaticRelating, ExpenseTriesNinePrefixesAndTakesTheFirstRowThatIsNoTitle)
{
    ClientDataSet list;
    fillList(list, {{"4490520000", "#20"},
                    {"3390390000", "N"},
                    {"3390390001", "#13"},
                    {"3000000000", "N"},
                    {"3190110000", "#5"},
                    {"3390300000", "#12"},
                    {"3390300001", ""}});
    struct Case
    {
        const char *name;
        const char *catec;
        const char *before;
        const char *expected;
    };
    const Case cases[] = {
        {"the code less its last character", "31901100", nullptr, "3190110000"},
        {"dots are left out", "3.1.90.11.00", nullptr, "3190110000"},
        {"a title row is passed over", "33903900", nullptr, "3390390001"},
        {"the first of several rows, in code order", "33903099", nullptr, "3390300000"},
        {"eight characters reach the empty prefix: the first codable row of the list", "59999999", nullptr,
         "3190110000"},
        {"ten characters stop at one: nothing", "5999999999", nullptr, ""},
        {"a category with a code keeps it", "44905200", "1111111111", "1111111111"},
    };
    // Cases without a prior code get a null CONTA_SIOPS_2016, so the function treats them as
    // uncoded.
    ClientDataSet tab;
    std::vector<QVariantList> rows;
    for (const Case &c : cases)
        rows.push_back({c.before ? QVariant(QString::fromLatin1(c.before)) : QVariant(), QString::fromLatin1(c.catec)});
    fillTab(tab, QStringLiteral("CATEC"), rows);
    // Starts the tab on its last record to show that expense walks the whole tab and leaves it on
    // record 1.
    tab.Last();

    // Five cases have no code and find a match. The ten-character case finds none, and the
    // pre-coded case is untouched. For example, 33903900 tries 3390390 first, skips the title row
    // 3390390000 and takes 3390390001.
    EXPECT_EQ(AutomaticRelating::expense(tab, list), 5);
    EXPECT_EQ(tab.RecNo(), 1) << "the tab ends on its first record";
    EXPECT_FALSE(tab.ControlsDisabled());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(codeOf(tab, QStringLiteral("CATEC"), QString::fromLatin1(c.catec)), QString::fromLatin1(c.expected));
    }
    // No edit is applied or posted. All five changes stay pending.
    EXPECT_EQ(tab.ChangeCount(), 5) << "only in the dataset, pending";
}

TEST(AutomaticRelating, RevenueGoesThroughTheCorrelationAndASevenStaysASeven)
{
    ClientDataSet list;
    fillList(list, {{"1112500100", "#1"}, {"1113030100", "#2"}, {"7113030100", "#9"}, {"1700000000", "N"}});
    // Current codes and the older ones they correlate to.
    const std::map<QString, QString> correlation{{"1113", "1113030100"}, {"1112", "1112500100"}, {"17", ""}};
    QStringList asked;
    // Returns the older code of the first current code in map key order that starts with the
    // prefix. Every prefix asked is recorded so the search order can be checked.
    auto lookup = [&](const QString &prefix) -> std::optional<QString> {
        asked << prefix;
        for (const auto &[current, older] : correlation)
            if (current.startsWith(prefix))
                return older;
        return std::nullopt;
    };
    ClientDataSet tab;
    fillTab(tab, QStringLiteral("CODRE"),
            {{QVariant(), "7.1.1.3"},
             {QVariant(), "1.1.1.2"},
             {QVariant(), "1.7.9"},
             {QVariant(), "9.9"},
             {"4444", "1.1.1.3"}});

    EXPECT_EQ(AutomaticRelating::revenue(tab, list, lookup), 2);
    EXPECT_EQ(codeOf(tab, QStringLiteral("CODRE"), QStringLiteral("7.1.1.3")), QStringLiteral("7113030100"))
        << "looked up as 1113, its older code searched as 7113030100";
    EXPECT_EQ(codeOf(tab, QStringLiteral("CODRE"), QStringLiteral("1.1.1.2")), QStringLiteral("1112500100"))
        << "the next account has no 7";
    EXPECT_EQ(codeOf(tab, QStringLiteral("CODRE"), QStringLiteral("1.7.9")), QString())
        << "17 has a row with no older code: nothing to search";
    EXPECT_EQ(codeOf(tab, QStringLiteral("CODRE"), QStringLiteral("9.9")), QString()) << "no correlation";
    EXPECT_EQ(codeOf(tab, QStringLiteral("CODRE"), QStringLiteral("1.1.1.3")), QStringLiteral("4444"));
    EXPECT_EQ(asked, (QStringList{"1113", "1112", "179", "17", "99", "9"}))
        << "the dotless code, a leading 7 read as 1, shortened after each miss; a coded account is not looked up";
}

TEST(AutomaticRelating, FirstFillableCodeSearchesTheListInCodeOrder)
{
    ClientDataSet list;
    // In code order the list reads 2 (N), 21 (empty), 22, 3.
    fillList(list, {{"22", "#2"}, {"2", "N"}, {"21", ""}, {"3", "#3"}});
    EXPECT_EQ(AutomaticRelating::firstFillableCode(list, QStringLiteral("2")), QStringLiteral("21"))
        << "an empty LINHA may fill a code; only N may not";
    EXPECT_EQ(AutomaticRelating::firstFillableCode(list, QStringLiteral("22")), QStringLiteral("22"));
    EXPECT_EQ(AutomaticRelating::firstFillableCode(list, QStringLiteral("4")), QString());
    // An empty prefix matches every row, so it returns the first non-N row, 21.
    EXPECT_EQ(AutomaticRelating::firstFillableCode(list, QString()), QStringLiteral("21"));
    ClientDataSet closed;
    // A dataset that was never filled yields an empty code rather than an error.
    EXPECT_EQ(AutomaticRelating::firstFillableCode(closed, QStringLiteral("2")), QString());
}

}
