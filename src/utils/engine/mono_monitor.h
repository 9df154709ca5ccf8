// The application monitor: hands frame, physics-step, after-frame, pause, focus and quit notices to handler lists,
// and calls registered actions at fixed intervals of scaled game time. It lives on a kept node and also hosts the
// utility libraries' routines.
#pragma once

#include "platform/scene/behaviour.h"
#include "utils/engine/handler_list.h"

#include <map>
#include <vector>

namespace pellomar {

class CMonoMonitor : public Behaviour {
public:
    static constexpr std::string_view tag = "C_MonoMonitor";
    /// The name of the kept node that holds the monitor.
    static constexpr std::string_view kHostName = "C_MonoMonitor";

    static CMonoMonitor* GetInstance();
    /// The same component, as the host of routines.
    static Behaviour* mono() { return GetInstance(); }

    struct C_Event {
        float internalTime;
        Callback<void()> updateEvent;
        double lastTime;
    };

    /// Registers an action called every `internalTime` seconds; a registered action keeps its interval.
    void S_UpdateEventAdd(float internalTime, Callback<void()> updateEvent);
    void S_UpdateEventRemove(const Callback<void()>& updateEvent);
    size_t intervalCount() const { return o_events.size(); }

    HandlerList<> d_UpdateEvent;
    HandlerList<> d_FixedUpdateEvent;
    HandlerList<> d_LateUpdateEvent;
    /// Called with true when the app is paused or loses focus, with false when it comes back.
    HandlerList<bool> d_OnApplicationPauseEvent;
    HandlerList<> d_ApplicationQuit;

    /// A pause (kind 1) or focus (kind 2) notice; one of a kind within a second of the last is dropped.
    void passNotice(uint8_t kind, bool flag);

protected:
    void onFrame() override;
    void onPhysicsStep() override;
    void onAfterFrame() override;
    void onPause(bool paused) override;
    void onFocus(bool focused) override;
    void onQuit() override;
    void onDestroyed() override;

private:
    void quitOnce();

    std::vector<C_Event> o_events;
    std::map<uint8_t, double> eventTypeDic;
    double lastApplicationQuitTime = 0;
};

} // namespace pellomar
