// Clocks and repeating work: the game clock that runs on across app runs, the Unix-time publisher with its GET
// helper, count-up and count-down timers, a cancellable loop, and the shared refresh machine of four intervals.
#pragma once

#include "platform/base/callback.h"
#include "platform/net/http.h"
#include "platform/scene/behaviour.h"
#include "utils/engine/handler_list.h"
#include "utils/io/player_prefs.h"

#include <memory>
#include <string>
#include <vector>

namespace pellomar {

/// A game clock in seconds that keeps running from one app run to the next, the time away included, measured by
/// the device's uptime rather than its wall clock. Its values persist in the file-backed settings.
class CGameSystemTime {
public:
    static constexpr std::string_view tag = "C_GameSystemTime";
    class CMono : public Behaviour {};

    static CGameSystemTime& GetInstance();
    /// Destroys the host and makes a fresh clock from the stored values.
    static void Reset();
    void Init() {}

    double CurrentGameSystemTime() const;
    float OffLineTime() const { return offLineTime; }
    float OfflineTotalTime() const { return offlineTotalTime; }

    /// The device uptime in whole seconds, from a millisecond tick counter that wraps after about 24.9 days.
    static int64_t uptimeSeconds(int32_t tickCounterMs, bool log);
    /// The tick counter as the device reports it: milliseconds since boot, as a signed 32-bit number.
    static int32_t tickCounterMs();

    float lastGameTotalTime = 0;
    float offLineTime = 0;
    float offlineTotalTime = 0;
    C_DoubleData o_lastBootUpTime{"GameSystemTime.lastBootUpTime", 0, false};
    C_DoubleData o_LastGameTotalTime{"GameSystemTime.LastGameTotalTime", 0, false};
    C_DoubleData o_offlineTotalTime{"GameSystemTime.offlineTotalTime", 0, false};
    Ref<CMono> mono;

private:
    void startUp();
    Routine saveRoutine();
};

/// The current Unix time, published every ten seconds, and a GET with a two-second time-out.
class CGetNetworkTime : public Trackable {
public:
    static constexpr std::string_view tag = "C_GetNetworkTime";
    static CGetNetworkTime& GetInstance(Behaviour& mono);
    /// Whole seconds since 1970 (UTC), rounded to the nearest.
    static uint32_t unixTime();

    /// Calls back once, two seconds later on `mono`, with true and the current Unix time.
    static void S_GetNetWorkTime(Behaviour& mono, Callback<void(bool, uint32_t)> callback);
    /// GETs `url`; calls back with the response on status 200, with none otherwise.
    static void S_OplexWebRequest(Behaviour& mono, const std::string& url,
                                  Callback<void(const HttpResponse*)> callback);
    static void I_RequestGoogle(const std::string& url, Callback<void(const HttpResponse*)> callback);

    HandlerList<uint32_t> d_GetNetworkTime;
    uint32_t systemTime() const { return _systemTime; }
    Ref<Behaviour> mono;

private:
    Routine publish();
    uint32_t _systemTime = 0;
};

/// A count-up or count-down timer on the game clock, reporting every frame or once a second.
class CTimer : public Trackable {
public:
    static constexpr std::string_view tag = "C_Timer";

    void S_StartExecute(float startTime, float totalTime, bool isCountDown);
    void S_CurrentStartExecute(float startTime, float totalTime, bool isCountDown);
    void S_Restart();
    void S_Close();
    void S_ContinueExecute();
    bool o_isRunning() const { return _isRunning; }
    /// The game clock, computed once a frame.
    static float S_GetCurrentTime();

    float startTime = 0, endTime = 0;
    bool isCountDown = false;
    Callback<void(std::string)> onUpdateStringEvent;
    Callback<void(float, float)> onUpdateFloatEvent;
    Callback<bool()> onIsStopEvent;
    Callback<void()> onEndEvent;

private:
    Routine tick(int runId);
    void deliver();
    float totalTime = 0;
    bool _isRunning = false;
    int bootUpTime = 0;
    int o_runId = 0;
    float mmTime = 0;
    int frontTimeValue = 0;
};

/// A cancellable repeating action with a run condition, on a host of the caller's choice.
class CLoopRefresh {
public:
    static constexpr std::string_view tag = "C_LoopRefresh";
    CLoopRefresh(Behaviour& mono, float intervalTime, Callback<void()> d_RefreshEvent,
                 Callback<bool()> d_isCanRunCondiction);
    ~CLoopRefresh();
    CLoopRefresh(const CLoopRefresh&) = delete;
    void S_Rerun();
    void S_Stop();
    bool isRuning = false;
    int o_loopId = 0;

private:
    static Routine loop(std::shared_ptr<CLoopRefresh*> self, int id);
    Ref<Behaviour> mono;
    float intervalTime;
    Callback<void()> d_RefreshEvent;
    Callback<bool()> d_isCanRunCondiction;
    std::shared_ptr<CLoopRefresh*> self_;
};

struct CLoopRefresh_Extend {
    static std::unique_ptr<CLoopRefresh> LoopRefresh(Behaviour& mono, float IntervalTime,
                                                     Callback<void()> d_RefreshEvent,
                                                     Callback<bool()> d_CondictionEvent) {
        return std::make_unique<CLoopRefresh>(mono, IntervalTime, std::move(d_RefreshEvent),
                                              std::move(d_CondictionEvent));
    }
};

/// Calls registered callbacks every 0.4, 1, 3 and 5 seconds, for good or for a limited time.
class C_TimeRefreshMachine : public Behaviour {
public:
    static C_TimeRefreshMachine* GetInstance();
    void S_AddLoopEvent04(Callback<void()> eee) { lists_[0].push_back(std::move(eee)); }
    void S_AddLoopEvent1(Callback<void()> eee) { lists_[1].push_back(std::move(eee)); }
    void S_AddLoopEvent3(Callback<void()> eee) { lists_[2].push_back(std::move(eee)); }
    void S_AddLoopEvent5(Callback<void()> eee) { lists_[3].push_back(std::move(eee)); }
    /// For `timeLength` real seconds from now. A callback already timed on that interval throws std::invalid_argument.
    void S_AddLoopEvent04(float timeLength, Callback<void()> eee) { addTimed(0, timeLength, std::move(eee)); }
    void S_AddLoopEvent1(float timeLength, Callback<void()> eee) { addTimed(1, timeLength, std::move(eee)); }
    void S_AddLoopEvent3(float timeLength, Callback<void()> eee) { addTimed(2, timeLength, std::move(eee)); }
    void S_AddLoopEvent5(float timeLength, Callback<void()> eee) { addTimed(3, timeLength, std::move(eee)); }
    void S_GameEndInit();

private:
    void startIntervals();
    static constexpr float kIntervals[4] = {0.4f, 1, 3, 5};
    void addTimed(int slot, float timeLength, Callback<void()> eee);
    Routine interval(int slot);
    std::vector<Callback<void()>> lists_[4];
    std::vector<std::pair<Callback<void()>, double>> timed_[4];
};

} // namespace pellomar
