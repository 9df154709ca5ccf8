#include "platform/base/loop_rest.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

namespace pellomar::loop_rest {

namespace {
std::atomic<bool> resting{false};
std::function<void(double)> waiter;
std::mutex wakerMutex;
std::function<void()> waker;
} // namespace

void set(bool r) { resting.store(r); }
bool on() { return resting.load(); }

void setWaiter(std::function<void(double)> w) { waiter = std::move(w); }

void wait(double seconds) {
    if (waiter) waiter(seconds);
    else std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

void setWaker(std::function<void()> w) {
    std::lock_guard lock(wakerMutex);
    waker = std::move(w);
}

void wake() {
    if (!resting.load()) return;
    std::lock_guard lock(wakerMutex);
    if (waker) waker();
}

} // namespace pellomar::loop_rest
