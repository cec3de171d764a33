#pragma once

#include <QObject>

class QMessageBox;

// Keeps a message box open on Esc and on its close box, so that only one of
// its buttons answers it: a Yes/No question has no Cancel, and Esc must not
// be taken for "No".
//
//     QMessageBox box(...);
//     AnswerOnlyByButton onlyButtons(box);
//     box.exec();
class AnswerOnlyByButton : public QObject
{
public:
    explicit AnswerOnlyByButton(QMessageBox &box);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QMessageBox &m_box;
};
