/*
 * Checks that db::FbPtr gives each interface it holds back exactly once: release() on Counted and
 * dispose() on Disposable, whether its scope ends normally or through an exception. The counters
 * in Counted and Disposable record each give-back, and each test reads them only after the owning
 * FbPtr has gone. It also checks that ended(), reset() and moves leave one owner, so that count
 * never reaches two.
 */
#include <stdexcept>

#include <gtest/gtest.h>

#include "db/FbPtr.h"

namespace {

// Stand-ins for the two kinds of Firebird interface, counting how often each is given back.
struct Counted
{
    int releases = 0;
    int release() { return ++releases; }
};

struct Disposable
{
    int disposals = 0;
    void dispose() { ++disposals; }
};

// The FbPtr is taken by value, so it is destroyed while the exception unwinds this frame;
// thrown.releases being 1 shows release() ran on that path.
void throwWith(db::FbPtr<Counted> owned)
{
    (void)owned;
    throw std::runtime_error("call failed");
}

TEST(FbPtrTest, EachInterfaceIsGivenBackOnceOnEveryPathOutOfItsScope)
{
    Counted normal;
    {
        db::FbPtr<Counted> owned(&normal);
        EXPECT_EQ(owned.get(), &normal);
    }
    EXPECT_EQ(normal.releases, 1);

    Counted thrown;
    EXPECT_THROW(throwWith(db::FbPtr<Counted>(&thrown)), std::runtime_error);
    EXPECT_EQ(thrown.releases, 1);

    Disposable builder;
    {
        db::FbPtr<Disposable> owned(&builder);
    }
    EXPECT_EQ(builder.disposals, 1);
}

// A close, commit or detach that succeeds has ended the interface itself.
TEST(FbPtrTest, AnInterfaceThatEndedItselfIsNotGivenBackAgain)
{
    Counted closed;
    {
        db::FbPtr<Counted> owned(&closed);
        // After ended() the pointer tests false and its destructor calls nothing, so releases
        // stays at 0.
        owned.ended();
        EXPECT_FALSE(owned);
    }
    EXPECT_EQ(closed.releases, 0);
}

TEST(FbPtrTest, ReplacingOrMovingKeepsExactlyOneOwner)
{
    Counted first;
    Counted second;
    {
        db::FbPtr<Counted> owned(&first);
        // reset() releases the old interface at once, before the scope ends: first.releases is
        // already 1 here.
        owned.reset(&second);
        EXPECT_EQ(first.releases, 1);
        db::FbPtr<Counted> moved = std::move(owned);
        EXPECT_FALSE(owned);
        EXPECT_EQ(moved.get(), &second);
        db::FbPtr<Counted> assigned;
        // Ownership only passes from moved to assigned, so second is still unreleased here and is
        // released once, by assigned, at the closing brace.
        assigned = std::move(moved);
        EXPECT_EQ(second.releases, 0);
    }
    EXPECT_EQ(first.releases, 1);
    EXPECT_EQ(second.releases, 1);
}

} // namespace
