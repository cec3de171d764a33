#include "siops/common/BimesterCombo.h"

#include <QKeyEvent>

#include "components/PixelFont.h"

BimesterCombo::BimesterCombo(QWidget *parent)
    : BimesterChoice(parent)
{
    setFont(PixelFont(QStringLiteral("Courier New"), 13, true));
    setPlaceholderText(QStringLiteral(" <Escolha o Mês>"));
    setMaxVisibleItems(12);
}

// Typing, arrows included, changes nothing; the key goes no further either.
void BimesterCombo::keyPressEvent(QKeyEvent *event)
{
    event->accept();
}

void BimesterCombo::keyReleaseEvent(QKeyEvent *event)
{
    event->accept();
}
