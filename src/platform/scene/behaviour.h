// Behaviours: components with routines and delayed calls. Game scripts derive from this.
#pragma once

#include "platform/base/callback.h"
#include "platform/scene/component.h"
#include "platform/scene/routine.h"

#include <string>
#include <string_view>
#include <vector>

namespace pellomar {

class Behaviour : public Component {
public:
    ~Behaviour() override;

    /// Starts a routine on this behaviour; its first step runs now. Starting a stopped routine resumes it.
    /// Returns the routine, which serves as its handle. On an inactive behaviour nothing starts.
    Routine startRoutine(Routine routine, std::string name = {});
    void stopRoutine(const Routine& routine);
    void stopRoutine(std::string_view name);
    void stopRoutines();

    /// Calls a described method by name after `delay` seconds, and then every `interval` seconds if above 0.
    /// Calls by name stack: several can wait at once, and `cancelInvoke` cancels them together.
    void invoke(std::string method, float delay, float interval = 0);
    void cancelInvoke(std::string_view method);
    void cancelInvokes();
    bool isInvoking(std::string_view method) const;

    /// Runs a callback after `delay` seconds of scene time (unscaled when asked); cancelled with the behaviour.
    void after(float delay, Callback<void()> callback, bool unscaled = false);

protected:
    void stopOnDeactivate() override;

private:
    /// Steps what waits for this phase; returns whether anything is left to tick.
    bool step(WaitKind phase);

    friend class Routine;
    friend struct detail::RoutineState;
    std::vector<detail::RoutineState*> routines_;
    struct Delayed {
        std::string method;
        Callback<void()> callback;
        double at;
        float interval;
        bool unscaled;
    };
    std::vector<Delayed> delayed_;
    bool ticking_ = false;
    friend class Engine;
    friend struct FrameAccess;
};

} // namespace pellomar
