#pragma once

#include <functional>

#include <QApplication>
#include <QDeadlineTimer>
#include <QTimer>
#include <gtest/gtest.h>

#include "support/LeftoverGuard.h"

// Answers the modal dialog of type T once it is up, from a timer, so that the
// code under test may open it with exec(); gives up after five seconds,
// closing whatever is modal then, or when the test ends (LeftoverGuard), which
// then fails.
//
//     answerModal<TFrmFonteSTN>([](TFrmFonteSTN &search) { search.btnConfirm->click(); });
//     QTest::keyClick(grid, Qt::Key_F2);          // opens the dialog and waits for it
template <typename T>
void answerModal(std::function<void(T &)> answer)
{
    auto *timer = new QTimer(&LeftoverGuard::testLifetime());
    timer->setObjectName(QStringLiteral("answerModal<%1>").arg(QLatin1String(T::staticMetaObject.className())));
    const QDeadlineTimer deadline(5000);
    QObject::connect(timer, &QTimer::timeout, [timer, deadline, answer] {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *dialog = qobject_cast<T *>(modal)) {
            timer->deleteLater();
            timer->stop();
            answer(*dialog);
        } else if (deadline.hasExpired()) {
            timer->deleteLater();
            timer->stop();
            ADD_FAILURE() << "the dialog did not open";
            if (modal)
                modal->close();
        }
    });
    timer->start(10);
}
