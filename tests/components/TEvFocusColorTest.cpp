/*
 * Drives a TEvFocusColor highlighter attached to a window of common Qt input controls, and checks
 * which control carries the highlight as focus moves by reading each control's Base palette
 * colour. The FocusColorTest fixture builds the window, shows and activates it, and parks focus on
 * the button so each test starts from there. Each test then moves focus with focusOn, which pumps
 * events so the highlighter has reacted before the checks run. A parameterised subclass maps each
 * Kind to one fixture control, so a table of cases can check which controls qualify by default.
 */
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "components/TEvFocusColor.h"
#include "components/WidgetTag.h"
#include "support/CaseName.h"

namespace {

// The highlight colour as a QColor, so it can be compared directly with a control's Base palette
// colour.
const QColor kMoneyGreen = ColorFromBGR(Colors::clMoneyGreen);

class FocusColorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.resize(300, 400);
        layout = new QVBoxLayout(&window);
        edit = add(new QLineEdit);
        memo = add(new QPlainTextEdit);
        rich = add(new QTextEdit);
        combo = add(new QComboBox);
        combo->addItem(QStringLiteral("Um"));
        list = add(new QListWidget);
        spin = add(new QSpinBox);
        check = add(new QCheckBox(QStringLiteral("Marcar")));
        button = add(new QPushButton(QStringLiteral("OK")));
        grid = add(new QTableWidget(2, 2));
        tree = add(new QTreeWidget);
        // The main window's settings.
        focus = new TEvFocusColor(&window);
        focus->setColor(Colors::clMoneyGreen);
        // Fonts stay untouched so tests can compare them before and after; the palette-and-font
        // test turns this on.
        focus->setChangeFont(false);
        // Controls carrying this tag are passed over; the skip test tags the memo with it.
        focus->setSkipTag(kSkipTag);
        window.show();
        QApplication::setActiveWindow(&window);
        // An inactive window has no focus widget (see the background test), so without activation
        // every focusOn would fail; the setup stops here instead.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        // Activation focused the first edit; every test starts from a button.
        focusOn(button);
    }

    // Adding to the layout parents the widget to the window; returning it with its own type lets
    // SetUp store it in a typed member.
    template <typename W>
    W *add(W *widget)
    {
        layout->addWidget(widget);
        return widget;
    }

    // Uses a tab reason, then processes events so focus-out and focus-in reach the highlighter
    // before the caller checks colours. Focus landing on a child of the widget also counts.
    void focusOn(QWidget *widget)
    {
        widget->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget() == widget || widget->isAncestorOf(QApplication::focusWidget()), true);
    }

    // Base is the palette role the highlighter recolours, so every colour check reads it.
    static QColor base(const QWidget *widget) { return widget->palette().color(QPalette::Base); }

    QWidget window;
    QVBoxLayout *layout = nullptr;
    QLineEdit *edit = nullptr;
    QPlainTextEdit *memo = nullptr;
    QTextEdit *rich = nullptr;
    QComboBox *combo = nullptr;
    QListWidget *list = nullptr;
    QSpinBox *spin = nullptr;
    QCheckBox *check = nullptr;
    QPushButton *button = nullptr;
    QTableWidget *grid = nullptr;
    QTreeWidget *tree = nullptr;
    // Parented to the window, which deletes it unless a test has deleted it first.
    TEvFocusColor *focus = nullptr;
};

} // namespace

TEST_F(FocusColorTest, TabbingFromAnEditToAMemoMovesTheHighlight)
{
    const QPalette editPalette = edit->palette();
    const QFont memoFont = memo->font();
    focusOn(edit);
    EXPECT_EQ(base(edit), kMoneyGreen);
    EXPECT_EQ(focus->HighlightedControl(), edit);
    focusOn(memo);
    // Restoring must undo the change completely: the palette matches and the edit no longer counts
    // as having its own palette, so it follows its parent again.
    EXPECT_EQ(edit->palette(), editPalette);
    EXPECT_FALSE(edit->testAttribute(Qt::WA_SetPalette));
    EXPECT_EQ(base(memo), kMoneyGreen);
    // The memo's font is unchanged because SetUp turned font changes off.
    EXPECT_EQ(memo->font(), memoFont);
}

namespace {

// The order must match the array in FocusColorQualifyTest::control, which indexes it by the enum's
// value.
enum class Kind { Edit, Memo, Rich, Combo, List, Spin, Check, Button, Grid, Tree };

struct QualifyCase
{
    const char *name;
    Kind control;
    // The answer IsFocusControl should give under the fixture's default settings.
    bool qualifies;
};

const QualifyCase kQualifyCases[] = {
    {"edit", Kind::Edit, true},        {"memo", Kind::Memo, true},
    {"rich edit", Kind::Rich, true},   {"combo box", Kind::Combo, true},
    {"list box", Kind::List, true},    {"spin box", Kind::Spin, true},
    {"check box", Kind::Check, false}, {"button", Kind::Button, false},
    {"grid", Kind::Grid, false},       {"tree, not chosen by default", Kind::Tree, false},
};

class FocusColorQualifyTest : public FocusColorTest, public ::testing::WithParamInterface<QualifyCase>
{
protected:
    QWidget *control(Kind kind) const
    {
        // Indexed by Kind's underlying value, so Kind::Spin (5) picks spin.
        QWidget *const controls[] = {edit, memo, rich, combo, list, spin, check, button, grid, tree};
        return controls[static_cast<int>(kind)];
    }
};

TEST_P(FocusColorQualifyTest, WhichControlsQualify)
{
    EXPECT_EQ(focus->IsFocusControl(control(GetParam().control)), GetParam().qualifies);
}

INSTANTIATE_TEST_SUITE_P(, FocusColorQualifyTest, ::testing::ValuesIn(kQualifyCases), NameOfCase());

} // namespace

TEST_F(FocusColorTest, OtherControlsQualifyByClassNameOrWhenChosen)
{
    // By class name, in any letter case.
    focus->setSpecialControls({QStringLiteral("qcheckbox")});
    // The lowercase name still matches the QCheckBox class, and a check box that qualifies is
    // highlighted like an edit.
    EXPECT_TRUE(focus->IsFocusControl(check));
    focusOn(check);
    EXPECT_EQ(base(check), kMoneyGreen);
    // Trees and column lists when chosen.
    focus->setControls(focus->Controls() | TEvFocusColor::fcListView);
    // With the list-view flag added, a tree without root decoration qualifies.
    tree->setRootIsDecorated(false);
    EXPECT_TRUE(focus->IsFocusControl(tree));
}

TEST_F(FocusColorTest, SkipTaggedControlKeepsItsColourAndIsNotOffered)
{
    setTag(memo, kSkipTag);
    QList<QWidget *> offered;
    // Records each control offered; the bool is left alone, so every offer is accepted.
    focus->OnChangeControl = [&](TEvFocusColor *, QWidget *control, bool &) { offered << control; };
    const QColor own = base(memo);
    focusOn(memo);
    EXPECT_EQ(base(memo), own);
    // A skipped control neither changes colour nor reaches the handler; the edit is then offered
    // exactly once.
    EXPECT_TRUE(offered.isEmpty());
    focusOn(edit);
    EXPECT_EQ(offered, QList<QWidget *>({edit}));

    // The handler may refuse.
    focus->OnChangeControl = [](TEvFocusColor *, QWidget *, bool &change) { change = false; };
    focusOn(combo);
    // A refused offer leaves the combo uncoloured, yet the edit that held the highlight still gets
    // its own colour back.
    EXPECT_NE(base(combo), kMoneyGreen);
    EXPECT_NE(base(edit), kMoneyGreen);
}

TEST_F(FocusColorTest, FocusOnAControlThatDoesNotQualifyStillRestoresThePrevious)
{
    focusOn(edit);
    focusOn(button);
    EXPECT_NE(base(edit), kMoneyGreen);
    // Nothing holds the highlight while a non-qualifying control has focus.
    EXPECT_EQ(focus->HighlightedControl(), nullptr);
}

TEST_F(FocusColorTest, AControlsOwnPaletteAndFontComeBackExactly)
{
    QPalette own;
    own.setColor(QPalette::Text, Qt::red);
    own.setColor(QPalette::Base, Qt::yellow);
    edit->setPalette(own);
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setPixelSize(17);
    edit->setFont(font);
    const QPalette before = edit->palette();
    // The resolve mask records which roles were set explicitly; restoring must bring back that
    // mask as well as the colours.
    const auto mask = before.resolveMask();
    focus->setChangeFont(true);
    focusOn(edit);
    EXPECT_EQ(base(edit), kMoneyGreen);
    // With font changes on, the focused edit shows a different font; it returns exactly once focus
    // leaves.
    EXPECT_NE(edit->font(), font);
    focusOn(memo);
    EXPECT_EQ(edit->palette(), before);
    EXPECT_EQ(edit->palette().resolveMask(), mask);
    EXPECT_TRUE(edit->testAttribute(Qt::WA_SetPalette));
    EXPECT_EQ(edit->font(), font);

    // An inherited palette goes back to following the parent's.
    focusOn(memo);
    QPalette parent = window.palette();
    parent.setColor(QPalette::Base, Qt::cyan);
    window.setPalette(parent);
    // The parent's palette changed while the memo was highlighted, and the memo stays green until
    // it loses focus.
    EXPECT_EQ(base(memo), kMoneyGreen);
    focusOn(button);
    // After restoring, the memo follows the parent's current palette, not the one it had when it
    // gained focus.
    EXPECT_EQ(base(memo), QColor(Qt::cyan));
}

TEST_F(FocusColorTest, ChangingTheColourRecoloursTheFocusedControlAtOnce)
{
    focusOn(edit);
    // 0x0000FF must become red 255 in Base, so the low byte is red; the focused edit is recoloured
    // without any focus move.
    focus->setColor(0x0000FF);
    EXPECT_EQ(base(edit), QColor(255, 0, 0));
    focus->setChangeColor(false);
    // Turning colour changes off restores the edit straight away: neither the new red nor the
    // default green remains.
    EXPECT_NE(base(edit), QColor(255, 0, 0));
    EXPECT_NE(base(edit), kMoneyGreen);
}

TEST_F(FocusColorTest, AfterTheHighlighterIsGoneFocusChangesTouchNothing)
{
    int offers = 0;
    focus->OnChangeControl = [&](TEvFocusColor *, QWidget *, bool &) { ++offers; };
    focusOn(edit);
    EXPECT_EQ(offers, 1);
    // Deleting the highlighter while the window lives must detach it from further focus changes.
    delete focus;
    const QPalette memoPalette = memo->palette();
    focusOn(memo);
    focusOn(combo);
    EXPECT_EQ(offers, 1);
    EXPECT_EQ(memo->palette(), memoPalette);
    EXPECT_NE(base(combo), kMoneyGreen);
}

TEST_F(FocusColorTest, AFocusedControlThatIsDeletedIsForgotten)
{
    auto *doomed = add(new QLineEdit);
    focusOn(doomed);
    EXPECT_EQ(focus->HighlightedControl(), doomed);
    delete doomed;
    // The highlighter forgets the deleted control at once, and the next focus move highlights
    // normally.
    EXPECT_EQ(focus->HighlightedControl(), nullptr);
    focusOn(edit);
    EXPECT_EQ(base(edit), kMoneyGreen);
}

TEST_F(FocusColorTest, OpeningAComboListKeepsTheHighlightOnTheCombo)
{
    combo->addItem(QStringLiteral("Dois"));
    focusOn(combo);
    combo->showPopup();
    QApplication::processEvents();
    QAbstractItemView *list = combo->view();
    ASSERT_TRUE(list->isVisible());
    // With the list holding focus, the highlight must stay on the combo rather than move to or
    // clear for the list.
    ASSERT_TRUE(list->hasFocus()); // the list takes the keyboard while it is open
    EXPECT_EQ(focus->HighlightedControl(), combo);
    EXPECT_EQ(base(combo), kMoneyGreen);
    EXPECT_FALSE(list->testAttribute(Qt::WA_SetPalette)); // the highlighter leaves the list alone

    combo->hidePopup();
    QApplication::processEvents();
    // Closing the popup hands focus back to the combo, which keeps its highlight.
    EXPECT_EQ(focus->HighlightedControl(), combo);
    EXPECT_EQ(base(combo), kMoneyGreen);
}

TEST_F(FocusColorTest, TheHighlightStaysWhileTheProgramIsInTheBackground)
{
    focusOn(edit);
    QApplication::setActiveWindow(nullptr); // another program comes to the front
    QApplication::processEvents();
    // With no active window there is no focus widget, but that alone must not clear the highlight.
    ASSERT_EQ(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(focus->HighlightedControl(), edit);
    EXPECT_EQ(base(edit), kMoneyGreen);

    QApplication::setActiveWindow(&window);
    QApplication::processEvents();
    // Reactivation returns focus to the same edit, which is still highlighted.
    ASSERT_EQ(QApplication::focusWidget(), edit);
    EXPECT_EQ(focus->HighlightedControl(), edit);
    EXPECT_EQ(base(edit), kMoneyGreen);

    // Back in front, a move of the focus still gives the edit its own colour back.
    focusOn(memo);
    EXPECT_NE(base(edit), kMoneyGreen);
}
