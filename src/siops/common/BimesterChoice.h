#pragma once

#include <optional>

#include <QComboBox>

#include "siops/common/Bimester.h"

// A list of the six bimesters, none chosen at first: the ground of the
// generation screens' combo and of the report dialog's list, which differ in
// look and in the keys they take.
class BimesterChoice : public QComboBox
{
    Q_OBJECT

public:
    explicit BimesterChoice(QWidget *parent = nullptr);

    // The chosen bimester; none until one is chosen.
    std::optional<Bimester> bimester() const;
};
