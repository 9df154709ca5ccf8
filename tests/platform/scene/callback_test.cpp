/*
 * Raises events whose handlers are added twice, throw, remove themselves or outlive their
 * Trackable owner, and counts the calls that got through.
 */
#include "platform/base/event.h"
#include "platform/base/fault.h"
#include "platform/base/log.h"

#include <gtest/gtest.h>

using namespace pellomar;

namespace {
struct Owner : Trackable {
    int hits = 0;
    void hit(int n) { hits += n; }
};
} // namespace

TEST(Callback, BoundMethodComparesEqualAndIsSkippedOnceOwnerIsGone) {
    auto owner = std::make_unique<Owner>();
    Event<int> e;
    e.add(bind(owner.get(), &Owner::hit));
    e.add(bind(owner.get(), &Owner::hit)); // the same handler again: ignored
    e(2);
    EXPECT_EQ(owner->hits, 2);
    // A freshly bound callback matches the stored one, so a handler can be removed without keeping
    // the original.
    EXPECT_TRUE(e.remove(bind(owner.get(), &Owner::hit)));
    e(2);
    EXPECT_EQ(owner->hits, 2);

    Callback<void(int)> cb = bind(owner.get(), &Owner::hit);
    owner.reset();
    EXPECT_FALSE(cb);
    cb(5); // nothing happens
}

TEST(Callback, ThrowingHandlerIsReportedAndTheRestRun) {
    setLogEcho(false);
    resetCaughtFaults();
    Owner o;
    Event<> e;
    e.add(bind(&o, [] { throw ScriptError("bad"); }));
    e.add(bind(&o, [&o] { o.hits++; }));
    e();
    EXPECT_EQ(o.hits, 1);
    EXPECT_EQ(caughtFaults(), 1);
    resetCaughtFaults();
}

TEST(Callback, HandlerRemovingItselfWhileRaised) {
    Owner o;
    Event<> e;
    Callback<void()> self;
    int calls = 0;
    // The lambda captures self by reference because self gets its value only after bind returns; a
    // copy taken here would be empty.
    self = bind(&o, [&] {
        ++calls;
        e.remove(self);
    });
    e.add(self);
    e();
    e();
    EXPECT_EQ(calls, 1);
}
