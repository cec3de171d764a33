/*
 * A combo box filled with the six bimester items, with nothing chosen at first, whose choice is
 * read back as a Bimester.
 */
#include "siops/common/BimesterChoice.h"

BimesterChoice::BimesterChoice(QWidget *parent)
    : QComboBox(parent)
{
    addItems(Bimester::items());
    // No item is chosen until the user picks one.
    setCurrentIndex(-1);
}

std::optional<Bimester> BimesterChoice::bimester() const
{
    // The chosen item's text is turned back into a Bimester by fromText().
    return currentIndex() < 0 ? std::nullopt : Bimester::fromText(currentText());
}
