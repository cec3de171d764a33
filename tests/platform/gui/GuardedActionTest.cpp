/*
 * Checks that a failing action connected with connectGuarded, wrapped with guarded or run through
 * runGuarded never lets its exception out of the call. Instead, the error goes to the handler set
 * by MeruApplication::setExceptionHandler, and the same action works on its next run. The fixture
 * installs a handler that records each error's message in handled, and removes it after every
 * test. Target throws an AppError only on its first run, so one test can see both the failure and
 * the recovery. SilentAbort must stop an action without reaching the handler at all.
 */
#include <functional>
#include <optional>

#include <QCoreApplication>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <gtest/gtest.h>

#include "platform/AppError.h"
#include "platform/SilentAbort.h"
#include "platform/gui/GuardedAction.h"
#include "platform/gui/MeruApplication.h"

namespace {

// An action that fails the first time it runs and works from then on.
class Target : public QObject
{
public:
    // Counted before the throw, so the failing first run counts too: one click gives 1.
    int runs = 0;
    std::optional<bool> checked; // the signal's argument, when the action takes it

    void act() { step(); }
    void actOn(bool value)
    {
        step();
        // Set only after step(), so the throwing first click leaves it empty and only the second
        // click fills it.
        checked = value;
    }

private:
    void step()
    {
        // Post-increment compares the old value, so only the call that finds 0 throws.
        if (runs++ == 0)
            throw AppError(QStringLiteral("falhou"));
    }
};

struct ConnectCase
{
    const char *name;
    // Wires the button's clicked signal to the target in one of the four slot forms connectGuarded
    // accepts.
    std::function<void(QPushButton &, Target &)> connect;
    bool takesArgument;
};

// Lets gtest print a failing case by its name instead of by the struct's bytes.
void PrintTo(const ConnectCase &c, std::ostream *os)
{
    *os << c.name;
}

class GuardedActionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MeruApplication::setExceptionHandler(
            [this](const std::exception &error) { handled << QString::fromUtf8(error.what()); });
    }
    // The handler captures this fixture, so it is cleared before the fixture goes away.
    void TearDown() override { MeruApplication::setExceptionHandler({}); }

    QStringList handled;
};

class ConnectGuardedTest : public GuardedActionTest, public ::testing::WithParamInterface<ConnectCase>
{
};

const ConnectCase kConnectCases[] = {
    {"LambdaTakingNothing",
     [](QPushButton &b, Target &t) { connectGuarded(&b, &QPushButton::clicked, &t, [&t] { t.act(); }); }, false},
    {"LambdaTakingTheArgument",
     [](QPushButton &b, Target &t) { connectGuarded(&b, &QPushButton::clicked, &t, [&t](bool c) { t.actOn(c); }); },
     true},
    {"MemberTakingNothing",
     [](QPushButton &b, Target &t) { connectGuarded(&b, &QPushButton::clicked, &t, &Target::act); }, false},
    {"MemberTakingTheArgument",
     [](QPushButton &b, Target &t) { connectGuarded(&b, &QPushButton::clicked, &t, &Target::actOn); }, true},
};

INSTANTIATE_TEST_SUITE_P(Slots, ConnectGuardedTest, ::testing::ValuesIn(kConnectCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_P(ConnectGuardedTest, ErrorGoesToTheHandlerAndTheNextClickWorks)
{
    QPushButton button;
    // Checkable, so clicked carries the toggled state: true on the first click, false on the
    // second.
    button.setCheckable(true);
    Target target;
    GetParam().connect(button, target);

    EXPECT_NO_THROW(button.click());
    EXPECT_EQ(handled, QStringList{QStringLiteral("falhou")});
    EXPECT_EQ(target.runs, 1);

    EXPECT_NO_THROW(button.click());
    EXPECT_EQ(handled.size(), 1);
    EXPECT_EQ(target.runs, 2);
    if (GetParam().takesArgument) {
        // The first click toggled the button on but threw before storing the value; the second
        // click toggles it off and stores false.
        EXPECT_EQ(target.checked, std::optional<bool>(false)) << "checked by the first click, unchecked by this one";
    }
}

TEST_F(GuardedActionTest, SilentAbortEndsTheActionWithoutAWord)
{
    QPushButton button;
    bool after = false;
    connectGuarded(&button, &QPushButton::clicked, &button, [&after] {
        throw SilentAbort();
        // Never reached when the throw ends the lambda; it only shows whether it did.
        after = true;
    });
    EXPECT_NO_THROW(button.click());
    EXPECT_FALSE(after);
    EXPECT_TRUE(handled.isEmpty());
}

TEST_F(GuardedActionTest, ConnectionEndsWithItsReceiver)
{
    QPushButton button;
    auto *target = new Target;
    connectGuarded(&button, &QPushButton::clicked, target, &Target::act);
    // Deleting the receiver must drop the connection, so the click runs nothing and nothing
    // reaches the handler.
    delete target;
    EXPECT_NO_THROW(button.click());
    EXPECT_TRUE(handled.isEmpty());
}

TEST_F(GuardedActionTest, TimerActionErrorGoesToTheHandler)
{
    Target target;
    // guarded catches the error inside the timer's call; processEvents then fires the zero-delay
    // timer once.
    QTimer::singleShot(0, &target, guarded([&target] { target.act(); }));
    EXPECT_NO_THROW(QCoreApplication::processEvents());
    EXPECT_EQ(handled, QStringList{QStringLiteral("falhou")});
    EXPECT_EQ(target.runs, 1);
}

TEST_F(GuardedActionTest, RunGuardedTellsWhetherTheActionRanToItsEnd)
{
    Target target;
    // The first run throws, so runGuarded reports false and the handler gets one message; the
    // second run finishes and reports true.
    EXPECT_FALSE(runGuarded([&target] { target.act(); }));
    EXPECT_TRUE(runGuarded([&target] { target.act(); }));
    EXPECT_EQ(handled, QStringList{QStringLiteral("falhou")});
}

}
