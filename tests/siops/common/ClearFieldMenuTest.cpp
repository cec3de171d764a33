/*
 * Tests the context menu that clears one field of a grid's dataset and the key binding helper
 * KeyAction. The fill helper builds a two-field dataset and merges its change log, so ChangeCount
 * afterwards counts only the edits a clear makes. It also leaves the cursor on the first record.
 * The tests check the menu's item texts, clearing one record and clearing every record, including
 * under an index on the cleared field. They also check that a key bound with KeyAction runs its
 * action, is kept from the widget and keeps working after the action throws.
 */
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include "dataset/ClientDataSet.h"
#include "platform/AppError.h"
#include "platform/gui/MeruApplication.h"
#include "siops/common/ClearFieldMenu.h"
#include "siops/common/KeyAction.h"

namespace {

// FICHA is numbered 1 upward in append order; a null QString in codes leaves that record's CODIGO
// unset.
void fill(ClientDataSet &ds, const QStringList &codes)
{
    ds.FieldDefs() = {FieldDef::of(QStringLiteral("FICHA"), FieldType::Integer, true),
                      FieldDef::text(QStringLiteral("CODIGO"), 10)};
    ds.CreateDataSet();
    int ficha = 0;
    for (const QString &code : codes) {
        ds.Append();
        ds.FieldByName(QStringLiteral("FICHA")).setAsInteger(++ficha);
        if (!code.isNull())
            ds.FieldByName(QStringLiteral("CODIGO")).setAsString(code);
        ds.Post();
    }
    // After the merge ChangeCount is 0, so the counts checked later come only from the clear.
    ds.MergeChangeLog();
    ds.First();
}

TEST(ClearFieldMenuTest, ItemsNameTheField)
{
    QTableView grid;
    ClearFieldMenu menu(QStringLiteral("SIOPS"), &grid);
    QStringList texts;
    for (QAction *action : menu.actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(texts, (QStringList{QStringLiteral("Limpar Campo [SIOPS]"), QStringLiteral("-"),
                                  QStringLiteral("Limpar Todos [SIOPS]")}));
    EXPECT_EQ(menu.clearFieldAction()->text(), texts[0]);
    EXPECT_EQ(menu.clearAllAction()->text(), texts[2]);
    // Building the menu sets the grid's context menu policy, so the grid raises its custom menu
    // request.
    EXPECT_EQ(grid.contextMenuPolicy(), Qt::CustomContextMenu);
}

TEST(ClearFieldMenuTest, ClearingWritesNullAndAnEmptyListStaysEmpty)
{
    ClientDataSet ds;
    fill(ds, {QStringLiteral("1.001.0000"), QStringLiteral("1.214.0000")});
    // Only the second record is cleared, which gives exactly one change.
    ds.Next();
    ClearFieldMenu::clearField(ds, QStringLiteral("CODIGO"));
    EXPECT_TRUE(ds.FieldByName(QStringLiteral("CODIGO")).IsNull());
    EXPECT_EQ(ds.ChangeCount(), 1);

    ClientDataSet empty;
    fill(empty, {});
    ClearFieldMenu::clearField(empty, QStringLiteral("CODIGO"));
    // A clear on an empty dataset must not append a record just to clear it.
    EXPECT_TRUE(empty.IsEmpty()) << "no record inserted to be cleared";
    ClearFieldMenu::clearEveryRecord(empty, QStringLiteral("CODIGO"));
    EXPECT_TRUE(empty.IsEmpty());
}

// Ordered by the field being cleared, each cleared record moves to the top;
// a walk in that order would pass over the records that moved.
TEST(ClearFieldMenuTest, ClearingAllUnderAnOrderByTheFieldMissesNoRecord)
{
    ClientDataSet ds;
    // The second record is already null, so five of the six records change; ChangeCount is
    // expected to be 5.
    fill(ds, {QStringLiteral("3"), QString(), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("5"),
              QStringLiteral("4")});
    ds.setIndexFieldNames(QStringLiteral("CODIGO"));
    // Starting from the last record shows the clear does not depend on where the cursor stands.
    ds.Last();
    ClearFieldMenu::clearEveryRecord(ds, QStringLiteral("CODIGO"));
    // The clear leaves the index it found, puts the cursor on record 1 and re-enables controls, so
    // it undoes what it changed for the walk.
    EXPECT_EQ(ds.IndexFieldNames(), QStringLiteral("CODIGO"));
    EXPECT_EQ(ds.RecNo(), 1);
    EXPECT_FALSE(ds.ControlsDisabled());
    for (ds.First(); !ds.Eof(); ds.Next())
        EXPECT_TRUE(ds.FieldByName(QStringLiteral("CODIGO")).IsNull())
            << ds.FieldByName(QStringLiteral("FICHA")).AsInteger();
    EXPECT_EQ(ds.ChangeCount(), 5);
}

TEST(KeyActionTest, TheKeyRunsTheActionInsteadOfReachingTheWidget)
{
    QLineEdit edit;
    int runs = 0;
    // Shift+F2 also runs the action, so modifiers are not checked: two runs. F2 types nothing,
    // while "ab" still reaches the edit.
    KeyAction::install(&edit, Qt::Key_F2, [&] { ++runs; });
    QTest::keyClick(&edit, Qt::Key_F2);
    QTest::keyClick(&edit, Qt::Key_F2, Qt::ShiftModifier);
    QTest::keyClicks(&edit, QStringLiteral("ab"));
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(edit.text(), QStringLiteral("ab"));
}

TEST(KeyActionTest, ErrorOfTheActionGoesToTheHandlerAndTheNextKeyWorks)
{
    QStringList handled;
    // Collects each error text; it is reset at the end because the lambda refers to a local that
    // dies with the test.
    MeruApplication::setExceptionHandler(
        [&handled](const std::exception &error) { handled << QString::fromUtf8(error.what()); });
    QLineEdit edit;
    int runs = 0;
    // Throws only on the first run, so the second key shows that the binding survived the throw.
    KeyAction::install(&edit, Qt::Key_F2, [&runs] {
        if (runs++ == 0)
            throw AppError(QStringLiteral("falhou"));
    });
    // The exception must not leave keyClick; it goes to the handler once, as "falhou".
    EXPECT_NO_THROW(QTest::keyClick(&edit, Qt::Key_F2));
    EXPECT_EQ(handled, QStringList{QStringLiteral("falhou")});
    EXPECT_NO_THROW(QTest::keyClick(&edit, Qt::Key_F2));
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(handled.size(), 1);
    EXPECT_TRUE(edit.text().isEmpty());
    MeruApplication::setExceptionHandler({});
}

}
