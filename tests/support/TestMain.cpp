#include <clocale>

#include <QApplication>
#include <gtest/gtest.h>

#include "support/RecordingMessageService.h"

// Every test program runs inside a QApplication (offscreen), with the message
// service answering instead of a person.
int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    ::testing::InitGoogleTest(&argc, argv);
    RecordingMessageService messages;
    MessageService::install(&messages);
    const int result = RUN_ALL_TESTS();
    MessageService::install(nullptr);
    return result;
}
