#pragma once

#include <array>

#include <QColor>
#include <QWidget>

#include "components/ColorFromBGR.h"

// Container panel painted as a gradient between two colours, in one of four
// directions; other widgets may be placed on it (title bands with a caption).
//
// The colours come from a table of graded colours built from BeginColor and
// EndColor, kept until one of them changes. Line k of the L + 1 lines across
// the panel (L its height or width) takes entry round(253 / L * k + 1), so the
// start edge shows the entry one step past BeginColor and the far edge the
// one a step short of EndColor.
class TEvGradient : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(TColor BeginColor READ BeginColor WRITE setBeginColor)
    Q_PROPERTY(TColor EndColor READ EndColor WRITE setEndColor)
    Q_PROPERTY(TEvFillDirection Direction READ Direction WRITE setDirection)

public:
    enum class TEvFillDirection { fdTopToBottom, fdBottomToTop, fdLeftToRight, fdRightToLeft };
    Q_ENUM(TEvFillDirection)

    explicit TEvGradient(QWidget *parent = nullptr);

    TColor BeginColor() const { return m_beginColor; }
    void setBeginColor(TColor value);
    TColor EndColor() const { return m_endColor; }
    void setEndColor(TColor value);
    TEvFillDirection Direction() const { return m_direction; }
    void setDirection(TEvFillDirection value);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void CreateGradientPalette();
    void SplitColor(TColor color, int &red, int &green, int &blue) const;
    QColor lineColor(int k, int length) const;
    void PaintTopToBottom(QPainter &painter) const;
    void PaintBottomToTop(QPainter &painter) const;
    void PaintLeftToRight(QPainter &painter) const;
    void PaintRightToLeft(QPainter &painter) const;

    TColor m_beginColor = 0xFF0000;
    TColor m_endColor = 0;
    TEvFillDirection m_direction = TEvFillDirection::fdTopToBottom;
    static constexpr int kPaletteEntries = 256;
    std::array<QColor, kPaletteEntries> m_palette; // entry 0 BeginColor ... 255 EndColor
};
