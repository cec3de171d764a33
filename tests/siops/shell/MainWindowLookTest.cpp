/*
 * Checks how the SIOPS main window is skinned once it is shown over a 2019 base. The skin and the
 * focus highlighter are active and skip widgets tagged 99. The menu bar and its menus use the menu
 * controller's style and are not hooked by the skin. The tagged buttons and the side panel keep
 * their own look, while the status bar and a screen opened later through ABRE are hooked.
 */
#include <QApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "components/MenuController.h"
#include "components/SkinExemption.h"
#include "components/TEvFocusColor.h"
#include "components/TEvXPStyle.h"
#include "data/Tdm.h"
#include "db/Query.h"
#include "siops/shell/TfrmPrincipalSIOPS2019.h"
#include "support/TestInstallation.h"

namespace {

// Child screen holding one line edit, used to see whether a screen opened later is skinned.
class ScreenWithAnEdit : public QWidget
{
public:
    ScreenWithAnEdit()
    {
        auto *layout = new QVBoxLayout(this);
        edit = new QLineEdit(this);
        layout->addWidget(edit);
    }
    QLineEdit *edit;
};
// ABRE creates the screen into this pointer; it is null until then.
ScreenWithAnEdit *screen = nullptr;

} // namespace

TEST(MainWindowLook, SkinAndHighlighterWithTheMenuControllersMenu)
{
    TestInstallation install;
    install.writeLocalIni(QStringLiteral("2019"));
    const QString path = install.addYearDatabase(2019);
    {
        db::Connection c;
        c.setDatabase(path);
        db::Query q(c);
        q.setSql(QStringLiteral("INSERT INTO CADCLI (EST, MEXER, CLNT1) VALUES ('GO', 2019, 'Município')"));
        q.execute();
    }
    Tdm module;
    TfrmPrincipalSIOPS2019 window({QStringLiteral("siops")});
    window.show();
    QApplication::processEvents();

    TEvXPStyle *skin = window.EvXPStyle1;
    ASSERT_NE(skin, nullptr);
    EXPECT_TRUE(skin->Active());
    // The skin and the highlighter both leave out widgets tagged 99.
    EXPECT_EQ(skin->SkipTag(), 99);
    ASSERT_NE(window.EvFocusColor1, nullptr);
    EXPECT_EQ(window.EvFocusColor1->Color(), Colors::clMoneyGreen);
    EXPECT_FALSE(window.EvFocusColor1->ChangeFont());
    EXPECT_EQ(window.EvFocusColor1->SkipTag(), 99);

    // The menu has the menu controller's look, never the skin's.
    EXPECT_EQ(window.menuBar()->style(), window.RzMenu);
    EXPECT_FALSE(skin->isHooked(window.menuBar()));
    for (QMenu *menu : window.menuBar()->findChildren<QMenu *>()) {
        menu->ensurePolished();
        EXPECT_EQ(menu->style(), window.RzMenu);
        EXPECT_FALSE(skin->isHooked(menu));
    }
    // The tag-99 buttons and the side group bar keep their own look; the status bar is skinned.
    EXPECT_FALSE(skin->isHooked(window.SpeedButton1));
    EXPECT_FALSE(skin->isHooked(window.spGeraBim));
    EXPECT_TRUE(isExemptFromSkin(window.findChild<QWidget *>(QStringLiteral("SidePanel"))));
    EXPECT_TRUE(skin->isHooked(window.statusBar()));

    // A screen opened later is skinned as it shows.
    window.ABRE(screen);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(skin->isHooked(screen->edit));
}
