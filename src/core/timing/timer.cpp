/*
 * Runs callbacks after a delay or in cycles, from one shared list. AddTimer() appends to it, and
 * the driver's frame call walks it and lets each timer compare its clock with its start time,
 * report progress, and then complete, restart or leave the list. The list shares ownership of its
 * timers, and callbacks may add or delete timers in the middle of a pass, so the code holds its
 * own references while they run. SecondsToWork() tells the frame loop how long it may rest.
 */
#include "core/timing/timer.h"

#include "platform/base/fault.h"
#include "platform/base/log.h"
#include "platform/base/loop_rest.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"

#include <algorithm>
#include <limits>

namespace pellomar {

std::vector<std::shared_ptr<Timer>> Timer::timers;
bool Timer::showLog = true;

namespace {
Ref<TimerDriver> driverSlot;
std::uint64_t nextTimerId = 1;
} // namespace

TimerDriver& TimerDriver::Get() {
    // The cached driver comes first, then one already in the loaded scenes, and only then is a new
    // one made, so repeated calls do not pile up drivers.
    if (TimerDriver* live = driverSlot.get()) return *live;
    TimerDriver* found = detail::findLiveComponent<TimerDriver>();
    if (!found) found = &Engine::current().scenes().keptScene().addRoot("TimerEntity").add<TimerDriver>();
    // The root is kept, not just the driver's node, so that a scene change does not take the
    // driver away and leave the timers standing.
    Node& root = found->node().root();
    if (!root.keptAcrossScenes()) root.keepAcrossScenes();
    driverSlot.reset(found);
    // A still screen sleeps until the soonest timer ends, unless one reports its progress every frame.
    loop_rest::setHooksIdle(static_cast<const Component*>(found), [] { return Timer::SecondsToWork(); });
    return *found;
}

void TimerDriver::onFrame() { Timer::UpdateAllTimer(); }
// Hands over an empty function under the same Component pointer that Get() registered, so the idle
// check does not outlive the driver.
void TimerDriver::onDestroyed() { loop_rest::setHooksIdle(static_cast<const Component*>(this), {}); }

Timer::Timer(float time, std::string flag, bool loop, bool ignorTimescale, int loopTimes)
    : _loop(loop), _ignorTimescale(ignorTimescale), _loopTimes(loopTimes) {
    // Without an engine there is no scene to hold a driver; the timer can still be built and
    // advanced by calling Update().
    if (Engine::exists()) TimerDriver::Get();
    _time = time;
    cachedTime = CurrentTime();
    // A duplicate flag is only warned about. Both timers run, and calls by flag reach the older
    // one. The check has to come before the flag is moved away below.
    if (showLog && !flag.empty() && findByFlag(flag))
        logWarning("【TimerTrigger（容错）】:存在相同的标识符【{}】！", flag);
    _flag = flag.empty() ? std::to_string(nextTimerId++) : std::move(flag);
}

double Timer::CurrentTime() const { return _ignorTimescale ? Time::unscaledNow() : Time::now(); }

std::shared_ptr<Timer> Timer::AddTimer(float time, std::string flag, bool loop, bool ignorTimescale, int loopTimes) {
    auto timer = std::make_shared<Timer>(time, std::move(flag), loop, ignorTimescale, loopTimes);
    timers.push_back(timer);
    return timer;
}

std::shared_ptr<Timer> Timer::findByFlag(const std::string& flag) {
    for (auto& t : timers)
        if (t && t->_flag == flag) return t;
    return nullptr;
}

bool Timer::HasTimer(const std::string& flag) { return findByFlag(flag) != nullptr; }

namespace {
// A timer leaves the list when it ends, so pausing or deleting it by flag afterwards ends up here
// and is merely logged.
void missingFlag(const std::string& flag) {
    if (Timer::ShowLog()) logInfo("【TimerTrigger（容错）】:定时器已完成触发或无此定时器！---Flag【{}】。", flag);
}
} // namespace

void Timer::PauseTimer(const std::string& flag) {
    if (auto t = findByFlag(flag)) t->Pause();
    else missingFlag(flag);
}

void Timer::ResumTimer(const std::string& flag) {
    if (auto t = findByFlag(flag)) t->Resum();
    else missingFlag(flag);
}

void Timer::DelTimer(const std::string& flag) {
    if (auto t = findByFlag(flag)) t->Stop();
    else missingFlag(flag);
}

void Timer::DelTimer(const std::shared_ptr<Timer>& timer) {
    // Looks for this very object, not its flag, so a finished timer, or one never added, is left
    // alone.
    if (timer && std::find(timers.begin(), timers.end(), timer) != timers.end()) timer->Stop();
    else if (showLog) logInfo("【TimerTrigger（容错）】:此定时器已完成触发或无此定时器！");
}

void Timer::DelTimer(const EndAction& completedEvent) {
    for (auto& t : timers)
        if (t && t->EndEvent == completedEvent) {
            // Stop() erases from the list being walked, so the loop must return right after it.
            // The copy is there because t refers to an element of that list.
            std::shared_ptr<Timer>(t)->Stop();
            return;
        }
    if (showLog) logInfo("【TimerTrigger（容错）】:定时器已完成触发或无此定时器！---方法名：【completed】。");
}

void Timer::DelTimer(const UpdateAction& updateEvent) {
    for (auto& t : timers)
        if (t && t->UpdateEvent == updateEvent) {
            std::shared_ptr<Timer>(t)->Stop();
            return;
        }
    if (showLog) logInfo("【TimerTrigger（容错）】:定时器已完成触发或无此定时器！---方法名：【updated】。");
}

double Timer::SecondsToWork() {
    double soonest = std::numeric_limits<double>::infinity();
    for (const auto& t : timers) {
        if (!t || t->_isFinish || t->_isPause) continue;
        if (t->UpdateEvent) return 0;
        double left = t->cachedTime + t->_time - t->CurrentTime();
        // Converts scene time to real time: 2 seconds left at scale 0.5 are 4 real seconds. At
        // scale 0 the scene clock stands still, so the timer never becomes due by itself.
        if (!t->_ignorTimescale) left = Time::scale() > 0 ? left / Time::scale() : std::numeric_limits<double>::infinity();
        soonest = std::min(soonest, left);
    }
    // An overdue timer has a negative remainder, which becomes 0, meaning work is waiting now.
    return std::max(0.0, soonest);
}

void Timer::UpdateAllTimer() {
    // Goes by index and reads the size anew each time, because a callback may grow or shrink the
    // list and would invalidate iterators. The copied pointer keeps the timer alive during its
    // turn.
    for (std::size_t i = 0; i < timers.size(); ++i) {
        std::shared_ptr<Timer> t = timers[i];
        if (t) t->Update();
    }
}

std::shared_ptr<Timer> Timer::OnCompleted(EndAction completedEvent) {
    if (EndEvent) {
        if (showLog) logInfo("【TimerTrigger（容错）】:定时器已注册了Completed事件,请整合！");
    } else {
        EndEvent = std::move(completedEvent);
    }
    // Returning the timer allows chained calls, but requires that a shared_ptr owns it; a timer on
    // the stack would throw here.
    return shared_from_this();
}

std::shared_ptr<Timer> Timer::OnUpdated(UpdateAction updateEvent) {
    if (UpdateEvent) {
        if (showLog) logInfo("【TimerTrigger（容错）】:定时器已注册了Update事件，请整合！");
    } else {
        UpdateEvent = std::move(updateEvent);
    }
    return shared_from_this();
}

void Timer::Setloop(bool loop) {
    if (_isFinish) {
        if (showLog) logInfo("【TimerTrigger（容错）】:定时器已失效,设置Loop Fail！");
        return;
    }
    _loop = loop;
}

void Timer::SetIgnoreTimeScale(bool ignoreTimescale) {
    if (_isFinish) {
        if (showLog) logInfo("【TimerTrigger（容错）】:定时器已失效，设置IgnoreTimescale Fail！");
        return;
    }
    _ignorTimescale = ignoreTimescale;
}

void Timer::Pause() {
    if (_isFinish) {
        if (showLog) logWarning("【TimerTrigger（容错）】:计时已经结束！");
        return;
    }
    // No time is noted here: timePassed still holds the value of the last update, and Resum()
    // continues from it.
    _isPause = true;
}

void Timer::Resum() {
    if (_isFinish) {
        if (showLog) logWarning("【TimerTrigger（容错）】:计时已经结束！");
        return;
    }
    if (!_isPause) {
        if (showLog) logWarning("【TimerTrigger（容错）】:计时并未处于暂停状态！");
        return;
    }
    _isPause = false;
    // Moves the start so that the pause does not count. With 2 seconds passed and a resume at 20,
    // the start becomes 18 and the timer goes on from 2.
    cachedTime = CurrentTime() - timePassed;
}

// May be called again, as a timer no longer in the list is simply not found. Setting _isFinish is
// how an Update() still running further up the stack learns of the stop, and emptying the
// callbacks lets go of what they hold.
void Timer::Stop() {
    auto self = shared_from_this(); // the list may hold the last owner
    if (auto it = std::find(timers.begin(), timers.end(), self); it != timers.end()) timers.erase(it);
    _loopTimes = 0;
    _time = -1;
    _isFinish = true;
    _isPause = false;
    EndEvent = EndAction();
    UpdateEvent = UpdateAction();
}

void Timer::Update() {
    if (_isFinish || _isPause) return;
    auto self = shared_from_this(); // an action may delete this timer
    timePassed = CurrentTime() - cachedTime;
    if (UpdateEvent) {
        // A duration of 0 or less counts as complete, which avoids dividing by zero. The clamp
        // makes a late frame, such as 0.52 of 0.5 seconds, report exactly 1.
        const float progress = _time > 0 ? std::clamp(static_cast<float>(timePassed / _time), 0.0f, 1.0f) : 1.0f;
        // Runs a copy, since the action may call Stop(), which empties UpdateEvent while it is
        // still executing.
        UpdateAction action = UpdateEvent;
        guard("timer update", [&] { action(progress); });
    }
    // Tests _isFinish again because the update action may have stopped the timer; its completion
    // must not run then.
    if (_isFinish || timePassed < _time) return;
    if (EndEvent) {
        EndAction action = EndEvent;
        guard("timer completion", [&] { action(); });
    }
    if (_isFinish) return;
    // A count stops the timer at it, looping or not; without one a looping timer runs until it is deleted.
    if (_loopTimes > 0 && --_loopTimes == 0) return Stop();
    // A count of 3 falls to 2, then 1, and stops at 0 after the third completion. A negative count
    // is not reduced, so it repeats even without _loop.
    if (_loop || _loopTimes != 0) {
        timePassed = 0;
        // The next cycle starts now, not at the moment the last one was due. A 1 second timer
        // noticed at 1.02 is next due at 2.02, and a long frame yields one completion instead of
        // several.
        cachedTime = CurrentTime();
        return;
    }
    Stop();
}

} // namespace pellomar
