#pragma once

#include <QProxyStyle>

#include "components/ColorFromBGR.h"

class QMenuBar;

// The look of a window's own menu bar and its drop-down menus, as the main
// window shows them: white framed menus with an icon bar fading from teal to
// white along their left side, the selected item in the selection colour
// inside a black frame. It draws only the bar it is attached to and the menus in it:
//
//     auto *controller = new MenuController(mainWindow);
//     controller->attach(mainWindow->menuBar());
//
// Deleting it gives the bar and its menus back to the application's style.
class MenuController : public QProxyStyle
{
    Q_OBJECT

public:
    explicit MenuController(QObject *owner = nullptr);

    TColor SelectionColor = 0x9F9F00;
    TColor SelectionFrameColor = Colors::clBlack;
    TColor IconBarColorStart = Colors::clTeal;
    TColor IconBarColorStop = Colors::clWhite;
    TColor MenuColor = Colors::clWhite;

    // The bar and every menu in it, now and later.
    void attach(QMenuBar *bar);

    static constexpr int kIconBarWidth = 24;

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                           const QWidget *widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void take(QWidget *widget);
    void drawMenuItem(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    void drawBarItem(const QStyleOption *option, QPainter *painter) const;
};
