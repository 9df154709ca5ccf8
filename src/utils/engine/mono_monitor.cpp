/*
 * Turns engine notices into handler calls and runs timed actions once their interval has passed. A
 * frame calls the update handlers first and then walks the interval table; a std::exception from
 * either is logged here and does not reach the engine. Pause, focus and quit notices pass time
 * gates that drop repeats. One monitor is made on first demand and found again through a held
 * reference.
 */
#include "utils/engine/mono_monitor.h"

#include "platform/scene/engine.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"
#include "utils/log/log.h"

namespace pellomar {

namespace {
Ref<CMonoMonitor>& held() {
    static Ref<CMonoMonitor> monitor;
    return monitor;
}
} // namespace

CMonoMonitor* CMonoMonitor::GetInstance() {
    if (CMonoMonitor* alive = held().get()) return alive;
    Node& node = engine().scenes().keptScene().addRoot(std::string(kHostName));
    node.keepAcrossScenes();
    CMonoMonitor* made = &node.add<CMonoMonitor>();
    held() = made;
    return made;
}

void CMonoMonitor::S_UpdateEventAdd(float internalTime, Callback<void()> updateEvent) {
    for (const C_Event& event : o_events)
        if (event.updateEvent == updateEvent) return;
    // Starting from now makes the first call come one interval after registration, not at once.
    o_events.push_back({internalTime, std::move(updateEvent), Time::now()});
}

void CMonoMonitor::S_UpdateEventRemove(const Callback<void()>& updateEvent) {
    for (auto it = o_events.begin(); it != o_events.end(); ++it)
        if (it->updateEvent == updateEvent) {
            o_events.erase(it);
            return;
        }
    Log::E(tag, "错误_UpdateEventRemove_不存在 无法删除", true);
}

void CMonoMonitor::onFrame() {
    try {
        d_UpdateEvent();
    } catch (const std::exception& failure) { Log::E(tag, "错误__" + Log::S_GetInfo(failure), false); }
    // Re-read the table on every step: an action may add or remove entries.
    for (size_t n = 0; n < o_events.size(); ++n) {
        double now = Time::now();
        if (o_events[n].internalTime < now - o_events[n].lastTime) {
            // Counts from the actual call, so delays are not made up: with interval 0.5 and a last
            // call at 10.0, a frame at 10.52 runs the action and the next is due after 11.02.
            o_events[n].lastTime = now;
            // A copy is called because the action may remove its own entry.
            Callback<void()> action = o_events[n].updateEvent;
            try {
                action();
            } catch (const std::exception& failure) { Log::E(tag, "错误___" + Log::S_GetInfo(failure), false); }
        }
    }
}

void CMonoMonitor::onPhysicsStep() { d_FixedUpdateEvent(); }
void CMonoMonitor::onAfterFrame() { d_LateUpdateEvent(); }

void CMonoMonitor::onPause(bool paused) {
    Log::i(tag, std::string("暂停事件____") + (paused ? "True" : "False"), false);
    passNotice(1, paused);
}

void CMonoMonitor::onFocus(bool focused) {
    Log::i(tag, std::string("失去焦点事件____") + (focused ? "True" : "False"), false);
    // Negated so that true means "away" for focus as it does for pause.
    passNotice(2, !focused);
}

void CMonoMonitor::passNotice(uint8_t kind, bool flag) {
    double now = Time::sinceStart();
    auto last = eventTypeDic.find(kind);
    if (last != eventTypeDic.end() && now - last->second < 1.0) return;
    // Only forwarded notices move the time: of three at 5.0, 5.6 and 6.1, the first and third
    // pass.
    eventTypeDic[kind] = now;
    d_OnApplicationPauseEvent(flag);
}

void CMonoMonitor::quitOnce() {
    double now = Time::now();
    // Quit and destruction usually follow each other closely; this window merges them into one
    // call.
    if (now < lastApplicationQuitTime + 0.2) return;
    lastApplicationQuitTime = now;
    d_ApplicationQuit();
}

void CMonoMonitor::onQuit() { quitOnce(); }
void CMonoMonitor::onDestroyed() { quitOnce(); }

} // namespace pellomar
