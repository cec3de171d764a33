#include "components/TEvGauge.h"

#include <algorithm>
#include <cmath>

#include <QPaintEvent>
#include <QPainter>
#include <QStyleOption>

namespace {

constexpr int kMinBoxNumber = 2;
constexpr int kMaxBoxNumber = 100;
constexpr int kMinBoxSpace = 1;
constexpr int kMaxBoxSpace = 10;
constexpr int kMaxMargin = 9;

// Rounds to the nearest integer, halves to the even neighbour.
int roundEven(double value)
{
    return int(std::nearbyint(value));
}

// A one-pixel 3-D frame: top and left edges in the first colour, bottom and
// right in the second (the top-right corner belongs to the second colour, the
// bottom-left one to the first); the rectangle then shrinks by one pixel.
void frame3D(QPainter &painter, QRect &r, const QColor &topLeft, const QColor &bottomRight)
{
    if (r.width() <= 0 || r.height() <= 0)
        return;
    painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), topLeft);
    painter.fillRect(QRect(r.left(), r.top(), r.width() - 1, 1), topLeft);
    painter.fillRect(QRect(r.right(), r.top(), 1, r.height() - 1), bottomRight);
    painter.fillRect(QRect(r.left() + 1, r.bottom(), r.width() - 1, 1), bottomRight);
    r.adjust(1, 1, -1, -1);
}

} // namespace

TEvGauge::TEvGauge(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(200, 18);
    FitToContent();
}

void TEvGauge::setAutoSize(bool value)
{
    if (value == m_autoSize)
        return;
    m_autoSize = value;
    if (m_autoSize)
        FitToContent();
}

void TEvGauge::setBevelStyle(TEvGaugeBevel value)
{
    if (value == m_bevelStyle)
        return;
    m_bevelStyle = value;
    FitToContent();
    invalidate();
}

void TEvGauge::setBorderStyle(TBorderStyle value)
{
    if (value == m_borderStyle)
        return;
    m_borderStyle = value;
    FitToContent();
    invalidate();
}

void TEvGauge::setBoxColor(TColor value)
{
    if (value == m_boxColor)
        return;
    m_boxColor = value;
    invalidate();
}

void TEvGauge::setBoxNumber(int value)
{
    if (value < kMinBoxNumber || value > kMaxBoxNumber || value == m_boxNumber)
        return;
    m_boxNumber = value;
    if (m_autoSize) {
        FitToContent();
    } else {
        // Without auto-size the width stays, so the number is fitted to it:
        // as many boxes of the new width as the inner width holds, rounded up.
        const float x = float(double(width() - 2 * BorderSize()) / double(BoxWidth() + m_boxSpace));
        const float whole = std::trunc(x);
        const int fitted = int(whole) + (x - whole > 0 ? 1 : 0);
        // A gauge too narrow for its frame would give no box at all, and a
        // box count of zero cannot be drawn; keep the count drawable.
        m_boxNumber = std::clamp(fitted, kMinBoxNumber, kMaxBoxNumber);
    }
    invalidate();
}

void TEvGauge::setBoxSpace(int value)
{
    if (value < kMinBoxSpace || value > kMaxBoxSpace || value == m_boxSpace)
        return;
    m_boxSpace = value;
    FitToContent();
    invalidate();
}

void TEvGauge::setGaugeStyle(TEvGaugeStyle value)
{
    if (value == m_gaugeStyle)
        return;
    m_gaugeStyle = value;
    FitToContent();
    invalidate();
}

void TEvGauge::setImage(const QImage &value)
{
    m_image = value.copy();
    FitToContent();
    invalidate();
}

void TEvGauge::setMargin(int value)
{
    if (value < 0 || value > kMaxMargin || value == m_margin)
        return;
    m_margin = value;
    FitToContent();
    invalidate();
}

void TEvGauge::setMaxValue(int value)
{
    if (value == m_maxValue || value <= m_minValue)
        return;
    m_maxValue = value;
    invalidate();
}

void TEvGauge::setMinValue(int value)
{
    if (value == m_minValue || value >= m_maxValue)
        return;
    m_minValue = value;
    invalidate();
}

void TEvGauge::setProgress(int value)
{
    value = std::clamp(value, m_minValue, m_maxValue);
    if (value == m_progress)
        return;
    m_progress = value;
    // A step redraws the inner area now, without waiting for the event loop:
    // the runs that drive the gauge keep the GUI thread busy.
    repaint(innerRect());
}

void TEvGauge::setShowPercent(bool value)
{
    if (value == m_showPercent)
        return;
    m_showPercent = value;
    invalidate();
}

void TEvGauge::setColor(TColor value)
{
    if (value == m_color)
        return;
    m_color = value;
    invalidate();
}

void TEvGauge::setFontColor(TColor value)
{
    if (value == m_fontColor)
        return;
    m_fontColor = value;
    invalidate();
}

void TEvGauge::setAlign(TAlign value)
{
    m_align = value;
}

void TEvGauge::Add(int Value)
{
    const qint64 sum = qint64(m_progress) + Value;
    setProgress(int(std::clamp<qint64>(sum, m_minValue, m_maxValue)));
    processPendingPaint();
}

void TEvGauge::Initialize(int Min, int Max)
{
    setMinValue(Min);
    setMaxValue(Max);
    setProgress(0);
    processPendingPaint();
}

void TEvGauge::paintEvent(QPaintEvent *event)
{
    if (event->rect().contains(rect()))
        m_paintPending = false;
    QPainter painter(this);
    painter.fillRect(rect(), ColorFromBGR(m_color, palette()));
    PaintBorder(painter);
    PaintGauge();
    painter.drawImage(BorderSize(), BorderSize(), m_bmp);
    QStyleOption option;
    option.initFrom(this);
    style()->drawPrimitive(PE_GaugeFrame, &option, &painter, this);
}

void TEvGauge::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    FitToContent();
}

int TEvGauge::BorderSize() const
{
    int size = m_margin;
    if (m_borderStyle == TBorderStyle::bsSingle)
        ++size;
    if (m_bevelStyle != TEvGaugeBevel::bvNone)
        ++size;
    return size;
}

int TEvGauge::BoxWidth() const
{
    const int w = width() - 2 * BorderSize() - m_boxSpace * (m_boxNumber - 1);
    const int boxWidth = w / m_boxNumber + (w % m_boxNumber > 0 ? 1 : 0);
    // Boxes are at most 255 pixels wide; a gauge too narrow for its boxes
    // draws them empty rather than with a negative width.
    return std::clamp(boxWidth, 0, 255);
}

float TEvGauge::ProgressFraction() const
{
    return float(double(m_progress - m_minValue) / double(m_maxValue - m_minValue));
}

QRect TEvGauge::innerRect() const
{
    const int border = BorderSize();
    return rect().adjusted(border, border, -border, -border);
}

void TEvGauge::invalidate()
{
    m_paintPending = true;
    update();
}

void TEvGauge::processPendingPaint()
{
    if (m_paintPending)
        repaint();
}

void TEvGauge::FitToContent()
{
    if (!m_autoSize)
        return;
    const int border = BorderSize();
    switch (m_gaugeStyle) {
    case TEvGaugeStyle::gsBoxes:
        if (m_align == TAlign::alNone || m_align == TAlign::alLeft || m_align == TAlign::alRight)
            resize(BoxWidth() * m_boxNumber + 2 * border + m_boxSpace * (m_boxNumber - 1), height());
        break;
    case TEvGaugeStyle::gsImage:
        if (!m_image.isNull())
            resize(m_image.width() + 2 * border, m_image.height() + 2 * border);
        break;
    case TEvGaugeStyle::gsBar:
        break;
    }
}

void TEvGauge::PaintBorder(QPainter &painter) const
{
    QRect r = rect();
    const QPalette &pal = palette();
    if (m_borderStyle == TBorderStyle::bsSingle) {
        const QColor frame = ColorFromBGR(Colors::clWindowFrame, pal);
        frame3D(painter, r, frame, frame);
    }
    const QColor shadow = ColorFromBGR(Colors::clBtnShadow, pal);
    const QColor highlight = ColorFromBGR(Colors::clBtnHighlight, pal);
    switch (m_bevelStyle) {
    case TEvGaugeBevel::bvLowered:
        frame3D(painter, r, shadow, highlight);
        break;
    case TEvGaugeBevel::bvRaised:
        frame3D(painter, r, highlight, shadow);
        break;
    case TEvGaugeBevel::bvNone:
        break;
    }
}

void TEvGauge::PaintGauge()
{
    const QSize size = innerRect().size().expandedTo(QSize(0, 0));
    if (m_bmp.size() != size) {
        m_bmp = QImage(size, QImage::Format_RGB32);
        // Text keeps the size it has on the screen.
        m_bmp.setDotsPerMeterX(qRound(logicalDpiX() / 0.0254));
        m_bmp.setDotsPerMeterY(qRound(logicalDpiY() / 0.0254));
    }
    if (m_bmp.isNull())
        return;
    m_bmp.fill(ColorFromBGR(m_color, palette()));

    QPainter painter(&m_bmp);
    const float f = ProgressFraction();
    const QColor boxColor = ColorFromBGR(m_boxColor, palette());
    switch (m_gaugeStyle) {
    case TEvGaugeStyle::gsBoxes:
        paintBoxes(painter, f);
        break;
    case TEvGaugeStyle::gsBar: {
        const int barWidth = roundEven(double(m_bmp.width()) * f);
        if (barWidth > 0)
            painter.fillRect(QRect(0, 0, barWidth, m_bmp.height()), boxColor);
        break;
    }
    case TEvGaugeStyle::gsImage: {
        const int sourceWidth = roundEven(double(m_image.width()) * f);
        const int targetWidth = roundEven(double(m_bmp.width()) * f);
        if (!m_image.isNull() && sourceWidth > 0 && targetWidth > 0)
            painter.drawImage(QRect(0, 0, targetWidth, m_bmp.height()), m_image,
                              QRect(0, 0, sourceWidth, m_image.height()));
        break;
    }
    }
    if (m_showPercent)
        paintPercent(painter, f);
}

void TEvGauge::paintBoxes(QPainter &painter, float fraction) const
{
    const QColor boxColor = ColorFromBGR(m_boxColor, palette());
    const int boxWidth = BoxWidth();
    const int count = roundEven(double(fraction) * m_boxNumber);
    // Boxes past the right edge would not show; a progress far beyond a
    // lowered maximum must not cost a loop over all of them.
    for (int i = 0, x = 0; i < count && x < m_bmp.width(); ++i, x += boxWidth + m_boxSpace)
        painter.fillRect(QRect(x, 0, boxWidth, m_bmp.height()), boxColor);
}

void TEvGauge::paintPercent(QPainter &painter, float fraction) const
{
    const QString text = QString::number(roundEven(double(fraction) * 100)) + QLatin1Char('%');
    painter.setFont(font());
    painter.setPen(ColorFromBGR(m_fontColor, palette()));
    const QFontMetrics metrics = painter.fontMetrics();
    const int x = (m_bmp.width() - metrics.horizontalAdvance(text)) / 2;
    const int y = (m_bmp.height() - metrics.height()) / 2;
    painter.drawText(QPoint(x, y + metrics.ascent()), text);
}
