#pragma once

#include <QColor>
#include <QToolButton>

// A flat tool button that paints its own hover: no frame, the icon and the
// text in the palette's ButtonText colour, and the hover colour behind them
// while the mouse is over the button or it is held down. It draws itself
// whatever the style, so it suits buttons that carry the skip tag.
//
//     auto *button = new HoverToolButton(panel);
//     button->setHoverColor(ColorFromBGR(Appearance::sideButtonHover));
class HoverToolButton : public QToolButton
{
    Q_OBJECT

public:
    explicit HoverToolButton(QWidget *parent = nullptr);

    QColor hoverColor() const { return m_hoverColor; }
    void setHoverColor(const QColor &color);
    // The mouse is over the button or it is held down.
    bool isLit() const { return isDown() || underMouse(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QColor m_hoverColor;
};
