// One-off delayed actions: after seconds, frames or an engine wait; a value counted from one number to another over
// a time; two actions run alternately a number of times. Each call returns a handle at once; the caller assigns the
// end action on it in the next statement. The routines run on a host kept across scene loads.
#pragma once

#include "platform/base/callback.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/routine.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pellomar {

class CDelayData {
public:
    explicit CDelayData(Behaviour* mono);

    /// Holds the end action back while `condition` returns true; returns the handle for chaining.
    CDelayData& SetWait(Callback<bool()> condition);
    /// Runs the end action at once (the routine still reaches its end later).
    void EndDelay();

    Ref<Behaviour> mono;
    Callback<void()> onDelayEnd;
    /// Where the item was scheduled, for the error reports of its end action.
    std::string stackTrace;
    Callback<bool()> onConditionEndWait;
    /// Set by the caller to cancel the item.
    bool isStop = false;
};

using DelayHandle = std::shared_ptr<CDelayData>;

class CDelay {
public:
    static constexpr std::string_view tag = "CDelay";

    static DelayHandle WaitFrame(int delayFrame);
    /// Seconds of scaled game time; 0 or less still waits a frame.
    static DelayHandle Wait(float duration);
    static DelayHandle Wait(float minTime, float maxTime);
    /// On the caller's own host: the item ends silently with that host.
    static DelayHandle Delay(Behaviour& mono, float duration);
    /// Waits for an engine wait (a predicate, the end of the frame, real seconds...).
    static DelayHandle Wait(wait::Awaiter instruction);
    static DelayHandle FloatGradual(float startValue, float endValue, float duration,
                                    Callback<void(float)> changeEvent);
    static DelayHandle Loop(int count, float startTime, float endTime, Callback<void()> startEvent,
                            Callback<void()> endEvent);
};

/// The shared host of delayed calls ("Tools.C_Delay.Mono").
class CDelayMono : public Behaviour {
public:
    static CDelayMono* mono();
};

/// The shared host of the libraries' text, path and UI animations ("Opx.OpxTools.Mono").
class CMono : public Behaviour {
public:
    static CMono* mono();
};

enum class ObjDelayType { e00_hide = 0, e01_destroy = 1 };

/// Hides or destroys its node a set time after it is started.
class CObjDelay : public Behaviour {
public:
    float o_delay = 1;
    ObjDelayType delayType = ObjDelayType::e00_hide;
    void S_OnEnable();
    Routine delayRoutine();

protected:
    void onCreated() override;
};

/// Starts the delays of the `CObjDelay` components registered below it whenever it is enabled.
class CObjDelayRoot : public Behaviour {
public:
    std::vector<Ref<CObjDelay>> objDelays;

protected:
    void onEnabled() override;
};

/// Carries a template's data file name; nothing reads it.
class CObjPrefabData : public Behaviour {
public:
    std::string o_dataFile;
    static bool o_isRunGame;
};

} // namespace pellomar
