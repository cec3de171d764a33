#pragma once

#include <QImage>
#include <QStyle>
#include <QWidget>

#include "components/ColorFromBGR.h"

// Progress gauge: shows how far Progress has come between MinValue and
// MaxValue as a row of boxes, a solid bar or the left part of a picture,
// optionally with the percentage written across it.
//
// The inner area is drawn through an off-screen image kept for the gauge's
// whole life, and a Progress step redraws that area at once, so a long run
// in the GUI thread still shows each step:
//
//     gauge->setMaxValue(parts);
//     for (...) { work(); gauge->setProgress(gauge->Progress() + 1); }
//
// Refused property values are ignored silently and the old value stays.
class TEvGauge : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE setAutoSize)
    Q_PROPERTY(TEvGaugeBevel BevelStyle READ BevelStyle WRITE setBevelStyle)
    Q_PROPERTY(TBorderStyle BorderStyle READ BorderStyle WRITE setBorderStyle)
    Q_PROPERTY(TColor BoxColor READ BoxColor WRITE setBoxColor)
    Q_PROPERTY(int BoxNumber READ BoxNumber WRITE setBoxNumber)
    Q_PROPERTY(int BoxSpace READ BoxSpace WRITE setBoxSpace)
    Q_PROPERTY(TEvGaugeStyle GaugeStyle READ GaugeStyle WRITE setGaugeStyle)
    Q_PROPERTY(QImage Image READ Image WRITE setImage)
    Q_PROPERTY(int Margin READ Margin WRITE setMargin)
    Q_PROPERTY(int MaxValue READ MaxValue WRITE setMaxValue)
    Q_PROPERTY(int MinValue READ MinValue WRITE setMinValue)
    Q_PROPERTY(int Progress READ Progress WRITE setProgress)
    Q_PROPERTY(bool ShowPercent READ ShowPercent WRITE setShowPercent)
    Q_PROPERTY(TColor Color READ Color WRITE setColor)
    Q_PROPERTY(TColor FontColor READ FontColor WRITE setFontColor)
    Q_PROPERTY(TAlign Align READ Align WRITE setAlign)

public:
    enum class TEvGaugeBevel { bvLowered, bvNone, bvRaised };
    Q_ENUM(TEvGaugeBevel)
    enum class TEvGaugeStyle { gsBoxes, gsBar, gsImage };
    Q_ENUM(TEvGaugeStyle)
    enum class TBorderStyle { bsNone, bsSingle };
    Q_ENUM(TBorderStyle)
    // How the parent lays the gauge out; only alNone, alLeft and alRight
    // leave the gauge its own width, which AutoSize may then fit.
    enum class TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };
    Q_ENUM(TAlign)

    explicit TEvGauge(QWidget *parent = nullptr);

    bool AutoSize() const { return m_autoSize; }
    void setAutoSize(bool value);
    TEvGaugeBevel BevelStyle() const { return m_bevelStyle; }
    void setBevelStyle(TEvGaugeBevel value);
    TBorderStyle BorderStyle() const { return m_borderStyle; }
    void setBorderStyle(TBorderStyle value);
    TColor BoxColor() const { return m_boxColor; }
    void setBoxColor(TColor value);
    int BoxNumber() const { return m_boxNumber; }
    void setBoxNumber(int value);
    int BoxSpace() const { return m_boxSpace; }
    void setBoxSpace(int value);
    TEvGaugeStyle GaugeStyle() const { return m_gaugeStyle; }
    void setGaugeStyle(TEvGaugeStyle value);
    QImage Image() const { return m_image; }
    void setImage(const QImage &value);
    int Margin() const { return m_margin; }
    void setMargin(int value);
    int MaxValue() const { return m_maxValue; }
    void setMaxValue(int value);
    int MinValue() const { return m_minValue; }
    void setMinValue(int value);
    int Progress() const { return m_progress; }
    void setProgress(int value);
    bool ShowPercent() const { return m_showPercent; }
    void setShowPercent(bool value);
    TColor Color() const { return m_color; }
    void setColor(TColor value);
    TColor FontColor() const { return m_fontColor; }
    void setFontColor(TColor value);
    TAlign Align() const { return m_align; }
    void setAlign(TAlign value);

    // What the gauge asks its style to draw over its frame once it has painted
    // itself (the skin's progress frame); a style that knows no such element
    // draws nothing.
    static constexpr QStyle::PrimitiveElement PE_GaugeFrame = QStyle::PrimitiveElement(QStyle::PE_CustomBase + 1);

    // Progress += Value (clamped and drawn), then any pending repaint at once.
    void Add(int Value);
    // MinValue, MaxValue (each with its own refusal rule, in this order),
    // then Progress 0, then any pending repaint at once.
    void Initialize(int Min, int Max);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    int BorderSize() const;
    int BoxWidth() const;
    float ProgressFraction() const;
    QRect innerRect() const;

    void invalidate();
    void processPendingPaint();
    void FitToContent();
    void PaintBorder(QPainter &painter) const;
    void PaintGauge();
    void paintBoxes(QPainter &painter, float fraction) const;
    void paintPercent(QPainter &painter, float fraction) const;

    bool m_autoSize = true;
    TEvGaugeBevel m_bevelStyle = TEvGaugeBevel::bvLowered;
    TBorderStyle m_borderStyle = TBorderStyle::bsNone;
    TColor m_boxColor = 0x800000;
    int m_boxNumber = 20;
    int m_boxSpace = 1;
    TEvGaugeStyle m_gaugeStyle = TEvGaugeStyle::gsBoxes;
    QImage m_image;
    int m_margin = 1;
    int m_maxValue = 100;
    int m_minValue = 0;
    int m_progress = 20;
    bool m_showPercent = false;
    TColor m_color = Colors::clBtnFace;
    TColor m_fontColor = Colors::clWhite;
    TAlign m_align = TAlign::alNone;

    QImage m_bmp; // the off-screen drawing of the inner area
    bool m_paintPending = false;
};
