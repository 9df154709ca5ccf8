/*
 * Runs delayed actions as routines on a host and hands the caller a shared item, through which the
 * end action, a holding condition and the stop flag are set. Each kind of wait has its own
 * routine, and these pass the item on to one common finish step. Routine and caller share
 * ownership, so the item stays valid whichever lets go first. The stop flag is only read when a
 * routine wakes, so setting it interrupts no wait. The components at the end work without items
 * and hide or destroy their own node.
 */
#include "utils/engine/delay.h"

#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/scene/engine.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"
#include "utils/log/log.h"
#include "utils/text/string_extend.h"

#include <algorithm>
#include <cmath>

namespace pellomar {

bool CObjPrefabData::o_isRunGame = false;

namespace {

template <class T>
T* keptHost(Ref<T>& held, std::string_view name) {
    // The reference turns null once its host has been destroyed, and the next call then builds a
    // new one.
    if (T* alive = held.get()) return alive;
    Node& node = engine().scenes().keptScene().addRoot(std::string(name));
    node.keepAcrossScenes();
    T* made = &node.add<T>();
    held = made;
    return made;
}

enum class Report { Short, Long, Frame };

/// The finish step every item shares: hold while the condition holds, then the end action.
Routine finish(DelayHandle item, Report report) {
    while (item->onConditionEndWait && item->onConditionEndWait()) co_await wait::frame();
    // Reached when the caller set no end action, and also after EndDelay, which has already run
    // and cleared it.
    if (!item->onDelayEnd) {
        Log::w(CDelay::tag, "事件==nill------------------", false);
        co_return;
    }
    // Clearing the action after it has run releases what it captured. If it captured the item's
    // own handle, the two would otherwise keep each other alive.
    try {
        item->onDelayEnd();
        item->onDelayEnd = nullptr;
    } catch (const std::exception& failure) {
        switch (report) {
        case Report::Short:
            Log::EF(CDelay::tag, "错误.___{0}.______\n{1}\n=====\n", Log::S_GetInfo(failure), item->stackTrace);
            break;
        case Report::Long:
            Log::EF(CDelay::tag, "错误.___{0}.______\n{1}\n=========\n{2}\n============\n", failure.what(),
                    Log::S_GetInfo(failure), item->stackTrace);
            break;
        case Report::Frame: Log::E2(CDelay::tag, "错误.", failure, item->stackTrace); break;
        }
    }
}

Routine waitSeconds(DelayHandle item, float duration) {
    co_await wait::seconds(std::max(duration, 0.0f));
    if (item->isStop) co_return;
    co_await finish(item, Report::Short);
}

Routine waitFrames(DelayHandle item, int frames) {
    // Counts below 1 are treated as 1. Called in frame 100 with 3, the routine goes on in frame
    // 103.
    std::int64_t until = Time::frameCount() + std::max(frames, 1);
    do { co_await wait::frame(); } while (Time::frameCount() < until);
    if (item->isStop) co_return;
    co_await finish(item, Report::Frame);
}

Routine waitFor(DelayHandle item, wait::Awaiter instruction) {
    co_await instruction;
    if (item->isStop) co_return;
    co_await finish(item, Report::Long);
}

// Here ff is the whole change from start to end, negative when counting down, and currentValue is
// moved along in place.
Routine gradual(DelayHandle item, float currentValue, float ff, float endValue, float duration,
                Callback<void(float)> changeEvent) {
    // A zero duration or span would never meet the end test: it ends at once on the end value.
    float span = duration > 0 ? std::fabs(ff * 0.06f / duration) : 0;
    // The span is the change made in 0.06 seconds, while one step covers at most 0.05, so the
    // value cannot jump over the window around the end. From 0 to 100 in 2 seconds the span is 3
    // and the largest step 2.5: at 97.5 the loop ends.
    for (;;) {
        if (item->isStop) co_return;
        if (span == 0) break;
        // The lower bound keeps the value moving even when the frame delta is 0. The upper bound
        // makes a long frame count as 0.05 seconds, so slow frames stretch the total duration.
        float step = std::clamp(Time::delta(), 0.005f, 0.05f);
        currentValue += step * ff / duration;
        changeEvent(currentValue);
        co_await wait::frame();
        if (std::fabs(endValue - currentValue) < span) break;
    }
    // The loop stops a little short of or past the end, so the exact end value is sent last.
    if (!item->isStop) changeEvent(endValue);
    co_await finish(item, Report::Long);
}

Routine loop(DelayHandle item, int count, float startTime, float endTime, Callback<void()> startEvent,
             Callback<void()> endEvent) {
    // A count of 3 gives three cycles, each waiting before its start action and again before its
    // end action. Zero or less goes straight to the finish step.
    while (--count >= 0) {
        co_await wait::seconds(startTime);
        if (item->isStop) co_return;
        try {
            startEvent();
        } catch (const std::exception&) {
            // A failing start event does not stop the cycles.
        }
        co_await wait::seconds(endTime);
        if (item->isStop) co_return;
        try {
            endEvent();
        } catch (const std::exception& failure) {
            Log::EF(CDelay::tag, "错误.___{0}.______\n{1}\n=========\n{2}\n============\n", failure.what(),
                    Log::S_GetInfo(failure), item->stackTrace);
        }
    }
    co_await finish(item, Report::Long);
}

DelayHandle makeItem(Behaviour* host) { return std::make_shared<CDelayData>(host); }

} // namespace

// The stack is recorded here, while the scheduling call is still on it; by the time the end action
// fails, that call has long returned.
CDelayData::CDelayData(Behaviour* host) : mono(host), stackTrace(Log::GetStackTrace()) {}

CDelayData& CDelayData::SetWait(Callback<bool()> condition) {
    onConditionEndWait = std::move(condition);
    return *this;
}

// Dropping the condition first means the routine is not held when it arrives. The action runs from
// a copy, so it stays intact even if it changes onDelayEnd itself.
void CDelayData::EndDelay() {
    onConditionEndWait = nullptr;
    if (onDelayEnd) {
        Callback<void()> action = onDelayEnd;
        action();
        onDelayEnd = nullptr;
    }
}

CDelayMono* CDelayMono::mono() {
    static Ref<CDelayMono> held;
    return keptHost(held, "Tools.C_Delay.Mono");
}

CMono* CMono::mono() {
    static Ref<CMono> held;
    return keptHost(held, "Opx.OpxTools.Mono");
}

DelayHandle CDelay::WaitFrame(int delayFrame) {
    Behaviour* host = CDelayMono::mono();
    DelayHandle item = makeItem(host);
    host->startRoutine(waitFrames(item, delayFrame));
    return item;
}

DelayHandle CDelay::Wait(float duration) {
    Behaviour* host = CDelayMono::mono();
    DelayHandle item = makeItem(host);
    host->startRoutine(waitSeconds(item, duration));
    return item;
}

DelayHandle CDelay::Wait(float minTime, float maxTime) { return Wait(engine().random().range(minTime, maxTime)); }

DelayHandle CDelay::Delay(Behaviour& mono, float duration) {
    DelayHandle item = makeItem(&mono);
    mono.startRoutine(waitSeconds(item, duration));
    return item;
}

DelayHandle CDelay::Wait(wait::Awaiter instruction) {
    Behaviour* host = CDelayMono::mono();
    DelayHandle item = makeItem(host);
    host->startRoutine(waitFor(item, std::move(instruction)));
    return item;
}

DelayHandle CDelay::FloatGradual(float startValue, float endValue, float duration, Callback<void(float)> changeEvent) {
    Behaviour* host = CDelayMono::mono();
    DelayHandle item = makeItem(host);
    host->startRoutine(gradual(item, startValue, endValue - startValue, endValue, duration, std::move(changeEvent)));
    return item;
}

DelayHandle CDelay::Loop(int count, float startTime, float endTime, Callback<void()> startEvent,
                         Callback<void()> endEvent) {
    Behaviour* host = CDelayMono::mono();
    DelayHandle item = makeItem(host);
    host->startRoutine(loop(item, count, startTime, endTime, std::move(startEvent), std::move(endEvent)));
    return item;
}

void CObjDelay::onCreated() {
    // Registers with the nearest root, its own node included, and stops there, so roots further up
    // do not start it too. Without a root, the delay starts only when it is called for directly.
    for (Node* at = &node(); at; at = at->parent())
        if (auto* root = at->get<CObjDelayRoot>()) {
            root->objDelays.emplace_back(this);
            return;
        }
}

void CObjDelay::S_OnEnable() { startRoutine(delayRoutine()); }

Routine CObjDelay::delayRoutine() {
    co_await wait::seconds(o_delay);
    if (delayType == ObjDelayType::e01_destroy) pellomar::destroy(node());
    else if (delayType == ObjDelayType::e00_hide) node().setActive(false);
}

void CObjDelayRoot::onEnabled() {
    // Each enabling starts the delays afresh. Items destroyed since they registered are skipped,
    // and a failure to start one is logged without holding up the rest.
    for (const Ref<CObjDelay>& item : objDelays) {
        try {
            if (CObjDelay* delay = item.get()) delay->startRoutine(delay->delayRoutine());
        } catch (const std::exception& failure) {
            logError("错误...Message=={}\nStackTrace=={}", failure.what(), Log::S_GetInfo(failure));
        }
    }
}

} // namespace pellomar
