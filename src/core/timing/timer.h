// Named timers driven by the frame loop, found again by their flag.
//
//   Timer::AddTimer(0.05f, "_SetResolution", true)->OnCompleted(bind(this, &Screen::tick));
//   Timer::DelTimer("_SetResolution");
//
// All timers live in one list that the `TimerDriver` on the kept node "TimerEntity" walks once a frame.
#pragma once

#include "platform/base/callback.h"
#include "platform/scene/behaviour.h"
#include "utils/engine/singletons.h"

#include <memory>
#include <string>
#include <vector>

namespace pellomar {

class Timer : public std::enable_shared_from_this<Timer> {
public:
    using EndAction = Callback<void()>;
    using UpdateAction = Callback<void(float progress)>;

    /// Makes a timer and puts it into the running list. A loop count of N > 0 gives N cycles, looping or not; a
    /// negative count, or a looping timer without one, repeats until the timer is deleted.
    static std::shared_ptr<Timer> AddTimer(float time, std::string flag = "", bool loop = false,
                                           bool ignorTimescale = true, int loopTimes = 0);
    static bool HasTimer(const std::string& flag);
    static void PauseTimer(const std::string& flag);
    static void ResumTimer(const std::string& flag);
    /// Stops the oldest timer with that flag.
    static void DelTimer(const std::string& flag);
    static void DelTimer(const std::shared_ptr<Timer>& timer);
    static void DelTimer(const EndAction& completedEvent);
    static void DelTimer(const UpdateAction& updateEvent);
    /// One pass over the running timers; the driver calls it every frame.
    static void UpdateAllTimer();
    /// Real seconds until a running timer has something to do: 0 while one reports its progress every update,
    /// infinity when none runs.
    static double SecondsToWork();
    static bool ShowLog() { return showLog; }
    static void ShowLog(bool show) { showLog = show; }
    /// Running timers, oldest first.
    static std::size_t count() { return timers.size(); }

    /// A timer that nothing updates until `AddTimer` puts it in the list.
    Timer(float time, std::string flag, bool loop = false, bool ignorTimescale = true, int loopTimes = 0);

    /// Sets the action run at the end of every cycle; a second one is refused.
    std::shared_ptr<Timer> OnCompleted(EndAction completedEvent);
    /// Sets the action run at every update with the cycle's progress 0..1; a second one is refused.
    std::shared_ptr<Timer> OnUpdated(UpdateAction updateEvent);
    void Setloop(bool loop);
    void SetIgnoreTimeScale(bool ignoreTimescale);
    void Pause();
    void Resum();
    bool IsPause() const { return _isPause; }
    void IsPause(bool pause) { pause ? Pause() : Resum(); }
    void Stop();
    void Update();

    const std::string& flag() const { return _flag; }
    bool isFinished() const { return _isFinish; }
    /// The clock the timer runs on: real time since start, or scaled scene time.
    double CurrentTime() const;

private:
    static std::vector<std::shared_ptr<Timer>> timers;
    static bool showLog;
    static std::shared_ptr<Timer> findByFlag(const std::string& flag);

    UpdateAction UpdateEvent;
    EndAction EndEvent;
    float _time = -1;
    bool _loop = false;
    bool _ignorTimescale = true;
    std::string _flag;
    int _loopTimes = 0;
    double cachedTime = 0;
    double timePassed = 0;
    bool _isFinish = false;
    bool _isPause = false;
};

/// Walks the timers every frame; lives on the kept node "TimerEntity".
class TimerDriver : public Behaviour {
public:
    /// The driver, found in the loaded scenes or made on its own kept node.
    static TimerDriver& Get();

protected:
    void onFrame() override;
    void onDestroyed() override;
};

} // namespace pellomar
