/*
 * A gradient band in the Appearance title colours, with a bold Tahoma caption laid out at the left
 * of a horizontal row with 10-pixel side margins. The caption takes all the stretch, so widgets
 * added later line up at the right edge. The optional bump border is painted over the gradient
 * after the base class has drawn it.
 */
#include "siops/common/TitleBand.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

#include "components/Appearance.h"
#include "components/PixelFont.h"
#include "components/SkinPrimitives.h"

TitleBand::TitleBand(const QString &text, int captionPixels, QWidget *parent)
    : TEvGradient(parent)
    , m_caption(new QLabel(text, this))
    , m_row(new QHBoxLayout(this))
{
    setBeginColor(Appearance::titleBandBegin);
    setEndColor(Appearance::titleBandEnd);
    m_caption->setFont(PixelFont(QStringLiteral("Tahoma"), captionPixels, true));
    m_caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setCaptionColor(Appearance::titleCaption);
    m_row->setContentsMargins(10, 0, 10, 0);
    // Stretch 1 for the caption alone pushes any widget added through addWidget to the right.
    m_row->addWidget(m_caption, 1);
}

void TitleBand::setCaptionColor(TColor color)
{
    QPalette palette = m_caption->palette();
    palette.setColor(QPalette::WindowText, ColorFromBGR(color));
    m_caption->setPalette(palette);
}

void TitleBand::addWidget(QWidget *widget)
{
    m_row->addWidget(widget);
}

void TitleBand::setBumpBorder(bool on)
{
    m_bumpBorder = on;
    // update() repaints the band, so the border appears or disappears at once.
    update();
}

void TitleBand::paintEvent(QPaintEvent *event)
{
    TEvGradient::paintEvent(event);
    if (!m_bumpBorder)
        return;
    QPainter painter(this);
    QRect frame = rect();
    const QColor light = ColorFromBGR(Colors::clBtnHighlight, palette());
    const QColor shadow = ColorFromBGR(Colors::clBtnShadow, palette());
    // The light-over-shadow frame comes first, then the shadow-over-light one, both on the same
    // frame variable.
    Frame3D(painter, frame, light, shadow);
    Frame3D(painter, frame, shadow, light);
}
