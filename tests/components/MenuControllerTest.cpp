/*
 * Checks that a MenuController attached to a menu bar becomes the style of the bar, its menus and
 * a menu added afterwards. It checks the colours they are painted in, and that deleting the
 * controller hands them back to the application's style. MenuWindow builds the window under test:
 * one menu whose first action can be selected, and whose last action stays unselected.
 */
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "ComponentTestSupport.h"
#include "components/MenuController.h"

namespace {

// The trailing $9F9F00 is this colour written as a stored value, with blue in the high byte.
const QColor kSelection(0x00, 0x9F, 0x9F); // $9F9F00
const QColor kTeal(0x00, 0x80, 0x80);

struct MenuWindow
{
    MenuWindow()
    {
        window.resize(400, 150);
        auto *layout = new QVBoxLayout(&window);
        bar = new QMenuBar(&window);
        layout->setMenuBar(bar);
        layout->addWidget(new QWidget(&window));
        menu = bar->addMenu(QStringLiteral("Relacionamento das Tabelas"));
        first = menu->addAction(QStringLiteral("Relacionamento da Receita Adm Direta"));
        menu->addSeparator();
        menu->addAction(QStringLiteral("Relacionamento da FONTE STN"));
    }
    QWidget window;
    QMenuBar *bar;
    QMenu *menu;
    QAction *first;
};

} // namespace

TEST(MenuController, DrawsTheBarAndEveryMenuInIt)
{
    MenuWindow w;
    auto *controller = new MenuController(&w.window);
    controller->attach(w.bar);
    // Added after attach, so the check covers menus that join the bar later.
    QMenu *later = w.bar->addMenu(QStringLiteral("Relatório"));
    later->addAction(QStringLiteral("Relatórios 2019"));
    w.window.show();
    QApplication::processEvents();
    // This menu is never shown, so polishing it is what applies the style before the check.
    later->ensurePolished();
    EXPECT_EQ(w.bar->style(), controller);
    EXPECT_EQ(w.menu->style(), controller);
    EXPECT_EQ(later->style(), controller);

    // A white bar, white right of its last item.
    const QImage bar = shotOf(*w.bar);
    // Three pixels from the right of a 400-wide bar lies past its last item.
    EXPECT_EQ(bar.pixelColor(bar.width() - 3, bar.height() / 2), QColor(Qt::white));

    // A white framed menu, its icon bar fading from teal to white, the selection in its colour inside a black frame.
    w.menu->popup(QPoint(0, 0));
    w.menu->setActiveAction(w.first);
    QApplication::processEvents();
    const QRect item = w.menu->actionGeometry(w.first);
    const QImage menu = shotOf(*w.menu);
    EXPECT_EQ(menu.pixelColor(item.right() - 3, item.center().y()), kSelection);
    EXPECT_EQ(menu.pixelColor(item.center().x(), item.top()), QColor(Qt::black));
    const QRect other = w.menu->actionGeometry(w.menu->actions().last());
    // Outside the selection, the row's left edge shows the first band of a 24-column gradient from
    // teal to white, which is (10, 132, 132).
    EXPECT_EQ(menu.pixelColor(other.left(), other.center().y()), firstBandOf(kTeal, Qt::white, 24));
    // Thirty pixels in, the icon bar has ended and the menu's own white shows.
    EXPECT_EQ(menu.pixelColor(other.left() + 30, other.center().y() - 3), QColor(Qt::white));
    // The frame colour comes from the overload without a palette argument.
    const QColor frame = ColorFromBGR(Colors::clBtnShadow);
    EXPECT_EQ(menu.pixelColor(0, item.center().y()), frame);
    EXPECT_EQ(menu.pixelColor(menu.width() / 2, menu.height() - 1), frame);
    EXPECT_EQ(menu.pixelColor(menu.width() - 1, other.center().y()), frame);
    w.menu->hide();

    // Deleting it gives the bar and the menus back to the application's style.
    delete controller;
    EXPECT_EQ(w.bar->style(), QApplication::style());
    EXPECT_EQ(w.menu->style(), QApplication::style());
    // A grab after deletion shows that the bar still paints with no controller behind it.
    shotOf(*w.bar);
}
