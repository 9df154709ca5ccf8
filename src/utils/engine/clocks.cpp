/*
 * Keeps a game clock whose time is the stored total, plus the time away, plus the seconds of the
 * current run, and offers further timing helpers beside it. At start-up the clock compares the
 * present uptime with the last saved one to find the time away, and from then on a routine saves
 * uptime and total together. The timers read this clock, while the time publisher, the loop and
 * the refresh machine only depend on waits. A timer or loop retires its older routine by raising a
 * run number, which the routine compares with its own when it wakes.
 */
#include "utils/engine/clocks.h"

#include "platform/base/log.h"
#include "platform/scene/engine.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"
#include "utils/engine/delay.h"
#include "utils/engine/mono_monitor.h"
#include "utils/io/c_path.h"
#include "utils/log/log.h"
#include "utils/text/date_extend.h"
#include "utils/text/string_extend.h"

#include <cmath>
#include <ctime>

namespace pellomar {

// ---- game clock ----

namespace {
// Built on first use and shared by GetInstance and Reset, so that Reset empties the very slot
// GetInstance fills.
std::unique_ptr<CGameSystemTime>& clockInstance() {
    static std::unique_ptr<CGameSystemTime> instance;
    return instance;
}
const DateTime kWrapOrigin = makeDateTime(2019, 4, 1, 8, 0, 0);
} // namespace

int32_t CGameSystemTime::tickCounterMs() {
    timespec now{};
    // CLOCK_BOOTTIME goes on counting while the device sleeps, so sleep counts as time away. The
    // seconds are widened to 64 bits before multiplying, and only the last cast cuts the sum to 32
    // bits: 2147483648 ms comes out as -2147483648.
    clock_gettime(CLOCK_BOOTTIME, &now);
    int64_t ms = static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
    return static_cast<int32_t>(static_cast<uint32_t>(ms)); // wraps like the 32-bit counter it stands for
}

// Plain division serves while the counter is not below -1000, so 90500 gives 90. Below that the
// counter has wrapped, and the result is no longer uptime but wall-clock seconds since
// kWrapOrigin: one day past that date gives 86400. Callers must therefore treat the value as a
// number to compare, not as a true uptime.
int64_t CGameSystemTime::uptimeSeconds(int32_t tickCounterMs, bool log) {
    if (tickCounterMs >= -1000) return tickCounterMs / 1000;
    double seconds = static_cast<double>(wallClockNowMs() - kWrapOrigin.time_since_epoch().count()) / 1000.0;
    // When the wall-clock difference does not fit a signed 32-bit number, the tick seconds are
    // used with their sign turned: -2000000000 ms gives 2000000.
    if (seconds > 2147483647.0 || seconds < -2147483648.0) {
        Log::E(tag, "玩家系统时间被修改为了过去___" +
                        CExtend_DateTime::S_ToString(DateTime(std::chrono::milliseconds(wallClockNowMs()))));
        return -(tickCounterMs / 1000);
    }
    auto replaced = static_cast<int64_t>(std::llround(seconds));
    if (log) Log::EF(tag, "当前开机时间<0 ___开机时间被修改为当前时间=={0}", replaced);
    return replaced;
}

CGameSystemTime& CGameSystemTime::GetInstance() {
    auto& instance = clockInstance();
    if (!instance) {
        instance = std::make_unique<CGameSystemTime>();
        Node& node = engine().scenes().keptScene().addRoot("C_GameSystemTime");
        node.keepAcrossScenes();
        // The host must be in place before startUp, which starts the save routine on it.
        instance->mono = &node.add<CMono>();
        instance->startUp();
    }
    return *instance;
}

void CGameSystemTime::Reset() {
    auto& instance = clockInstance();
    // The host goes before the clock object, because saveRoutine runs on that host and uses the
    // clock's members without checking that they still exist.
    if (instance && instance->mono) destroy(instance->mono->node());
    instance.reset();
    GetInstance();
}

void CGameSystemTime::startUp() {
    int32_t ticks = tickCounterMs();
    Log::iF(tag, "开机时间___{0}(ms)____{1}(s)", ticks, ticks / 1000);
    int64_t current = uptimeSeconds(ticks, true);
    double stored = o_lastBootUpTime.Value();
    // A stored 0 means that nothing has been saved yet, so no time away is counted. Otherwise an
    // uptime not below the stored one is taken as the same boot: stored 5000 and current 5600 give
    // 600 seconds away. A lower one means a restart, and only the time since boot can be counted:
    // stored 5000 and current 300 give 300.
    if (stored != 0) {
        if (static_cast<double>(current) >= stored) {
            offLineTime = static_cast<float>(static_cast<double>(current) - stored);
            Log::i(tag, "系统没有重启____", false);
        } else {
            offLineTime = static_cast<float>(current);
            Log::i(tag, "系统重启了____", false);
        }
    } else {
        o_lastBootUpTime.setValue(static_cast<double>(current));
        offLineTime = 0;
        Log::i(tag,
               CString_Extend::S_SetLogColor(fmt::format("上次开机时间==0 ___被修改为当前开机时间=={}", current),
                                             "ff0099"),
               false);
    }
    // The stored total belongs to the same moment as the stored uptime, so adding the time away
    // brings it up to this start: 900 saved, with 600 away, gives 1500.
    lastGameTotalTime = static_cast<float>(o_LastGameTotalTime.Value()) + offLineTime;
    offlineTotalTime = static_cast<float>(o_offlineTotalTime.Value()) + offLineTime;
    Log::iF(tag, "当前开机时间currentBootUpTime={0}____上次开机时间o_lastBootUpTime={1}", current, stored);
    Log::iF(tag, "游戏总时间lastGameTotalTime={0}____离线总时间offlineTotalTime={1}", lastGameTotalTime,
            offlineTotalTime);
    mono->startRoutine(saveRoutine());
}

Routine CGameSystemTime::saveRoutine() {
    for (;;) {
        co_await wait::seconds(1);
        // The try sits inside the loop so that one failed save is logged and the next second tries
        // again. The uptime is read with logging off, or a wrapped counter would write a log line
        // every second.
        try {
            o_lastBootUpTime.setValue(static_cast<double>(uptimeSeconds(tickCounterMs(), false)));
            o_LastGameTotalTime.setValue(CurrentGameSystemTime());
        } catch (const std::exception& failure) { Log::E(tag, "保存系统时间失败___" + Log::S_GetInfo(failure), false); }
    }
}

double CGameSystemTime::CurrentGameSystemTime() const { return lastGameTotalTime + Time::sinceStart(); }

// ---- Unix time ----

uint32_t CGetNetworkTime::unixTime() {
    // Ties go to the even second under the default rounding mode: 1500 ms gives 2, and 2500 ms
    // gives 2 as well.
    return static_cast<uint32_t>(std::nearbyint(static_cast<double>(wallClockNowMs()) / 1000.0));
}

CGetNetworkTime& CGetNetworkTime::GetInstance(Behaviour& host) {
    static std::unique_ptr<CGetNetworkTime> instance;
    // The first caller's host carries the publisher for as long as it lives, and hosts passed in
    // meanwhile are ignored. Once that host is gone, the next call replaces the publisher, and
    // handlers registered on the old object go with it.
    if (!instance || !instance->mono) {
        instance = std::make_unique<CGetNetworkTime>();
        instance->mono = &host;
        host.startRoutine(instance->publish());
    }
    return *instance;
}

Routine CGetNetworkTime::publish() {
    Ref<CGetNetworkTime> self(this);
    for (;;) {
        co_await wait::seconds(3);
        // The publisher may have been replaced during the wait, so it is checked after each one
        // before a member is touched. The two waits of 3 and 7 seconds make up the ten-second
        // period, with the first value after 3 seconds.
        if (!self) co_return;
        _systemTime = unixTime();
        d_GetNetworkTime(_systemTime);
        co_await wait::seconds(7);
        if (!self) co_return;
    }
}

void CGetNetworkTime::S_GetNetWorkTime(Behaviour& host, Callback<void(bool, uint32_t)> callback) {
    if (!callback) return;
    DelayHandle item = CDelay::Delay(host, 2);
    // The time is read when the wait ends, not when the call is made.
    item->onDelayEnd = detached([callback] { callback(true, unixTime()); });
}

void CGetNetworkTime::S_OplexWebRequest(Behaviour&, const std::string& url,
                                        Callback<void(const HttpResponse*)> callback) {
    I_RequestGoogle(url, std::move(callback));
}

void CGetNetworkTime::I_RequestGoogle(const std::string& url, Callback<void(const HttpResponse*)> callback) {
    Log::w(tag, "开始RequestGoogle----" + floatText(static_cast<float>(Time::sinceStart())));
    auto request = HttpRequest::create(HttpMethod::Get, url);
    request->timeout(2);
    // There are three outcomes: no finished exchange, status 200, and any other status. The
    // callback runs once in each, with null for the first and last. The pointer refers to this
    // handler's parameter, so a callback that needs the data later should copy it.
    request->send(detached([callback](const HttpResponse& response) {
        std::string now = floatText(static_cast<float>(Time::sinceStart()));
        if (response.state != HttpState::Finished) {
            Log::i(tag, response.error, false);
            Log::w(tag, "RequestGoogle----Fail--" + now);
            callback(nullptr);
        } else if (response.status == 200) {
            Log::i(tag, response.body, false);
            Log::wF(tag, "RequestGoogle---success---{0}---{1}-", now, response.status);
            callback(&response);
        } else {
            Log::wF(tag, "RequestGoogle----Fail---{0}---{1}-", now, response.status);
            callback(nullptr);
        }
    }));
}

// ---- timers ----

float CTimer::S_GetCurrentTime() {
    static float currentTime = 0;
    static int64_t lastCurrentTimeFrame = -1;
    // The value is worked out on the first call in a frame and reused by later ones, so timers
    // read in the same frame agree. The starting -1 matches no real frame number.
    if (lastCurrentTimeFrame != Time::frameCount()) {
        lastCurrentTimeFrame = Time::frameCount();
        currentTime = CGameSystemTime::GetInstance().lastGameTotalTime + static_cast<float>(Time::sinceStart());
    }
    return currentTime;
}

void CTimer::S_StartExecute(float start, float total, bool countDown) {
    isCountDown = countDown;
    _isRunning = true;
    startTime = start;
    endTime = start + total;
    totalTime = total;
    // Taking sinceStart off leaves the clock's value at the start of the app run, cut to whole
    // seconds: 1000.7 is kept as 1000. tick adds a fresh sinceStart to it on each pass.
    bootUpTime = static_cast<int>(S_GetCurrentTime() - static_cast<float>(Time::sinceStart()));
    try {
        // Raising the run number makes a routine left from an earlier start end at its next
        // wake-up, so the timer is not driven twice.
        CMonoMonitor::GetInstance()->startRoutine(tick(++o_runId));
    } catch (const std::exception& failure) { Log::E(tag, "mono==null___" + Log::S_GetInfo(failure), false); }
}

void CTimer::S_CurrentStartExecute(float start, float total, bool countDown) {
    S_StartExecute(start + S_GetCurrentTime(), total, countDown);
}

void CTimer::S_Restart() {
    S_Close();
    S_CurrentStartExecute(0, totalTime, isCountDown);
}

void CTimer::S_Close() {
    _isRunning = false;
    ++o_runId;
}

// startTime and endTime stay as they were, so the time spent closed counts as elapsed. The total
// is rebuilt from them in whole seconds: 100 to 160.5 gives 60.
void CTimer::S_ContinueExecute() {
    CMonoMonitor* host = CMonoMonitor::GetInstance();
    totalTime = static_cast<float>(static_cast<int>(endTime - startTime));
    bootUpTime = static_cast<int>(S_GetCurrentTime() - static_cast<float>(Time::sinceStart()));
    _isRunning = true;
    if (host->node().activeInHierarchy()) host->startRoutine(tick(o_runId));
}

void CTimer::deliver() {
    try {
        onUpdateFloatEvent(mmTime, totalTime);
        int whole = static_cast<int>(mmTime);
        // The text goes out only when the whole second changes: after 59.9, a value of 59.2 sends
        // nothing, and 58.9 sends again.
        if (whole != frontTimeValue && onUpdateStringEvent) {
            frontTimeValue = whole;
            onUpdateStringEvent(CString_Extend::S_TimeToString(mmTime));
        }
    } catch (const std::exception& failure) { Log::E(tag, "计时器事件处理错误____" + Log::S_GetInfo(failure), false); }
}

Routine CTimer::tick(int runId) {
    Ref<CTimer> self(this);
    for (;;) {
        // The timer itself is tested first, since the other two tests read its members.
        if (!self || o_runId != runId || !_isRunning) co_return;
        float now = static_cast<float>(Time::sinceStart()) + static_cast<float>(bootUpTime);
        if (isCountDown) {
            mmTime = endTime - now;
            if (mmTime < 0) _isRunning = false;
        } else {
            mmTime = now - startTime;
            if (mmTime > totalTime) _isRunning = false;
        }
        // A true answer ends the timer as running out does: the values are still delivered and
        // onEndEvent is called.
        if (onIsStopEvent && onIsStopEvent()) {
            _isRunning = false;
            ++o_runId;
        }
        deliver();
        if (!_isRunning) {
            deliver();
            onEndEvent();
            co_return;
        }
        // Chosen anew on each pass: with a float handler the timer runs every frame, otherwise
        // once a second.
        if (onUpdateFloatEvent) co_await wait::seconds(0);
        else co_await wait::seconds(1);
    }
}

// ---- loop ----

CLoopRefresh::CLoopRefresh(Behaviour& host, float interval, Callback<void()> refresh, Callback<bool()> condition)
    : mono(&host), intervalTime(interval), d_RefreshEvent(std::move(refresh)),
      d_isCanRunCondiction(std::move(condition)), self_(std::make_shared<CLoopRefresh*>(this)) {}

// A waiting routine can outlive this object. It holds the shared cell rather than the object, and
// finds null there when it wakes.
CLoopRefresh::~CLoopRefresh() { *self_ = nullptr; }

void CLoopRefresh::S_Rerun() {
    ++o_loopId;
    if (Behaviour* host = mono.get()) host->startRoutine(loop(self_, o_loopId));
    isRuning = true;
}

void CLoopRefresh::S_Stop() {
    isRuning = false;
    ++o_loopId;
}

Routine CLoopRefresh::loop(std::shared_ptr<CLoopRefresh*> self, int id) {
    for (;;) {
        // The wait comes first, so the first refresh happens one interval after S_Rerun. The cell
        // is read again after the wait, because the object may have been destroyed or restarted
        // meanwhile.
        co_await wait::seconds((*self) ? (*self)->intervalTime : 0);
        CLoopRefresh* loop = *self;
        if (!loop || loop->o_loopId != id) co_return;
        if (!loop->d_isCanRunCondiction()) {
            ++loop->o_loopId;
            co_return;
        }
        try {
            loop->d_RefreshEvent();
        } catch (const std::exception& failure) {
            Log::EF(tag, "错误__{0}__{1}_ ", Time::frameCount(), Log::S_GetInfo(failure));
        }
    }
}

// ---- refresh machine ----

C_TimeRefreshMachine* C_TimeRefreshMachine::GetInstance() {
    static Ref<C_TimeRefreshMachine> held;
    if (C_TimeRefreshMachine* alive = held.get()) return alive;
    Node& node = engine().scenes().keptScene().addRoot("C_RefreshMachine");
    node.keepAcrossScenes();
    held = &node.add<C_TimeRefreshMachine>();
    held->startIntervals();
    return held.get();
}

void C_TimeRefreshMachine::startIntervals() {
    for (int slot = 0; slot < 4; ++slot) startRoutine(interval(slot));
}

void C_TimeRefreshMachine::addTimed(int slot, float timeLength, Callback<void()> eee) {
    // Uniqueness holds per interval, so the same callback may be timed on another one. An expired
    // entry still counts until the next pass removes it.
    for (const auto& entry : timed_[slot])
        if (entry.first == eee) throw std::invalid_argument("callback already timed on this interval");
    timed_[slot].emplace_back(std::move(eee), Time::sinceStart() + timeLength);
}

void C_TimeRefreshMachine::S_GameEndInit() {
    for (int slot = 0; slot < 4; ++slot) {
        lists_[slot].clear();
        timed_[slot].clear();
    }
}

namespace {
/// One callback of a tick; a failing one is logged and the others still run, now and at every later tick.
void callSafely(const Callback<void()>& callback) {
    try {
        callback();
    } catch (const std::exception& failure) {
        Log::EF("C_RefreshMachine", "刷新事件出错____{0}", Log::S_GetInfo(failure));
    }
}
} // namespace

Routine C_TimeRefreshMachine::interval(int slot) {
    for (;;) {
        co_await wait::seconds(kIntervals[slot]);
        // The loop walks a copy, so a callback may register others or clear the lists without
        // upsetting it. Such changes take effect on the next pass.
        for (const auto& callback : std::vector<Callback<void()>>(lists_[slot])) callSafely(callback);
        double now = Time::sinceStart();
        auto timed = timed_[slot];
        std::vector<Callback<void()>> expired;
        for (const auto& [callback, endTime] : timed) {
            // An expired callback is dropped without a last call. On the one-second interval, 2.5
            // seconds added at time 10 end at 12.5: the passes at 11 and 12 call it, and the one
            // at 13 removes it.
            if (endTime > now) callSafely(callback);
            else expired.push_back(callback);
        }
        auto& table = timed_[slot];
        // Removal works on the live table, not on the copy, so entries added by callbacks during
        // this pass are kept.
        for (const auto& gone : expired)
            table.erase(std::remove_if(table.begin(), table.end(), [&](const auto& e) { return e.first == gone; }),
                        table.end());
    }
}

} // namespace pellomar
