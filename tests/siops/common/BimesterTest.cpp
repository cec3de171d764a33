/*
 * Tests the two-month period value and its combo box. A table of six cases drives one
 * parameterised test that checks each period's list text, its reference prefix and its end date in
 * a common and a leap year. The same test checks that both texts read back to an equal period. A
 * plain test checks the texts and numbers that give no period. A widget test checks that the combo
 * starts with no choice, ignores every key tried and passes none of them to its parent.
 */
#include <stdexcept>

#include <QKeyEvent>
#include <QTest>
#include <gtest/gtest.h>

#include "siops/common/Bimester.h"
#include "siops/common/BimesterCombo.h"
#include "support/CaseName.h"

namespace {

// Each row holds a period number from 1 to 6 and the strings expected from it; end2019 and end2020
// differ only for period 1, whose February ends on the 28th in 2019 and on the 29th in 2020.
struct BimesterCase
{
    int number;
    const char *item;
    const char *reference;
    const char *end2019;
    const char *end2020;
};

const BimesterCase kBimesterCaseCases[] = {
    {1, "1º Bimestre (Janeiro -  Fevereiro)", "1º_Bimestre_", "28.02.2019", "29.02.2020"},
    {2, "2º Bimestre (Março - Abril)", "2º_Bimestre_", "30.04.2019", "30.04.2020"},
    {3, "3º Bimestre (Maio - Junho)", "3º_Bimestre_", "30.06.2019", "30.06.2020"},
    {4, "4º Bimestre (Julho - Agosto)", "4º_Bimestre_", "31.08.2019", "31.08.2020"},
    {5, "5º Bimestre (Setembro - Outubro)", "5º_Bimestre_", "31.10.2019", "31.10.2020"},
    {6, "6º Bimestre (Novembro - Dezembro)", "6º_Bimestre_", "31.12.2019", "31.12.2020"},
};

class BimesterCaseTest : public ::testing::TestWithParam<BimesterCase>
{
};

TEST_P(BimesterCaseTest, ItemReferenceAndPeriodOfEachBimester)
{
    // Asserted first so that items().at(c.number - 1) below can never read past the list.
    ASSERT_EQ(Bimester::items().size(), 6);
    const BimesterCase &c = GetParam();
    const Bimester b(c.number);
    EXPECT_EQ(b.itemText(), QString::fromUtf8(c.item));
    EXPECT_EQ(Bimester::items().at(c.number - 1), QString::fromUtf8(c.item));
    EXPECT_EQ(b.reference(), QString::fromUtf8(c.reference));
    // Every period starts on 1 January of the year, so a period covers the year from its start up
    // to the end of its two months.
    EXPECT_EQ(b.periodStart(2019), QStringLiteral("01.01.2019"));
    EXPECT_EQ(b.periodEnd(2019), QLatin1String(c.end2019));
    EXPECT_EQ(b.periodEnd(2020), QLatin1String(c.end2020));
    EXPECT_EQ(b.firstDay(2019), QDate(2019, 1, 1));
    // The date form must agree with the text form read as dd.MM.yyyy; for period 1 that is 28
    // February 2019.
    EXPECT_EQ(b.lastDay(2019), QDate::fromString(QLatin1String(c.end2019), QStringLiteral("dd.MM.yyyy")));
    EXPECT_EQ(b.isSixth(), c.number == 6);
    // fromText accepts both the list text and the reference prefix, so either form a screen holds
    // maps back to the period.
    EXPECT_EQ(Bimester::fromText(b.itemText()), b);
    EXPECT_EQ(Bimester::fromText(b.reference()), b);
}

// The name lambda gives Bimester1 to Bimester6, so a failure names the period that broke.
INSTANTIATE_TEST_SUITE_P(, BimesterCaseTest, ::testing::ValuesIn(kBimesterCaseCases),
                         [](const auto &info) { return "Bimester" + std::to_string(info.param.number); });

} // namespace

TEST(Bimester, ItemsAreSixAndOtherTextsOrNumbersAreNone)
{
    ASSERT_EQ(Bimester::items().size(), 6);
    // The combo's placeholder text is among the rejected texts, so an unchosen combo never reads
    // as a period; 0º and 7º fall outside 1 to 6.
    for (const char *text : {"", " <Escolha o Mês>", "0º_Bimestre_", "7º Bimestre", "x"})
        EXPECT_FALSE(Bimester::fromText(QString::fromUtf8(text)).has_value()) << text;
    // Unlike fromText, which returns an empty optional, the constructor throws std::out_of_range
    // for a number outside 1 to 6.
    EXPECT_THROW(Bimester(0), std::out_of_range);
    EXPECT_THROW(Bimester(7), std::out_of_range);
}

TEST(BimesterCombo, ChosenWithTheMouseOnlyAndKeysGoNoFurther)
{
    QWidget screen;
    // Returns false so it only counts the key presses that reach the screen and stops none of
    // them.
    struct KeyCounter : QObject
    {
        int keys = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            keys += event->type() == QEvent::KeyPress;
            return false;
        }
    } parentKeys;
    auto *combo = new BimesterCombo(&screen);
    // Installed on the combo's parent, so any key the combo passed upward would raise the count.
    screen.installEventFilter(&parentKeys);
    screen.show();

    EXPECT_EQ(combo->count(), 6);
    EXPECT_EQ(combo->itemText(0), Bimester::items().at(0));
    EXPECT_EQ(combo->currentIndex(), -1);
    EXPECT_EQ(combo->currentText(), QString());
    EXPECT_EQ(combo->placeholderText(), QStringLiteral(" <Escolha o Mês>"));
    EXPECT_EQ(combo->maxVisibleItems(), 12);
    EXPECT_EQ(combo->font().family(), QStringLiteral("Courier New"));
    EXPECT_TRUE(combo->font().bold());
    EXPECT_FALSE(combo->isEditable());
    EXPECT_FALSE(combo->bimester().has_value());

    // Round 0 runs with no choice, so the index must stay -1. Round 1 runs after
    // setCurrentIndex(2), so it must stay 2. The keys cover navigation, a digit, a letter and the
    // keys that open or close a popup.
    for (int round = 0; round < 2; ++round) {
        for (Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_End, Qt::Key_PageDown, Qt::Key_3, Qt::Key_M,
                            Qt::Key_Space, Qt::Key_Escape, Qt::Key_Return}) {
            QTest::keyClick(combo, key);
            EXPECT_EQ(combo->currentIndex(), round == 0 ? -1 : 2) << key;
        }
        EXPECT_EQ(parentKeys.keys, 0) << "no key reaches the screen";
        combo->setCurrentIndex(2);
    }
    // Index 2 is the third item, so the period read back is number 3.
    ASSERT_TRUE(combo->bimester().has_value());
    EXPECT_EQ(combo->bimester()->number(), 3);
}
