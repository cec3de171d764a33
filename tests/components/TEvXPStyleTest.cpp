/*
 * Tests the TEvXPStyle skin over Qt's Fusion style: which widgets it hooks (takes over as their
 * style) and which it leaves alone, and what it paints, checked by reading pixels from shotOf
 * grabs. Widgets it leaves alone include kSkipTag subtrees, exempted widgets, widgets with their
 * own style, standard edit menus and dialogs owned by an inner screen. SkinTest sets Fusion and
 * resets the process-wide SkinColors before and after each test, so a ChangeColor in one test
 * cannot leak into the next. skinOn parents the skin to the owner widget, so it dies with the
 * owner unless a test deletes it first. Most tests create the skin, then show the window and
 * process events, because controls are taken up as they show or are polished.
 */
#include <functional>
#include <memory>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QStyleFactory>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "ComponentTestSupport.h"
#include "components/PaintGuard.h"
#include "components/SkinColors.h"
#include "components/SkinExemption.h"
#include "components/SkinPrimitives.h"
#include "components/TEvGauge.h"
#include "components/TEvXPStyle.h"
#include "components/WidgetTag.h"
#include "support/CaseName.h"

namespace {

// A window with a few of every kind the skin draws, and a tag-99 panel holding the same kinds.
struct Probe
{
    // The tagged panel is a plain QWidget marked with kSkipTag, and its three controls are its
    // children, so they sit inside the skipped subtree while edit, button and combo hang straight
    // off the window.
    Probe()
    {
        window.resize(320, 260);
        auto *layout = new QVBoxLayout(&window);
        edit = new QLineEdit(QStringLiteral("texto"), &window);
        button = new QPushButton(QStringLiteral("Gerar"), &window);
        combo = new QComboBox(&window);
        combo->addItems({QStringLiteral("Um"), QStringLiteral("Dois")});
        tagged = new QWidget(&window);
        // The tag is in place before any skin exists, so it is already there when a skin walks the
        // window.
        setTag(tagged, kSkipTag);
        auto *inner = new QVBoxLayout(tagged);
        taggedButton = new QPushButton(QStringLiteral("Gerar"), tagged);
        taggedEdit = new QLineEdit(QStringLiteral("texto"), tagged);
        taggedCheck = new QCheckBox(QStringLiteral("Marcar"), tagged);
        // Checked, so the comparison pictures of the panel include a drawn check mark.
        taggedCheck->setChecked(true);
        inner->addWidget(taggedButton);
        inner->addWidget(taggedEdit);
        inner->addWidget(taggedCheck);
        for (QWidget *w : std::initializer_list<QWidget *>{edit, button, combo, tagged})
            layout->addWidget(w);
    }

    void show()
    {
        window.show();
        // Lets the show and paint events run, so hooks and layout are settled before a test reads
        // pixels.
        QApplication::processEvents();
    }

    // Owns every control through Qt parenting; the pointers below do not own and stay valid while
    // the Probe lives.
    QWidget window;
    QLineEdit *edit;
    QPushButton *button;
    QComboBox *combo;
    QWidget *tagged;
    QPushButton *taggedButton;
    QLineEdit *taggedEdit;
    QCheckBox *taggedCheck;
};

// A menu of the owner with one item, polished as when it first shows.
std::unique_ptr<QMenu> polishedMenu(QWidget *owner, const QString &item)
{
    // Parented to the owner, so whether the skin takes the menu can depend on the owner, as the
    // tagged-owner checks rely on.
    auto menu = std::make_unique<QMenu>(owner);
    menu->addAction(item);
    // Polishing without showing is enough for the skin to decide on the menu, so callers can test
    // it without opening a popup.
    menu->ensurePolished();
    return menu;
}

class SkinTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fixed base style keeps the plain-look pixels the same on every platform.
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        // SkinColors::shared() is one object for the whole process, so it is reset here and again
        // in TearDown.
        SkinColors::shared() = SkinColors();
    }
    void TearDown() override { SkinColors::shared() = SkinColors(); }

    TEvXPStyle *skinOn(QWidget &owner)
    {
        // Owned by the owner widget through Qt parenting; a test that deletes the skin early must
        // not touch it afterwards.
        auto *skin = new TEvXPStyle(&owner);
        skin->setSkipTag(kSkipTag);
        return skin;
    }
};

} // namespace

TEST_F(SkinTest, TaggedSubtreeKeepsFusionsPixels)
{
    // Every window open when a skin is made is skinned: the plain pictures come first.
    QImage plainPanel;
    QImage plainButton;
    {
        // This Probe is destroyed at the end of the block, so it is not open when the skinned
        // Probe's skin is made.
        Probe plain;
        plain.show();
        plainPanel = shotOf(*plain.tagged);
        plainButton = shotOf(*plain.button);
    }
    Probe skinned;
    TEvXPStyle *skin = skinOn(skinned.window);
    skinned.show();

    EXPECT_TRUE(skin->isHooked(skinned.edit));
    EXPECT_TRUE(skin->isHooked(skinned.button));
    for (QWidget *w : std::initializer_list<QWidget *>{skinned.taggedButton, skinned.taggedEdit, skinned.taggedCheck}) {
        EXPECT_FALSE(skin->isHooked(w));
        // Not merely unhooked: the tagged controls still report the application style, which is
        // Fusion from SetUp.
        EXPECT_EQ(w->style(), QApplication::style());
    }
    // QImage equality compares size, format and every pixel, so the whole tagged panel must match
    // the plain picture exactly.
    EXPECT_TRUE(shotOf(*skinned.tagged) == plainPanel);
    // The ordinary button must differ, which shows the skin painted something and that the
    // equality above is not trivially true.
    EXPECT_FALSE(shotOf(*skinned.button) == plainButton);
}

TEST_F(SkinTest, WindowsOfTheApplicationAndTheOwnerAreSkinnedWhenShown)
{
    QWidget owner;
    TEvXPStyle *skin = skinOn(owner);
    owner.show();

    // Three ownerships: a dialog parented to the owner, a dialog with no parent, and a dialog
    // parented to that second dialog.
    QDialog ownedByOwner(&owner);
    auto *a = new QPushButton(QStringLiteral("A"), &ownedByOwner);
    QDialog ownedByApplication;
    auto *b = new QPushButton(QStringLiteral("B"), &ownedByApplication);
    QDialog ownedByADialog(&ownedByApplication);
    auto *c = new QPushButton(QStringLiteral("C"), &ownedByADialog);
    // Nothing is hooked at construction; the take-up happens on show.
    EXPECT_FALSE(skin->isHooked(a)); // not before it is shown
    for (QDialog *d : {&ownedByOwner, &ownedByApplication, &ownedByADialog})
        d->show();
    QApplication::processEvents();
    EXPECT_TRUE(skin->isHooked(a));
    EXPECT_TRUE(skin->isHooked(b));
    // A dialog owned by another dialog is not taken automatically, even when that dialog is
    // skinned.
    EXPECT_FALSE(skin->isHooked(c));
    // InitControls hooks the given window on request, whoever owns it.
    skin->InitControls(&ownedByADialog); // when asked for, any window
    EXPECT_TRUE(skin->isHooked(c));

    // A control added to a shown window is taken up when it shows.
    auto *later = new QLineEdit(&ownedByOwner);
    later->show();
    // No processEvents is needed here: the control is hooked during its own show.
    EXPECT_TRUE(skin->isHooked(later));

    // Switched off, the skin takes nothing new; switched on again, it takes what is open.
    skin->setActive(false);
    auto *whileOff = new QLineEdit(&ownedByOwner);
    whileOff->show();
    // While inactive, new controls are not taken, but the ones already hooked stay hooked.
    EXPECT_FALSE(skin->isHooked(whileOff));
    EXPECT_TRUE(skin->isHooked(later));
    skin->setActive(true);
    // Switching on again hooks the open window's controls at once, without any further show.
    EXPECT_TRUE(skin->isHooked(whileOff));
}

TEST_F(SkinTest, MarkedStandInsAndStyledWidgetsKeepTheirOwnLook)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *tabs = new QTabWidget(&window);
    // The tab widget and its tab bar are left alone, while the pages' own controls are still
    // skinned.
    exemptFromSkin(tabs);
    auto *page = new QWidget;
    auto *onPage = new QPushButton(QStringLiteral("Salvar"), page);
    tabs->addTab(page, QStringLiteral("Receita"));
    auto *ownStyle = new QPushButton(QStringLiteral("Próprio"), &window);
    std::unique_ptr<QStyle> windows(QStyleFactory::create(QStringLiteral("Windows")));
    // A widget that was given a style of its own must keep that style and stay unhooked.
    ownStyle->setStyle(windows.get());
    layout->addWidget(tabs);
    layout->addWidget(ownStyle);
    TEvXPStyle *skin = skinOn(window);
    window.show();
    QApplication::processEvents();

    EXPECT_FALSE(skin->isHooked(tabs));
    EXPECT_FALSE(skin->isHooked(tabs->tabBar()));
    EXPECT_TRUE(skin->isHooked(onPage)); // the controls inside a stand-in are ordinary controls
    EXPECT_FALSE(skin->isHooked(ownStyle));
    EXPECT_EQ(ownStyle->style(), windows.get());
    // Deleting the skin here runs its release while the window and the widgets it touched still
    // exist.
    delete skin;
}

TEST_F(SkinTest, InitControlsTwiceHooksNothingTwice)
{
    Probe probe;
    TEvXPStyle *skin = skinOn(probe.window);
    probe.show();
    // Counts every QObject under the window and under the skin; a second hooking pass that created
    // event filters or helpers under either would make the count grow.
    const auto before = probe.window.findChildren<QObject *>().size() + skin->findChildren<QObject *>().size();
    skin->InitControls(&probe.window);
    skin->InitControls(&probe.window);
    EXPECT_EQ(probe.window.findChildren<QObject *>().size() + skin->findChildren<QObject *>().size(), before);
    // The skin itself is the QStyle set on a hooked control.
    EXPECT_EQ(probe.edit->style(), skin);
}

TEST_F(SkinTest, PopupMenuItemIsWiderAndTallerThanUnderTheBaseStyle)
{
    // Two items, polished but never shown, so both menus are measured from the same content.
    const auto fill = [](QMenu &menu) {
        menu.addAction(QStringLiteral("Limpar Campo [SIOPS]"));
        menu.addAction(QStringLiteral("Limpar Todos [SIOPS]"));
        menu.ensurePolished();
    };
    QWidget plainOwner;
    QMenu plain(&plainOwner);
    fill(plain);
    const QRect p = plain.actionGeometry(plain.actions().constFirst());
    // The whole menu's size hint, to check that the extra width reaches the menu's own size and
    // not only the item rectangle.
    const int plainWidth = plain.sizeHint().width();

    QWidget skinnedOwner;
    TEvXPStyle *skin = skinOn(skinnedOwner);
    QMenu skinned(&skinnedOwner);
    fill(skinned);
    // The menu is hooked by polishing alone, while its owner has never been shown.
    ASSERT_TRUE(skin->isHooked(&skinned));
    const QRect s = skinned.actionGeometry(skinned.actions().constFirst());
    // Exact deltas over Fusion: 5 pixels taller and 74 wider per item. The menu's size hint grows
    // by the same 74, so a change to the skin's item metrics must update all three numbers.
    EXPECT_EQ(s.height(), p.height() + 5);
    EXPECT_EQ(s.width(), p.width() + 74);
    EXPECT_EQ(skinned.sizeHint().width(), plainWidth + 74);

    // A menu of a tag-99 control keeps the base look.
    auto *taggedOwner = new QWidget(&skinnedOwner);
    // The temporary menu from polishedMenu lives until the end of the full expression, so isHooked
    // still sees it before it is deleted.
    setTag(taggedOwner, kSkipTag);
    EXPECT_FALSE(skin->isHooked(polishedMenu(taggedOwner, QStringLiteral("Sair")).get()));
}

TEST_F(SkinTest, MenuBarIsWhiteRightOfItsLastItem)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *bar = new QMenuBar(&window);
    bar->addMenu(QStringLiteral("Relatório"));
    layout->setMenuBar(bar);
    layout->addWidget(new QWidget(&window));
    window.resize(400, 120);
    TEvXPStyle *skin = skinOn(window);
    window.show();
    QApplication::processEvents();
    ASSERT_TRUE(skin->isHooked(bar));
    const QImage image = shotOf(*bar);
    // The window is 400 pixels wide and has one short item, so a point 3 pixels from the right
    // edge at mid-height lies right of the last item.
    EXPECT_EQ(image.pixelColor(bar->width() - 3, bar->height() / 2), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(bar->width() / 2, 1), QColor(Qt::white));
    // Checks that white is not the default window colour, so the white pixels above really come
    // from the skin.
    EXPECT_NE(QApplication::palette().color(QPalette::Window), QColor(Qt::white)); // not the plain look
}

TEST_F(SkinTest, ChangeColorMatchesIdentifiersExactly)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *combo = new QComboBox(&window);
    combo->addItem(QStringLiteral("Um"));
    layout->addWidget(combo);
    TEvXPStyle *skin = skinOn(window);
    window.show();
    QApplication::processEvents();
    const QColor red(255, 0, 0);
    // Counts the pixels of the whole combo that rowPattern marks as red, one row at a time.
    const auto redPixels = [&] {
        const QImage image = shotOf(*combo);
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            n += int(rowPattern(image, y, 0, image.width(), red).count(QLatin1Char('#')));
        return n;
    };
    const QColor arrow = SkinColors::shared().clArrow;
    // A wrong case and a trailing space must both be ignored: the shared colour stays the same and
    // nothing turns red.
    skin->ChangeColor(QStringLiteral("clarrow"), 0x0000FF);
    skin->ChangeColor(QStringLiteral("clArrow "), 0x0000FF);
    EXPECT_EQ(SkinColors::shared().clArrow, arrow);
    EXPECT_EQ(redPixels(), 0);
    // The value 0x0000FF becomes QColor(255, 0, 0), so the lowest byte is read as red. The arrow
    // is then repainted with it, and more than 10 red pixels show it.
    skin->ChangeColor(QStringLiteral("clArrow"), 0x0000FF);
    EXPECT_EQ(SkinColors::shared().clArrow, red);
    EXPECT_GT(redPixels(), 10);

    // A progress bar keeps the colours it was given when it was skinned.
    auto *progress = new QProgressBar(&window);
    progress->setValue(50);
    layout->addWidget(progress);
    // Hooked when it shows, after the skin already exists, so it takes the colours as they are at
    // this point.
    progress->show();
    const QColor bar = SkinColors::shared().clProgressBar;
    skin->ChangeColor(QStringLiteral("clProgressBar"), 0xFF0000);
    // Changing the shared colour later does not reach this bar; the pixel at x 5, mid-height,
    // still has the old clProgressBar.
    EXPECT_EQ(shotOf(*progress).pixelColor(5, progress->height() / 2), bar);
}

TEST_F(SkinTest, HookedControlsStillHandleEveryEvent)
{
    Probe probe;
    skinOn(probe.window);
    probe.show();
    int clicks = 0;
    QObject::connect(probe.button, &QPushButton::clicked, [&] { ++clicks; });
    // One click by mouse and one by Space on the focused button; both must reach clicked, so the
    // hook must pass mouse and key events through.
    QTest::mouseClick(probe.button, Qt::LeftButton);
    probe.button->setFocus();
    QTest::keyClick(probe.button, Qt::Key_Space);
    EXPECT_EQ(clicks, 2);
    probe.edit->setFocus();
    probe.edit->clear();
    // Typed text must land in the hooked line edit, so key events are not swallowed.
    QTest::keyClicks(probe.edit, QStringLiteral("abc"));
    EXPECT_EQ(probe.edit->text(), QStringLiteral("abc"));
}

TEST_F(SkinTest, PressedAndHeldButtonShowsThePressedFace)
{
    Probe probe;
    skinOn(probe.window);
    probe.show();
    const QPoint inside(5, 2); // above where the face's gradient starts
    const QColor silver = SkinColors::shared().clBtnFaceSilver;
    const QColor rest = shotOf(*probe.button).pixelColor(inside);
    EXPECT_NE(rest, silver);
    // A key press without a release holds the button down, which is when the skin draws the silver
    // face.
    QTest::keyPress(probe.button, Qt::Key_Space);
    EXPECT_EQ(shotOf(*probe.button).pixelColor(inside), silver);
    QTest::keyRelease(probe.button, Qt::Key_Space);
    // Releasing must bring back exactly the resting pixel, not merely some colour other than
    // silver.
    EXPECT_EQ(shotOf(*probe.button).pixelColor(inside), rest);
}

TEST_F(SkinTest, DefaultButtonShowsItsFrameWhileNoPushButtonIsActive)
{
    QDialog dialog;
    auto *layout = new QVBoxLayout(&dialog);
    auto *edit = new QLineEdit(&dialog);
    auto *ok = new QPushButton(QStringLiteral("OK"), &dialog);
    auto *other = new QPushButton(QStringLiteral("Cancela"), &dialog);
    ok->setDefault(true);
    layout->addWidget(edit);
    layout->addWidget(ok);
    layout->addWidget(other);
    TEvXPStyle *skin = skinOn(dialog);
    dialog.show();
    // The default-button frame depends on focus in an active window; the ASSERT keeps the pixel
    // checks from running on an inactive one.
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    ASSERT_TRUE(skin->isHooked(ok));
    // Row 1 at x 10 lies on the button's outer frame line.
    const QPoint ring(10, 1);
    edit->setFocus();
    QApplication::processEvents();
    // With focus in the line edit, no push button is focused, so the default OK button draws the
    // focused frame.
    EXPECT_EQ(shotOf(*ok).pixelColor(ring), SkinFrames::FrameFocused[0]);
    other->setFocus();
    QApplication::processEvents();
    // Once another push button has focus, OK drops the frame and that button draws it instead.
    EXPECT_NE(shotOf(*ok).pixelColor(ring), SkinFrames::FrameFocused[0]);
    EXPECT_EQ(shotOf(*other).pixelColor(ring), SkinFrames::FrameFocused[0]);
}

TEST_F(SkinTest, StatusListsBarsAndPagesAreSkinnedWithTheirParts)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *list = new QTreeWidget(&window);
    list->setHeaderLabels({QStringLiteral("Arquivo Gerado"), QStringLiteral("Data")});
    auto *progress = new QProgressBar(&window);
    progress->setValue(40);
    auto *status = new QStatusBar(&window);
    auto *panel = new QLabel(QStringLiteral("2019"), status);
    status->addWidget(panel);
    auto *tabs = new QTabWidget(&window);
    tabs->addTab(new QWidget, QStringLiteral("Receita"));
    for (QWidget *w : std::initializer_list<QWidget *>{list, progress, tabs, status})
        layout->addWidget(w);
    TEvXPStyle *skin = skinOn(window);
    window.show();
    QApplication::processEvents();

    // Parts of composite widgets, such as the header, the tab bar and a status bar panel, are
    // hooked on their own.
    EXPECT_TRUE(skin->isHooked(list->header()));
    EXPECT_TRUE(skin->isHooked(tabs->tabBar()));
    EXPECT_TRUE(skin->isHooked(panel));
    // The tree's viewport is not hooked.
    EXPECT_FALSE(skin->isHooked(list->viewport()));
    // The skin sets a palette on the page control, so the colour is set on the widget itself and
    // not only painted.
    EXPECT_EQ(tabs->palette().color(QPalette::Window), SkinColors::shared().clPageControlFace);

    const SkinColors &colors = SkinColors::shared();
    EXPECT_EQ(shotOf(*status).pixelColor(status->width() / 2, 0), colors.clStatusBarBorder);
    const QImage bar = shotOf(*progress);
    EXPECT_EQ(bar.pixelColor(bar.width() / 2, 0), colors.clProgressBorder);
    EXPECT_EQ(bar.pixelColor(5, bar.height() / 2), colors.clProgressBar);
    // The platform's bar writes no percentage on it.
    ASSERT_TRUE(progress->isTextVisible());
    // With the text hidden, the picture must be identical, so the skin writes no percentage even
    // while the text is visible.
    progress->setTextVisible(false);
    EXPECT_TRUE(shotOf(*progress) == bar);
    const QImage header = shotOf(*list->header());
    // The header's bottom row at x 2 must be exactly the blend the skin computes with weight 99.
    EXPECT_EQ(header.pixelColor(2, header.height() - 1),
              BlendColor(colors.clGridHeaderFace, colors.clGridHeaderBorder, 99));

    // Letting go gives the page control its own palette back.
    delete skin;
    EXPECT_NE(tabs->palette().color(QPalette::Window), colors.clPageControlFace);
    // WA_SetPalette is cleared, so the tabs follow the application palette again instead of
    // carrying a copied one.
    EXPECT_FALSE(tabs->testAttribute(Qt::WA_SetPalette));
}

TEST_F(SkinTest, DeletingTheSkinWithAWindowOpenLeavesNothingBehind)
{
    auto probe = std::make_unique<Probe>();
    // The QPointer becomes null when the skin is deleted, which the check after the delete relies
    // on.
    QPointer<TEvXPStyle> skin = skinOn(probe->window);
    auto dialog = std::make_unique<QDialog>(&probe->window);
    auto *dialogButton = new QPushButton(QStringLiteral("OK"), dialog.get());
    auto *menu = new QMenu(&probe->window);
    menu->addAction(QStringLiteral("Relacionar"));
    probe->show();
    dialog->show();
    menu->ensurePolished();
    QApplication::processEvents();
    ASSERT_TRUE(skin->isHooked(dialogButton));
    ASSERT_TRUE(skin->isHooked(menu));
    QTest::mouseMove(probe->button);
    // The button is pressed and held while the skin is deleted, so its release arrives after the
    // hooks are gone.
    QTest::mousePress(probe->button, Qt::LeftButton);

    delete skin;
    EXPECT_TRUE(skin.isNull());
    for (QWidget *w : std::initializer_list<QWidget *>{probe->edit, probe->button, probe->combo, dialogButton, menu}) {
        EXPECT_EQ(w->style(), QApplication::style());
        // Each widget returns to the application style with WA_SetStyle cleared, so later changes
        // to the application style still reach it.
        EXPECT_FALSE(w->testAttribute(Qt::WA_SetStyle));
    }
    int clicks = 0;
    QObject::connect(probe->button, &QPushButton::clicked, [&] { ++clicks; });
    // Releases the press started while the skin was alive; the loose check below allows this
    // release to count as a click or not.
    QTest::mouseRelease(probe->button, Qt::LeftButton);
    QTest::mouseMove(probe->edit);
    QTest::mouseClick(probe->button, Qt::LeftButton);
    QTest::mouseClick(probe->combo, Qt::LeftButton);
    QTest::keyClick(probe->edit, Qt::Key_A);
    QTest::mouseClick(dialogButton, Qt::LeftButton);
    menu->popup(QPoint(0, 0));
    QApplication::processEvents();
    menu->hide();
    shotOf(probe->window);
    EXPECT_GE(clicks, 1);
    // The dialog is a child of probe->window, so it is deleted first; deleting the window first
    // would delete it out from under its unique_ptr.
    dialog.reset();
    probe.reset();
}

TEST_F(SkinTest, AWindowOwnedByAScreenOfTheOwnerStaysPlain)
{
    QWidget owner;
    auto *layout = new QVBoxLayout(&owner);
    auto *screen = new QWidget(&owner); // a screen shown inside the owner window
    layout->addWidget(screen);
    TEvXPStyle *skin = skinOn(owner);
    owner.show();

    // The parent is a screen inside the owner, not the owner window itself, and that dialog stays
    // on the application style.
    QDialog ownedByScreen(screen);
    auto *plain = new QPushButton(QStringLiteral("OK"), &ownedByScreen);
    QDialog ownedByOwner(&owner);
    auto *skinned = new QPushButton(QStringLiteral("OK"), &ownedByOwner);
    ownedByScreen.show();
    ownedByOwner.show();
    QApplication::processEvents();
    EXPECT_FALSE(skin->isHooked(plain));
    EXPECT_EQ(plain->style(), QApplication::style());
    EXPECT_TRUE(skin->isHooked(skinned));
}

namespace {

// A skinned window with a line edit, a plain text edit and a rich text edit.
class SkinEditMenuTest : public SkinTest
{
protected:
    // Three editors in one skinned, shown window; each parameterised case finds its editor by type
    // with findChild.
    void SetUp() override
    {
        SkinTest::SetUp();
        auto *layout = new QVBoxLayout(&window);
        edit = new QLineEdit(&window);
        auto *memo = new QPlainTextEdit(&window);
        auto *rich = new QTextEdit(&window);
        for (QWidget *w : std::initializer_list<QWidget *>{edit, memo, rich})
            layout->addWidget(w);
        skin = skinOn(window);
        window.show();
        QApplication::processEvents();
    }

    QWidget window;
    QLineEdit *edit = nullptr;
    TEvXPStyle *skin = nullptr;
};

struct EditMenuCase
{
    const char *name;
    // Returns a new menu that the caller owns; the test wraps it in a unique_ptr.
    QMenu *(*create)(QWidget &window);
};

const EditMenuCase kEditMenuCases[] = {
    {"line edit", [](QWidget &w) { return w.findChild<QLineEdit *>()->createStandardContextMenu(); }},
    {"plain text edit", [](QWidget &w) { return w.findChild<QPlainTextEdit *>()->createStandardContextMenu(); }},
    {"rich text edit", [](QWidget &w) { return w.findChild<QTextEdit *>()->createStandardContextMenu(); }},
};

class SkinStandardEditMenuTest : public SkinEditMenuTest, public ::testing::WithParamInterface<EditMenuCase>
{
};

TEST_P(SkinStandardEditMenuTest, TheStandardEditMenusKeepThePlainLook)
{
    std::unique_ptr<QMenu> menu(GetParam().create(window));
    menu->ensurePolished();
    EXPECT_FALSE(skin->isHooked(menu.get()));
    // Sub-menus of the standard menus are polished and checked too, since they are separate QMenu
    // objects.
    for (QMenu *sub : menu->findChildren<QMenu *>()) {
        sub->ensurePolished();
        EXPECT_FALSE(skin->isHooked(sub));
    }
}

INSTANTIATE_TEST_SUITE_P(, SkinStandardEditMenuTest, ::testing::ValuesIn(kEditMenuCases), NameOfCase());

} // namespace

TEST_F(SkinEditMenuTest, AFormsOwnMenuOnAnEditIsDrawnByTheSkin)
{
    // A menu made by the form with the edit as its parent is skinned, unlike the menu the edit
    // builds for itself.
    EXPECT_TRUE(skin->isHooked(polishedMenu(edit, QStringLiteral("Limpar Campo [SIOPS]")).get()));
}

TEST_F(SkinTest, HotAndPressedFacesClearWhenTheMouseLeaves)
{
    QWidget window;
    window.resize(300, 120);
    auto *layout = new QVBoxLayout(&window);
    auto *bar = new QToolBar(&window);
    bar->addAction(QStringLiteral("Imprimir"));
    bar->addAction(QStringLiteral("Fechar"));
    auto *button = new QPushButton(QStringLiteral("Gerar"), &window);
    layout->addWidget(bar);
    layout->addWidget(button);
    layout->addStretch(1);
    TEvXPStyle *skin = skinOn(window);
    window.show();
    QApplication::processEvents();
    const SkinColors &colors = SkinColors::shared();

    // A tool button lit under the mouse goes dark again when the mouse leaves it.
    auto *tool = qobject_cast<QToolButton *>(bar->widgetForAction(bar->actions().constFirst()));
    ASSERT_TRUE(skin->isHooked(tool));
    const QPoint top(tool->width() / 2, 0);
    QTest::mouseMove(tool, tool->rect().center());
    // Under the mouse the tool button's top row is clBtnBorder; moving to the push button counts
    // as leaving it.
    ASSERT_EQ(shotOf(*tool).pixelColor(top), colors.clBtnBorder);
    QTest::mouseMove(button, button->rect().center());
    EXPECT_NE(shotOf(*tool).pixelColor(top), colors.clBtnBorder);

    // A push button dragged off with the left button held loses its pressed face.
    const QPoint inside(5, 2); // above where the face's gradient starts
    QTest::mousePress(button, Qt::LeftButton, {}, button->rect().center());
    ASSERT_EQ(shotOf(*button).pixelColor(inside), colors.clBtnFaceSilver);
    // Built by hand so the move carries the held left button while the pointer is 20 pixels up and
    // left of the button.
    QMouseEvent dragOff(QEvent::MouseMove, QPointF(-20, -20), button->mapToGlobal(QPointF(-20, -20)), Qt::NoButton,
                        Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(button, &dragOff);
    // Outside the button, while still held, the silver face goes away.
    EXPECT_NE(shotOf(*button).pixelColor(inside), colors.clBtnFaceSilver);
    QMouseEvent dragBack(QEvent::MouseMove, QPointF(button->rect().center()),
                         button->mapToGlobal(QPointF(button->rect().center())), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
    QApplication::sendEvent(button, &dragBack);
    // Back inside with the button still held, the pressed face returns.
    EXPECT_EQ(shotOf(*button).pixelColor(inside), colors.clBtnFaceSilver);
    QTest::mouseRelease(button, Qt::LeftButton, {}, button->rect().center());
}

TEST_F(SkinTest, ToolBarSeparatorIsAnEtchedLine)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *bar = new QToolBar(&window);
    bar->addAction(QStringLiteral("Imprimir"));
    bar->addSeparator();
    bar->addAction(QStringLiteral("Fechar"));
    layout->addWidget(bar);
    TEvXPStyle *skin = skinOn(window);
    window.show();
    QApplication::processEvents();

    QWidget *separator = nullptr;
    // QToolBarSeparator has no public type to cast to, so the separator is found by its class
    // name.
    for (QWidget *child : bar->findChildren<QWidget *>())
        if (QLatin1String(child->metaObject()->className()) == QLatin1String("QToolBarSeparator"))
            separator = child;
    ASSERT_NE(separator, nullptr);
    EXPECT_TRUE(skin->isHooked(separator));
    const QImage image = shotOf(*separator);
    const int m = image.width() / 2;
    const int y = image.height() / 2;
    // At mid-height, one column left of centre is the grey line and the centre column is the light
    // line beside it.
    EXPECT_EQ(image.pixelColor(m - 1, y), SkinColors::shared().clBtnGrayText);
    EXPECT_EQ(image.pixelColor(m, y), WindowColor());
    // Three pixels short of the top and the bottom, on the bar's colour.
    const QColor barColor = bar->palette().color(QPalette::Window);
    // Row 2 still has the bar's colour and row 3 starts the line; at the bottom, height minus 3 is
    // already bar colour.
    EXPECT_EQ(image.pixelColor(m - 1, 2), barColor);
    EXPECT_EQ(image.pixelColor(m - 1, 3), SkinColors::shared().clBtnGrayText);
    EXPECT_EQ(image.pixelColor(m, image.height() - 3), barColor);
}

TEST_F(SkinTest, AGaugeWithoutTheSkipTagGetsTheProgressFrame)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *gauge = new TEvGauge(&window);
    auto *tagged = new TEvGauge(&window);
    setTag(tagged, kSkipTag);
    // Both gauges have the same size, so the only difference between them is the tag.
    for (TEvGauge *g : {gauge, tagged})
        g->setFixedSize(200, 18);
    layout->addWidget(gauge);
    layout->addWidget(tagged);
    TEvXPStyle *skin = skinOn(window);
    window.show();
    QApplication::processEvents();

    EXPECT_TRUE(skin->isHooked(gauge));
    EXPECT_FALSE(skin->isHooked(tagged));
    const QColor border = SkinColors::shared().clProgressBorder;
    // The top row at mid-width carries the progress border only on the untagged gauge.
    EXPECT_EQ(shotOf(*gauge).pixelColor(gauge->width() / 2, 0), border);
    EXPECT_NE(shotOf(*tagged).pixelColor(tagged->width() / 2, 0), border);
}

TEST_F(SkinTest, StatusBarOfAMaximisedWindowKeepsItsGripDots)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(new QWidget(&window), 1);
    auto *status = new QStatusBar(&window);
    status->addWidget(new QLabel(QStringLiteral("2019"), status));
    layout->addWidget(status);
    TEvXPStyle *skin = skinOn(window);
    window.showMaximized();
    QApplication::processEvents();
    ASSERT_TRUE(skin->isHooked(status));
    ASSERT_TRUE(window.isMaximized());

    const SkinColors &colors = SkinColors::shared();
    const QColor barColor = status->palette().color(QPalette::Window);
    // The dot shadow is the status border blended with the bar colour at weight 50.
    const QColor shadow = BlendColor(colors.clStatusBarBorder, barColor, 50);
    const auto dotsShown = [&] {
        const QImage image = shotOf(*status);
        const int w = image.width();
        const int h = image.height();
        // The bottom row's first dot, white with its shadow, and the shadow of the single top dot.
        return image.pixelColor(w - 4, h - 4) == shadow && image.pixelColor(w - 4, h - 12) == shadow
               && image.pixelColor(w - 2, h - 2) == WindowColor();
    };
    EXPECT_TRUE(dotsShown());

    // A window that cannot be resized has no grip.
    window.showNormal();
    window.setFixedSize(window.size());
    QApplication::processEvents();
    EXPECT_FALSE(dotsShown());
}

TEST_F(SkinTest, TheActiveFirstTabIsDrawnInsideTheBar)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *tabs = new QTabWidget(&window);
    tabs->addTab(new QWidget, QStringLiteral("Receita"));
    tabs->addTab(new QWidget, QStringLiteral("Despesa"));
    layout->addWidget(tabs);
    TEvXPStyle *skin = skinOn(window);
    window.show();
    QApplication::processEvents();
    ASSERT_TRUE(skin->isHooked(tabs->tabBar()));
    // Guards the case under test: the first tab starts at x 0, the bar's left edge.
    ASSERT_EQ(tabs->tabBar()->tabRect(0).left(), 0);

    // Widened by two pixels on each side, it would start left of the bar; its
    // outline and rounded corner show at the bar's edge instead.
    const QImage image = shotOf(*tabs->tabBar());
    const QRect first = tabs->tabBar()->tabRect(0);
    EXPECT_EQ(image.pixelColor(0, first.center().y()), SkinColors::shared().clPageControlTabBorder);
}

TEST_F(SkinTest, CheckBoxesOfAListAreTheCheckBoxPaintersSquares)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *list = new QListWidget(&window);
    auto *item = new QListWidgetItem(QStringLiteral("100 - RECURSOS PRÓPRIOS"), list);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
    item->setCheckState(Qt::Unchecked);
    layout->addWidget(list);
    TEvXPStyle *skin = skinOn(window);
    window.show();
    QApplication::processEvents();
    ASSERT_TRUE(skin->isHooked(list));

    // A 13-pixel square in the check-box border colour, light inside, on the item's row.
    const QRect row = list->visualItemRect(item);
    const QImage image = shotOf(*list->viewport());
    const QColor border = SkinColors::shared().clCheckBorder;
    int top = -1;
    int left = -1;
    // Scans the row top to bottom and its first 30 columns left to right; the first border pixel
    // found is the square's top-left corner.
    for (int y = row.top(); y <= row.bottom() && top < 0; ++y)
        for (int x = row.left(); x < row.left() + 30 && top < 0; ++x)
            if (image.pixelColor(x, y) == border) {
                top = y;
                left = x;
            }
    ASSERT_GE(top, 0) << "no check-box square on the row";
    // The range ends before left + 13, so 13 marks mean a 13-pixel top edge; the next check does
    // the same for the bottom edge at top + 12.
    EXPECT_EQ(rowPattern(image, top, left, left + 13, border), QStringLiteral("#############"));
    EXPECT_EQ(rowPattern(image, top + 12, left, left + 13, border), QStringLiteral("#############"));
    // Pixel (6, 6) from the corner is the middle of the 13-pixel square.
    EXPECT_EQ(image.pixelColor(left + 6, top + 6), SkinColors::shared().clBtnFaceLight);
}

TEST_F(SkinTest, AComboListDropsBelowTheCombo)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *combo = new QComboBox(&window);
    combo->addItems({QStringLiteral("1º Bimestre"), QStringLiteral("2º Bimestre"), QStringLiteral("3º Bimestre")});
    // Picks the last item, so a list laid over the combo around its current item would start above
    // the combo; the check below rules that out.
    combo->setCurrentIndex(2);
    layout->addWidget(combo);
    layout->addStretch(1);
    window.resize(300, 200);
    TEvXPStyle *skin = skinOn(window);
    window.show();
    QApplication::processEvents();
    ASSERT_TRUE(skin->isHooked(combo));

    combo->showPopup();
    QApplication::processEvents();
    // The list view's top-level window is the popup container, whose geometry is in global
    // coordinates.
    const QWidget *list = combo->view()->window();
    ASSERT_TRUE(list->isVisible());
    // The popup's top may not be above the combo's bottom edge mapped to global coordinates.
    EXPECT_GE(list->geometry().top(), combo->mapToGlobal(combo->rect().bottomLeft()).y());
    combo->hidePopup();
}

TEST(PaintGuard, WhatTheDrawingThrowsStaysThere)
{
    // An exception from the callable does not escape paintGuarded, which then returns false;
    // otherwise it returns the callable's result.
    EXPECT_FALSE(paintGuarded([]() -> bool { throw std::runtime_error("falhou"); }));
    EXPECT_TRUE(paintGuarded([] { return true; }));
}
