/*
 * Snapshots, at each test's start, the installed message service, folder memory, exception handler
 * and top-level windows. At the end it drops the test lifetime object, failing for modal answers
 * still waiting, resets shutdown, closes new windows, puts back what was swapped and clears the
 * recorded boxes. testLifetime() lazily makes one QObject per test, and its destruction takes with
 * it everything hung from it.
 */
#include "support/LeftoverGuard.h"

#include <memory>

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include "platform/MessageService.h"
#include "platform/RecentFolders.h"
#include "platform/UncaughtExceptionHandler.h"
#include "support/RecordingMessageService.h"
#include "support/ShutdownReset.h"

namespace {
// Function-local holder, empty between tests until testLifetime() is called.
std::unique_ptr<QObject> &lifetime()
{
    static std::unique_ptr<QObject> object;
    return object;
}
}

// A test that never asks creates no object, and after a reset the next call makes a fresh one.
QObject &LeftoverGuard::testLifetime()
{
    if (!lifetime())
        lifetime() = std::make_unique<QObject>();
    return *lifetime();
}

void LeftoverGuard::OnTestStart(const ::testing::TestInfo &)
{
    m_messages = &MessageService::instance();
    m_folders = &RecentFolders::instance();
    m_exceptionHandler = UncaughtExceptionHandler::installed();
    m_windows.clear();
    for (QWidget *window : QApplication::topLevelWidgets())
        m_windows << window;
}

void LeftoverGuard::OnTestEnd(const ::testing::TestInfo &)
{
    endTestLifetime();
    // Runs what the test left posted, its deferred deletions included, and
    // undoes a request to end, whose loops would otherwise return at once.
    resetShutdown();
    closeWindowsLeftOpen();
    restoreInstalled();
    // current() assumes a RecordingMessageService is alive at this point.
    RecordingMessageService::current().clear();
}

void LeftoverGuard::endTestLifetime()
{
    if (!lifetime())
        return;
    // answerModal's timers stop themselves once they answer or give up, so a timer named like that
    // which is still active never saw its dialog.
    for (const QTimer *answer : lifetime()->findChildren<QTimer *>(Qt::FindDirectChildrenOnly))
        if (answer->isActive() && answer->objectName().startsWith(QLatin1String("answerModal")))
            ADD_FAILURE() << answer->objectName().toStdString() << ": the dialog never opened during the test";
    // Deleting the object deletes its child timers and cuts connections that used it as their
    // context.
    lifetime().reset();
}

void LeftoverGuard::closeWindowsLeftOpen()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        // Windows that existed before the test are left alone; only new ones fail and are closed.
        if (m_windows.contains(window))
            continue;
        ADD_FAILURE() << "the test left a window behind: " << window->metaObject()->className() << " \""
                      << window->windowTitle().toStdString() << "\"" << (window->isVisible() ? ", open" : "");
        window->close();
    }
}

void LeftoverGuard::restoreInstalled()
{
    if (&MessageService::instance() != m_messages) {
        ADD_FAILURE() << "the test left another message service installed";
        MessageService::install(m_messages);
    }
    if (&RecentFolders::instance() != m_folders) {
        ADD_FAILURE() << "the test left other remembered folders installed";
        RecentFolders::install(m_folders);
    }
    // The program installs its handler as it reads its settings (LocalizaIni), and keeps it.
    if (UncaughtExceptionHandler::installed() && !m_exceptionHandler)
        UncaughtExceptionHandler::install({});
}
