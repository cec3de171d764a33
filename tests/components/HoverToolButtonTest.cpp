/*
 * Checks that a HoverToolButton at rest lets the panel's teal show through, and that pressing it
 * lights it in its hover colour while its white label is still drawn.
 */
#include <QPainter>
#include <gtest/gtest.h>

#include "ComponentTestSupport.h"
#include "components/HoverToolButton.h"

TEST(HoverToolButton, PressedShowsTheHoverColourBehindTheLabel)
{
    QWidget panel;
    panel.setAutoFillBackground(true);
    QPalette palette = panel.palette();
    palette.setColor(QPalette::Window, QColor(0x00, 0x7F, 0x7F));
    palette.setColor(QPalette::ButtonText, Qt::white);
    panel.setPalette(palette);
    auto *button = new HoverToolButton(&panel);
    button->setText(QStringLiteral("Sair"));
    button->setHoverColor(QColor(0x00, 0x9F, 0x9F));
    button->setGeometry(0, 0, 80, 40);
    panel.resize(80, 40);

    // A pixel near the button's corner samples its background rather than its label.
    auto corner = [&] { return shotOf(panel).pixelColor(2, 2); };
    // Any pixel with lightness above 200 counts as label, since neither teal (about 63) nor the
    // hover colour (about 79) is that light.
    auto hasWhiteText = [&] {
        const QImage image = shotOf(panel);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y).lightness() > 200)
                    return true;
        return false;
    };
    EXPECT_EQ(corner(), QColor(0x00, 0x7F, 0x7F)) << "at rest the button shows what is behind it";
    EXPECT_TRUE(hasWhiteText());
    // Pressing without a mouse over it checks that the down state alone lights the button.
    button->setDown(true);
    EXPECT_TRUE(button->isLit());
    EXPECT_EQ(corner(), QColor(0x00, 0x9F, 0x9F));
    EXPECT_TRUE(hasWhiteText());
}
