#pragma once

#include <functional>

#include <QApplication>
#include <QDeadlineTimer>
#include <QTimer>
#include <gtest/gtest.h>

// Answers the modal dialog of type T once it is up, so that the code under
// test may open it with exec(); gives up (closing whatever is modal) after
// five seconds. Call it before the action that opens the dialog:
//
//     answerModal<TFLista>([](TFLista &picker) { picker.btnOK()->click(); });
//     QTest::keyClick(grid, Qt::Key_F2);
template <typename T>
void answerModal(std::function<void(T &)> answer)
{
    auto *timer = new QTimer;
    const QDeadlineTimer deadline(5000);
    QObject::connect(timer, &QTimer::timeout, [timer, deadline, answer] {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *dialog = qobject_cast<T *>(modal)) {
            timer->stop();
            timer->deleteLater();
            answer(*dialog);
        } else if (deadline.hasExpired()) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "the dialog did not open";
            if (modal)
                modal->close();
        }
    });
    timer->start(10);
}
