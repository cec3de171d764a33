#pragma once

#include <optional>

#include <QComboBox>

#include "siops/common/Bimester.h"

// The bimester choice of the generation screens: the six bimesters under the
// prompt " <Escolha o Mês>", none chosen at first, chosen with the mouse only
// (every key is dropped), bold Courier New.
class BimesterCombo : public QComboBox
{
    Q_OBJECT

public:
    explicit BimesterCombo(QWidget *parent = nullptr);

    // The chosen bimester; none while the prompt shows.
    std::optional<Bimester> bimester() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
};
