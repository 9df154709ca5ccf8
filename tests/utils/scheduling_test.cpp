/*
 * Checks delayed calls, repeating refreshes, a countdown, the game clock and a network time
 * request against a simulated world. A test registers callbacks, advances time with world.frames
 * or world.seconds, and then compares what was recorded in the tally, in local counters or in the
 * captured log. Times are mostly chosen just before and just after the moment a callback is due.
 * Stored preferences go to a temporary folder that is emptied around each test, while the refresh
 * machine is shared and has to be cleared with S_GameEndInit.
 */
#include "log_capture.h"
#include "platform/scene/time.h"
#include "support/test_world.h"
#include "utils/engine/clocks.h"
#include "utils/engine/delay.h"
#include "utils/io/c_path.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace pellomar {
namespace {

namespace fs = std::filesystem;

// Records callback names in the order they run. The bound lambda captures this, so a Tally has to
// stay where it is while its notes can still fire.
struct Tally : Trackable {
    std::vector<std::string> calls;
    Callback<void()> note(std::string what) {
        return bind(this, [this, what] { calls.push_back(what); });
    }
};

class SchedulingTest : public ::testing::Test {
protected:
    // The data path is set before S_Reset, so values loaded after the reset come from the emptied
    // folder and not from an earlier run.
    void SetUp() override {
        folder = fs::temp_directory_path() / ("pellomar-sched-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        C_Path::setDataPath(folder.string());
        CPlayerPrefs::S_Reset();
    }
    void TearDown() override {
        CPlayerPrefs::S_Reset();
        fs::remove_all(folder);
    }
    fs::path folder;
    testing::TestWorld world;
    testing::CapturedLog log;
    Tally tally;
};

TEST_F(SchedulingTest, WaitsRunTheirEndActionLater) {
    // Creating a wait runs nothing, even with 0 or a negative time, which leaves room to assign
    // onDelayEnd afterwards. All three end on the next frame in creation order, and the finished
    // wait's action is emptied.
    auto zero = CDelay::Wait(0);
    zero->onDelayEnd = tally.note("zero");
    auto negative = CDelay::Wait(-1);
    negative->onDelayEnd = tally.note("negative");
    auto frame = CDelay::WaitFrame(0);
    frame->onDelayEnd = tally.note("frame");
    EXPECT_TRUE(tally.calls.empty());
    world.frames(1);
    EXPECT_EQ(tally.calls, (std::vector<std::string>{"zero", "negative", "frame"}));
    EXPECT_FALSE(zero->onDelayEnd);

    auto stopped = CDelay::Wait(0.1f);
    stopped->onDelayEnd = tally.note("stopped");
    // A stopped wait neither calls its action nor logs the empty-event message, though twice its
    // time passes.
    stopped->isStop = true;
    world.seconds(0.2f);
    EXPECT_EQ(tally.calls.size(), 3u);
    EXPECT_EQ(log.count("事件==nill"), 0);

    auto early = CDelay::Wait(0.1f);
    early->onDelayEnd = tally.note("early");
    // EndDelay runs the action before it returns. Once the 0.1 s have also passed, one empty-event
    // message has been logged and "early" has not been needed again.
    early->EndDelay();
    EXPECT_EQ(tally.calls.back(), "early");
    world.seconds(0.2f);
    EXPECT_EQ(log.count("事件==nill------------------"), 1);
}

TEST_F(SchedulingTest, ConditionsHoldAndFailuresAreReportedOnce) {
    bool hold = true;
    struct Gate : Trackable {
        bool* hold;
    } gate;
    gate.hold = &hold;
    auto held = CDelay::Wait(0);
    // The condition returns true to keep waiting. A wait of 0 would otherwise end on the first of
    // the three frames; it ends only after hold turns false.
    held->SetWait(bind(&gate, [&gate] { return *gate.hold; }));
    held->onDelayEnd = tally.note("held");
    held->isStop = false;
    world.frames(3);
    EXPECT_TRUE(tally.calls.empty());
    hold = false;
    world.frames(2);
    EXPECT_EQ(tally.calls, std::vector<std::string>{"held"});

    auto failing = CDelay::Wait(0);
    // A throwing action is logged once over two frames and stays assigned, unlike a successful
    // one, which is emptied after it runs.
    failing->onDelayEnd = bind(&tally, []() { throw std::runtime_error("boom"); });
    world.frames(2);
    EXPECT_EQ(log.count("错误.___"), 1);
    EXPECT_TRUE(static_cast<bool>(failing->onDelayEnd));
}

TEST_F(SchedulingTest, LoopsAndGradualValues) {
    // Three rounds of 0.1 s and 0.2 s take about 0.9 s, so 1.2 s leaves room for frame rounding.
    // The end action follows the last "e".
    auto cycles = CDelay::Loop(3, 0.1f, 0.2f, tally.note("s"), tally.note("e"));
    cycles->onDelayEnd = tally.note("end");
    world.seconds(1.2f);
    EXPECT_EQ(tally.calls, (std::vector<std::string>{"s", "e", "s", "e", "s", "e", "end"}));

    tally.calls.clear();
    // With a count of 0 neither the loop callbacks nor the end action assigned on the next line
    // runs; one empty-event message is logged instead.
    auto none = CDelay::Loop(0, 0.1f, 0.1f, tally.note("s"), tally.note("e"));
    none->onDelayEnd = tally.note("never");
    world.seconds(0.5f);
    EXPECT_TRUE(tally.calls.empty());
    EXPECT_EQ(log.count("事件==nill"), 1);

    struct Values : Trackable {
        std::vector<float> seen;
    } values;
    // The first value arrives during the call itself, hence one entry before any time passes. The
    // last one must be exactly 10, with no rounding left over.
    CDelay::FloatGradual(0, 10, 1, bind(&values, [&values](float v) { values.seen.push_back(v); }));
    EXPECT_EQ(values.seen.size(), 1u);
    world.seconds(1.5f);
    ASSERT_GT(values.seen.size(), 10u);
    EXPECT_EQ(values.seen.back(), 10.0f);
    // The bound n + 1 < size leaves out the final step, which may be larger because it lands on
    // the target. The 1e-4 absorbs float error.
    for (size_t n = 1; n + 1 < values.seen.size(); ++n) EXPECT_LE(values.seen[n] - values.seen[n - 1], 0.5f + 1e-4f);
}

TEST_F(SchedulingTest, ObjectDelaysHideOrDestroy) {
    Node& hidden = world.scene().addRoot("Hidden");
    auto& hide = hidden.add<CObjDelay>();
    // The delay is set before S_OnEnable starts it. The checks at 1.9 s and 2.1 s straddle the 2 s
    // limit.
    hide.o_delay = 2;
    hide.S_OnEnable();
    world.seconds(1.9f);
    EXPECT_TRUE(hidden.activeSelf());
    world.seconds(0.2f);
    EXPECT_FALSE(hidden.activeSelf());
}

TEST_F(SchedulingTest, RefreshMachineTicksOnItsIntervals) {
    C_TimeRefreshMachine* machine = C_TimeRefreshMachine::GetInstance();
    int everySecond = 0, twice = 0;
    struct Counter : Trackable {
        explicit Counter(int* count) : count(count) {}
        int* count;
        void hit() { ++*count; }
    } a(&everySecond), b(&twice);
    machine->S_AddLoopEvent1(bind(&a, &Counter::hit));
    machine->S_AddLoopEvent04(1.0f, bind(&b, &Counter::hit));
    // The same object and method at the same interval count as a duplicate and throw, although
    // bind built a new callback for the call.
    EXPECT_THROW(machine->S_AddLoopEvent04(1.0f, bind(&b, &Counter::hit)), std::invalid_argument);
    // The extra 0.05 s takes the clock just past the third tick. The 1.0 s event may have fired
    // two or three times by then, so it is checked as a range.
    world.seconds(3.05f);
    EXPECT_EQ(everySecond, 3);
    EXPECT_GE(twice, 2);
    EXPECT_LE(twice, 3);
    // This drops the registered events: another 1.1 s adds no tick. It also matters because the
    // counters are locals while the machine outlives the test.
    machine->S_GameEndInit();
    world.seconds(1.1f);
    EXPECT_EQ(everySecond, 3);
}

TEST_F(SchedulingTest, CountDownTimerTicksEverySecond) {
    CTimer timer;
    std::vector<std::string> texts;
    bool ended = false;
    // An empty owner, needed because bind takes a Trackable beside the lambda.
    struct Sink : Trackable {
    } sink;
    timer.onUpdateStringEvent = bind(&sink, [&texts](std::string t) { texts.push_back(t); });
    timer.onEndEvent = bind(&sink, [&ended] { ended = true; });
    // Starting reports the first text at once, showing 3 inside a colour tag. The 4.5 s then run
    // well past the end of the countdown.
    timer.S_CurrentStartExecute(0, 3, true);
    EXPECT_EQ(texts.size(), 1u);
    world.seconds(4.5f);
    EXPECT_TRUE(ended);
    EXPECT_GE(texts.size(), 3u);
    EXPECT_NE(texts.front().find(">3</color>s"), std::string::npos);
}

TEST_F(SchedulingTest, GameClockCarriesTimeAway) {
    // Nothing is stored yet, so no time away is reported. Each later change to the stored values
    // is followed by another Reset before the instance is fetched again.
    CGameSystemTime::Reset();
    EXPECT_EQ(CGameSystemTime::GetInstance().OffLineTime(), 0);
    int64_t now = CGameSystemTime::uptimeSeconds(CGameSystemTime::tickCounterMs(), false);
    // Storing an uptime 100 s in the past gives about 100 s away, and the total becomes 500 + 100
    // plus the time since start. The tolerance of 2 covers the real clock moving on.
    CPlayerPrefs::SetDouble("GameSystemTime.lastBootUpTime", static_cast<double>(now - 100));
    CPlayerPrefs::SetDouble("GameSystemTime.LastGameTotalTime", 500);
    CGameSystemTime::Reset();
    CGameSystemTime& clock = CGameSystemTime::GetInstance();
    EXPECT_NEAR(clock.OffLineTime(), 100, 2);
    EXPECT_NEAR(clock.CurrentGameSystemTime(), 600 + Time::sinceStart(), 2);
    // A stored uptime above the present one cannot come from the same boot, so the whole present
    // uptime counts as time away.
    CPlayerPrefs::SetDouble("GameSystemTime.lastBootUpTime", static_cast<double>(now + 100000));
    CGameSystemTime::Reset();
    EXPECT_NEAR(CGameSystemTime::GetInstance().OffLineTime(), static_cast<float>(now), 2);
    EXPECT_EQ(CGameSystemTime::uptimeSeconds(5000, false), 5);
}

TEST_F(SchedulingTest, NetworkTimeCallsBackOnceAfterTwoSeconds) {
    Node& host = world.scene().addRoot("Host");
    auto& behaviour = host.add<Behaviour>();
    int calls = 0;
    struct Sink : Trackable {
    } sink;
    // Only a successful answer with a nonzero time is counted. The count is 0 at 1.9 s, 1 at 2.1
    // s, and still 1 three seconds later.
    CGetNetworkTime::S_GetNetWorkTime(behaviour, bind(&sink, [&calls](bool ok, uint32_t t) { calls += ok && t > 0; }));
    world.seconds(1.9f);
    EXPECT_EQ(calls, 0);
    world.seconds(0.2f);
    EXPECT_EQ(calls, 1);
    world.seconds(3);
    EXPECT_EQ(calls, 1);
}

} // namespace
} // namespace pellomar

namespace pellomar {
namespace {

TEST_F(SchedulingTest, AFailingRefreshCallbackStopsNothing) {
    C_TimeRefreshMachine* machine = C_TimeRefreshMachine::GetInstance();
    // Clears events that an earlier test may have left in the shared machine.
    machine->S_GameEndInit();
    int good = 0;
    struct Counter : Trackable {
        explicit Counter(int* count) : count(count) {}
        int* count;
        void hit() { ++*count; }
        void fail() { throw std::runtime_error("broken refresh"); }
    } counter(&good);
    // Three hits show that the throwing callback does not stop the other one. At least three log
    // messages show that it is itself called again and not removed.
    machine->S_AddLoopEvent1(bind(&counter, &Counter::fail));
    machine->S_AddLoopEvent1(bind(&counter, &Counter::hit));
    world.seconds(3.05f);
    EXPECT_EQ(good, 3);
    EXPECT_GE(log.count("刷新事件出错"), 3);
    machine->S_GameEndInit();
}

} // namespace
} // namespace pellomar
