#pragma once

#include <optional>

#include <QComboBox>

#include "siops/common/Bimester.h"

// The report dialog's bimester choice: a drop-down list of the six bimesters,
// none chosen at first. Text typing is blocked, in the list and in its
// pop-up; the keys of any drop-down list work (the arrows, Home, End, Page
// Up and Down, Alt+Down, Alt+Up and F4, Enter and Esc in the pop-up).
class BimesterList : public QComboBox
{
    Q_OBJECT

public:
    explicit BimesterList(QWidget *parent = nullptr);

    // The chosen bimester; none until one is chosen.
    std::optional<Bimester> bimester() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};
