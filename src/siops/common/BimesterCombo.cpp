#include "siops/common/BimesterCombo.h"

#include <QKeyEvent>

#include "components/PixelFont.h"

BimesterCombo::BimesterCombo(QWidget *parent)
    : QComboBox(parent)
{
    setFont(PixelFont(QStringLiteral("Courier New"), 13, true));
    addItems(Bimester::items());
    setPlaceholderText(QStringLiteral(" <Escolha o Mês>"));
    setCurrentIndex(-1);
    setMaxVisibleItems(12);
}

std::optional<Bimester> BimesterCombo::bimester() const
{
    return currentIndex() < 0 ? std::nullopt : Bimester::fromText(currentText());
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
