/*
 * Runs timers through a TestWorld that moves time on by seconds or single frames, while a Counter
 * records what their callbacks receive. Timers are found by a text flag in state shared by the
 * whole process, so the fixture empties that state after a test. Durations are kept a little off
 * the expected moment, since time passes in frames and an exact hit would hang on rounding.
 */
#include "core/timing/timer.h"

#include "platform/scene/time.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

namespace pellomar {
namespace {

// during runs inside end(), which lets a test act on the timers from within a completion callback.
struct Counter : Trackable {
    int ends = 0;
    std::vector<float> progress;
    std::function<void()> during;
    void end() {
        ++ends;
        if (during) during();
    }
    void update(float p) { progress.push_back(p); }
};

class TimerTest : public ::testing::Test {
protected:
    // A timer left over would run on into the next test. The loop ends only when the count is
    // zero, so a looping timer under a flag that clearAll doesn't list would keep it going
    // forever.
    void TearDown() override {
        while (Timer::count()) Timer::UpdateAllTimer(), clearAll();
    }
    static void clearAll() {
        // Several timers may share a flag and DelTimer removes one per call, hence the inner loop.
        for (const char* f : {"F", "G", "L"})
            while (Timer::HasTimer(f)) Timer::DelTimer(std::string(f));
    }
    testing::TestWorld world;
    Counter counter;
};

TEST_F(TimerTest, OneShotEndsOnceAfterItsTime) {
    auto t = Timer::AddTimer(2, "F")->OnCompleted(bind(&counter, &Counter::end));
    world.seconds(1.9f);
    EXPECT_EQ(counter.ends, 0);
    EXPECT_TRUE(Timer::HasTimer("F"));
    world.seconds(0.2f);
    EXPECT_EQ(counter.ends, 1);
    EXPECT_FALSE(Timer::HasTimer("F"));
    EXPECT_TRUE(t->isFinished());
    world.seconds(3);
    EXPECT_EQ(counter.ends, 1);
}

TEST_F(TimerTest, CyclesByLoopAndLoopCount) {
    Timer::AddTimer(0.5f, "L", true)->OnCompleted(bind(&counter, &Counter::end));
    // 2.05 / 0.5 gives four whole cycles; the extra 0.05 s keeps the fourth clear of the frame
    // edge.
    world.seconds(2.05f);
    EXPECT_EQ(counter.ends, 4);
    Timer::DelTimer("L");
    world.seconds(1);
    EXPECT_EQ(counter.ends, 4);

    Counter three;
    Timer::AddTimer(0.5f, "G", false, true, 3)->OnCompleted(bind(&three, &Counter::end));
    // Three seconds have room for six cycles, so three ends show that the count stopped it.
    world.seconds(3);
    EXPECT_EQ(three.ends, 3);
    EXPECT_FALSE(Timer::HasTimer("G"));

    // A looping timer with a count stops at it too, rather than firing until someone deletes it.
    Counter five;
    Timer::AddTimer(0.5f, "G", true, true, 5)->OnCompleted(bind(&five, &Counter::end));
    world.seconds(6);
    EXPECT_EQ(five.ends, 5);
    EXPECT_FALSE(Timer::HasTimer("G"));
}

TEST_F(TimerTest, ScaledTimeStandsStillAtScaleZero) {
    Counter real;
    // The fourth argument false ties this timer to scaled time; "G" keeps the default and runs on
    // at scale zero.
    Timer::AddTimer(0.5f, "F", false, false)->OnCompleted(bind(&counter, &Counter::end));
    Timer::AddTimer(0.5f, "G")->OnCompleted(bind(&real, &Counter::end));
    Time::setScale(0);
    for (int i = 0; i < 60; ++i) world.frames();
    // The scale is global, so it is put back before the test ends.
    Time::setScale(1);
    EXPECT_EQ(counter.ends, 0);
    EXPECT_EQ(real.ends, 1);
}

TEST_F(TimerTest, PauseDelaysTheEnd) {
    auto t = Timer::AddTimer(1, "F")->OnCompleted(bind(&counter, &Counter::end));
    world.seconds(0.5f);
    Timer::PauseTimer("F");
    world.seconds(2);
    EXPECT_EQ(counter.ends, 0);
    Timer::ResumTimer("F");
    // The two paused seconds don't count: 0.5 + 0.4 = 0.9 is short of 1, and 0.2 more passes it.
    world.seconds(0.4f);
    EXPECT_EQ(counter.ends, 0);
    world.seconds(0.2f);
    EXPECT_EQ(counter.ends, 1);
}

TEST_F(TimerTest, SameFlagDeletesTheOlderAndActionsAreKeptOnce) {
    Counter second;
    Timer::AddTimer(1, "F")->OnCompleted(bind(&counter, &Counter::end));
    auto newer = Timer::AddTimer(1, "F")->OnCompleted(bind(&second, &Counter::end));
    newer->OnCompleted(bind(&counter, &Counter::end)); // refused: one completion action a timer
    // Both timers carry "F", and this call takes the older one, so only second is still due.
    Timer::DelTimer("F");
    world.seconds(1.1f);
    EXPECT_EQ(counter.ends, 0);
    EXPECT_EQ(second.ends, 1);
}

TEST_F(TimerTest, ZeroTimeAndSelfDeletionAndProgress) {
    Timer::AddTimer(0, "F")->OnCompleted(bind(&counter, &Counter::end));
    world.frames();
    EXPECT_EQ(counter.ends, 1);

    Counter self;
    // Deletes the timer while its own completion is running; the update must survive that.
    self.during = [] { Timer::DelTimer("G"); };
    Timer::AddTimer(0.2f, "G")->OnCompleted(bind(&self, &Counter::end))->OnUpdated(bind(&self, &Counter::update));
    world.seconds(1);
    EXPECT_EQ(self.ends, 1);
    ASSERT_FALSE(self.progress.empty());
    // Progress is a share of the duration, not seconds: a 0.2 s timer ends at 1.0.
    EXPECT_FLOAT_EQ(self.progress.back(), 1.0f);
    EXPECT_LT(self.progress.front(), 0.5f);
}

} // namespace
} // namespace pellomar
