/*
 * Shows the help dialog modally over a 900x600 parent. It checks the dialog's title, its size,
 * that it is centred within 4 pixels, the frmHelp global and its title-bar buttons, and that its
 * 555x129 picture holds more than 200 strongly red pixels.
 */
#include <QLabel>
#include <QTimer>
#include <gtest/gtest.h>

#include "siops/common/TfrmHelp.h"

namespace {

// The collector's title bar, with the version marked in red.
TEST(TfrmHelp, ShowsTheMarkedTitleBarCentredOnItsWindow)
{
    QWidget main;
    main.setGeometry(100, 80, 900, 600);
    main.show();
    TfrmHelp help(&main);
    QRect shown;
    // exec() blocks, so a zero-delay timer runs inside the dialog's own event loop. It records the
    // geometry while the dialog is shown, then closes it.
    QTimer::singleShot(0, &help, [&] {
        shown = help.geometry();
        help.close();
    });
    help.exec();

    EXPECT_EQ(help.windowTitle(), QStringLiteral("Ajuda"));
    EXPECT_EQ(help.size(), QSize(570, 144));
    EXPECT_LE((shown.center() - main.geometry().center()).manhattanLength(), 4);
    EXPECT_EQ(frmHelp, &help);
    EXPECT_FALSE(help.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(help.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(help.windowFlags() & Qt::WindowCloseButtonHint);

    const QImage picture = help.Image1()->pixmap().toImage();
    ASSERT_EQ(picture.size(), QSize(555, 129));
    int red = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            // A pixel counts as red when red is above 200 and green and blue are both below 60.
            red += c.red() > 200 && c.green() < 60 && c.blue() < 60;
        }
    EXPECT_GT(red, 200);
}

} // namespace
