/*
 * Keeps the loop's resting flag and idle time, and the functions that sleep and wake. `idle` gives
 * the stored time only while resting is on, and 0 otherwise. `wait` does the sleeping, and `wake`
 * calls the waker.
 */
#include "platform/base/loop_rest.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace pellomar::loop_rest {

namespace {
std::atomic<bool> resting{false};
double idleSeconds = 0; // main thread
std::vector<std::pair<const void*, std::function<double()>>> hookAnswers; // main thread
std::function<void(double)> waiter;
std::mutex wakerMutex;
std::function<void()> waker;
} // namespace

void set(bool r) { resting.store(r); }
bool on() { return resting.load(); }

void setIdle(double seconds) { idleSeconds = std::max(0.0, seconds); }
// Can only shorten: after `setIdle(0.5)`, limits of 0.2 and 0.3 leave 0.2.
void limitIdle(double seconds) { idleSeconds = std::clamp(seconds, 0.0, idleSeconds); }
double idle() { return resting.load() ? idleSeconds : 0; }

void setHooksIdle(const void* component, std::function<double()> idle) {
    // Dropping the old answer first keeps one per component, and lets an empty function simply
    // remove it.
    std::erase_if(hookAnswers, [&](const auto& a) { return a.first == component; });
    if (idle) hookAnswers.emplace_back(component, std::move(idle));
}

double hooksIdle(const void* component) {
    for (const auto& [who, idle] : hookAnswers)
        if (who == component) return std::max(0.0, idle());
    return 0;
}

void setWaiter(std::function<void(double)> w) { waiter = std::move(w); }

void wait(double seconds) {
    if (waiter) waiter(seconds);
    // Without a window's events nothing could end a long sleep early.
    else std::this_thread::sleep_for(std::chrono::duration<double>(std::min(seconds, 1.0 / kFrameRate)));
}

void setWaker(std::function<void()> w) {
    std::lock_guard lock(wakerMutex);
    waker = std::move(w);
}

void wake() {
    if (!resting.load()) return;
    std::lock_guard lock(wakerMutex);
    // Runs under the lock, so `setWaker` cannot replace a waker in mid-call; the waker itself must
    // not call `setWaker`.
    if (waker) waker();
}

} // namespace pellomar::loop_rest
