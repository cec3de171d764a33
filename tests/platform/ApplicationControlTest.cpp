#include <thread>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

#include "platform/ApplicationControl.h"
#include "platform/MessageService.h"
#include "platform/ShutdownRequested.h"
#include "support/CaseName.h"
#include "support/RecordingMessageService.h"
#include "support/ShutdownReset.h"

namespace {

class ApplicationControlTest : public ::testing::Test
{
protected:
    void SetUp() override { RecordingMessageService::current().clear(); }

    void TearDown() override
    {
        resetShutdown();
        RecordingMessageService::current().clear();
    }
};

// On the way out nobody is asked anything, and no question may start work:
// the answer is the button that does least.
struct BoxCase
{
    const char *name;
    int buttons;
    MessageButton answer;
};

const BoxCase kApplicationControlBoxCases[] = {
    {"save before closing?", ButtonYes | ButtonNo | ButtonCancel, ButtonCancel},
    {"replace the file?", ButtonYes | ButtonNo, ButtonNo},
    {"retry?", ButtonAbort | ButtonRetry | ButtonIgnore, ButtonAbort},
    {"notice", ButtonOk, ButtonOk},
};

class ApplicationControlBoxTest : public ApplicationControlTest, public ::testing::WithParamInterface<BoxCase>
{
};

TEST_P(ApplicationControlBoxTest, BoxesAreAnsweredWithoutBeingShown)
{
    ApplicationControl::shutDown(143);
    const BoxCase &c = GetParam();
    RecordingMessageService::current().answer(ButtonYes);
    EXPECT_EQ(showMessage(QStringLiteral("Atenção"), QString::fromUtf8(c.name), MessageIcon::Question, c.buttons),
              c.answer);
    EXPECT_TRUE(RecordingMessageService::current().shown().empty());
}

INSTANTIATE_TEST_SUITE_P(, ApplicationControlBoxTest, ::testing::ValuesIn(kApplicationControlBoxCases), NameOfCase());

// A modal dialog's loop returns, so does one opened after, and a run stops
// at its next repaint; the main loop then returns the code asked for.
TEST_F(ApplicationControlTest, EveryLoopReturnsAndARunStopsAtItsNextRepaint)
{
    QEventLoop dialog;
    QTimer::singleShot(0, &dialog, [] { ApplicationControl::shutDown(143); });
    EXPECT_EQ(dialog.exec(), 143);

    QEventLoop later;
    bool waited = false;
    QTimer::singleShot(200, &later, [&] {
        waited = true;
        later.exit(0);
    });
    later.exec();
    EXPECT_FALSE(waited);

    EXPECT_TRUE(ApplicationControl::shuttingDown());
    EXPECT_EQ(ApplicationControl::shutdownExitCode(), 143);
    EXPECT_THROW(ApplicationControl::repaintDuringRun(), ShutdownRequested);
}

// Marked from another thread (a signal's watcher, while the GUI thread may be
// blocked): the application is ending at once for a run and for the boxes,
// and its loops return, with the first code given, once shutDown() comes.
TEST_F(ApplicationControlTest, MarkedFromAnotherThreadARunStopsAtOnceAndTheLoopsAtShutDown)
{
    std::thread([] { ApplicationControl::markShuttingDown(143); }).join();
    EXPECT_TRUE(ApplicationControl::shuttingDown());
    EXPECT_THROW(ApplicationControl::repaintDuringRun(), ShutdownRequested);
    EXPECT_EQ(showMessage(QStringLiteral("Atenção"), QStringLiteral("retry?"), MessageIcon::Question,
                          ButtonRetry | ButtonAbort),
              ButtonAbort);
    EXPECT_TRUE(RecordingMessageService::current().shown().empty());

    QEventLoop dialog;
    QTimer::singleShot(0, &dialog, [] { ApplicationControl::shutDown(130); });
    EXPECT_EQ(dialog.exec(), 143);
}

} // namespace
