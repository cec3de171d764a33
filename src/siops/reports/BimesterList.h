#pragma once

#include "siops/common/BimesterChoice.h"

// The report dialog's bimester choice: a drop-down list of the six
// bimesters, none chosen at first, in the dialog's font. Text typing is
// blocked, in the list and in its pop-up; the keys of any drop-down list work
// (the arrows, Home, End, Alt+Down and F4, Enter and Esc in the pop-up).
class BimesterList : public BimesterChoice
{
    Q_OBJECT

public:
    explicit BimesterList(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};
