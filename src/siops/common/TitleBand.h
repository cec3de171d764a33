#pragma once

#include <QString>

#include "components/TEvGradient.h"

class QHBoxLayout;
class QLabel;

// The title band of the screens: a gradient panel in the band colours with a
// bold Tahoma caption in money green. Widgets added to it go to the right of
// the caption.
//
//     auto *pTitulo = new TitleBand(QStringLiteral("SIOPS - BIMESTRAL"), 16, this);
//     pTitulo->setFixedHeight(57);
//     pTitulo->caption()->setAlignment(Qt::AlignCenter);
class TitleBand : public TEvGradient
{
    Q_OBJECT

public:
    TitleBand(const QString &text, int captionPixels, QWidget *parent = nullptr);

    QLabel *caption() const { return m_caption; }
    void setCaptionColor(TColor color);
    void addWidget(QWidget *widget);
    // A bump border: a raised one-pixel frame around a lowered one, over the gradient.
    void setBumpBorder(bool on);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_caption;
    QHBoxLayout *m_row;
    bool m_bumpBorder = false;
};
