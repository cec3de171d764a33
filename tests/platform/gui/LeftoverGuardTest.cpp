#include <memory>

#include <QDialog>
#include <QTimer>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "platform/ApplicationControl.h"
#include "support/CaseName.h"
#include "support/LeftoverGuard.h"
#include "support/ModalAnswer.h"

// What one test leaves behind must not reach the next one in the same
// program: each case runs as a test that leaves something, ended by a guard
// as the test program ends its tests, and then a dialog opens, as in the next
// test, and must run as if the first test had never been.
namespace {

// A test that only leaves something behind, from its start to its end as the test program sees them.
void runAsATest(void (*leave)())
{
    LeftoverGuard guard;
    const ::testing::TestInfo &test = *::testing::UnitTest::GetInstance()->current_test_info();
    guard.OnTestStart(test);
    leave();
    guard.OnTestEnd(test);
}

// The next test's dialog, accepted from its own timer; what exec() returned.
int nextTestsDialog()
{
    QDialog dialog;
    QTimer::singleShot(50, &dialog, &QDialog::accept);
    return dialog.exec();
}

struct RequestToEnd
{
    const char *name;
    void (*leave)();
};

const RequestToEnd kRequestsToEnd[] = {
    {"termination still posted", [] { ApplicationControl::terminate(); }},
    {"shutdown that ended every loop", [] { ApplicationControl::shutDown(143); }},
    {"termination whose flag alone was reset",
     [] {
         ApplicationControl::terminate();
         ApplicationControl::reset();
     }},
};

class RequestToEndLeftBehindTest : public ::testing::TestWithParam<RequestToEnd>
{
};

TEST_P(RequestToEndLeftBehindTest, EndsNoLoopOfTheNextTest)
{
    runAsATest(GetParam().leave);
    EXPECT_FALSE(ApplicationControl::terminationRequested());
    EXPECT_FALSE(ApplicationControl::shuttingDown());
    EXPECT_EQ(nextTestsDialog(), QDialog::Accepted);
}

INSTANTIATE_TEST_SUITE_P(, RequestToEndLeftBehindTest, ::testing::ValuesIn(kRequestsToEnd), NameOfCase());

bool staleAnswerRan = false;

void answerADialogThatNeverOpens()
{
    answerModal<QDialog>([](QDialog &dialog) {
        staleAnswerRan = true;
        dialog.reject();
    });
}

TEST(LeftoverGuard, AnAnswerWhoseDialogNeverOpenedFailsItsTestAndAnswersNoLaterDialog)
{
    staleAnswerRan = false;
    EXPECT_NONFATAL_FAILURE(runAsATest(answerADialogThatNeverOpens),
                            "answerModal<QDialog>: the dialog never opened during the test");
    EXPECT_EQ(nextTestsDialog(), QDialog::Accepted);
    EXPECT_FALSE(staleAnswerRan);
}

std::unique_ptr<QDialog> leftOpen;

void leaveADialogOpen()
{
    leftOpen = std::make_unique<QDialog>();
    leftOpen->setWindowTitle(QStringLiteral("Esquecida"));
    leftOpen->open();
}

TEST(LeftoverGuard, AWindowTheTestLeftOpenFailsItAndIsClosed)
{
    EXPECT_NONFATAL_FAILURE(runAsATest(leaveADialogOpen), "the test left a window behind: QDialog \"Esquecida\", open");
    EXPECT_FALSE(leftOpen->isVisible());
    leftOpen.reset();
    EXPECT_EQ(nextTestsDialog(), QDialog::Accepted);
}

} // namespace
