#pragma once

#include "siops/common/BimesterChoice.h"

// The bimester choice of the generation screens: the six bimesters under the
// prompt " <Escolha o Mês>", none chosen at first, chosen with the mouse only
// (every key is dropped), bold Courier New.
class BimesterCombo : public BimesterChoice
{
    Q_OBJECT

public:
    explicit BimesterCombo(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
};
