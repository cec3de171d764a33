#pragma once

#include <QSet>
#include <gtest/gtest.h>

class MessageService;
class QObject;
class QWidget;
class RecentFolders;

// Keeps one test from changing the process for the next one in the same test
// program, as when a developer runs a program whole or shuffled. After each
// test it puts back what can be put back: the event loops a request to end
// left ended (resetShutdown), the events still posted, the boxes recorded, the
// handler of uncaught exceptions. It fails the test for what a test must not
// leave: a modal answer whose dialog never opened, a window of its own still
// there, another message service or folder memory installed.
class LeftoverGuard : public ::testing::EmptyTestEventListener
{
public:
    // Lives as long as the running test: what a test sets up to act later (a
    // modal answer, a timer's call) hangs from it, or takes it as its
    // context, so that it ends with the test.
    static QObject &testLifetime();

    void OnTestStart(const ::testing::TestInfo &test) override;
    void OnTestEnd(const ::testing::TestInfo &test) override;

private:
    static void endTestLifetime();
    void closeWindowsLeftOpen();
    void restoreInstalled();

    MessageService *m_messages = nullptr;
    RecentFolders *m_folders = nullptr;
    bool m_exceptionHandler = false;
    QSet<QWidget *> m_windows; // the windows there before the test
};
