#include "platform/gui/AnswerOnlyByButton.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMessageBox>

AnswerOnlyByButton::AnswerOnlyByButton(QMessageBox &box)
    : m_box(box)
{
    box.installEventFilter(this);
}

bool AnswerOnlyByButton::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != &m_box)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
        return static_cast<QKeyEvent *>(event)->matches(QKeySequence::Cancel);
    case QEvent::Close:
        // A button that was pressed closes the box; the close box alone does not.
        if (m_box.clickedButton())
            return false;
        event->ignore();
        return true;
    default:
        return false;
    }
}
