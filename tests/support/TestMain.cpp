#include <clocale>
#include <cstdio>

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "db/FirebirdRoot.h"
#include "platform/RecentFolders.h"
#include "platform/gui/StandInFonts.h"
#include "support/LeftoverGuard.h"
#include "support/RecordingMessageService.h"

// Every test program runs inside a QApplication (offscreen), with the message
// service answering instead of a person, its own remembered folders, and with the Firebird root the
// program uses, so that its engine shares database files with other processes
// the same way.
int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    // The faces the user sees, so that what a test measures is what the screens show.
    StandInFonts::install();
    std::setlocale(LC_NUMERIC, "C");
    try {
        db::FirebirdRoot::prepare(db::FirebirdRoot::userFolder());
    } catch (const std::exception &error) {
        std::fprintf(stderr, "cannot prepare the Firebird root: %s\n", error.what());
        return 1;
    }
    ::testing::InitGoogleTest(&argc, argv);
    RecordingMessageService messages;
    MessageService::install(&messages);
    // The folders the file dialogs remember stay with the test program, out of the user's own file.
    const QTemporaryDir remembered;
    RecentFolders folders(remembered.filePath(QStringLiteral("SIOPS_PASTAS.INI")));
    RecentFolders::install(&folders);
    // Whatever a test leaves behind is put back or fails it, so the tests pass run together and in any order.
    ::testing::UnitTest::GetInstance()->listeners().Append(new LeftoverGuard);
    const int result = RUN_ALL_TESTS();
    RecentFolders::install(nullptr);
    MessageService::install(nullptr);
    return result;
}
