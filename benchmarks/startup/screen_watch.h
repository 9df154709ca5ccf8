// Watches the whole X screen from outside a program and tells when its picture last changed, so that two programs
// are timed alike: launch to a still, whole screen, whoever drew it.
#pragma once

#include <atomic>
#include <chrono>
#include <thread>

class ScreenWatch {
public:
    using Clock = std::chrono::steady_clock;
    /// Starts looking at the display named by DISPLAY every `period`; false from `watching` when it cannot be opened.
    explicit ScreenWatch(std::chrono::milliseconds period = std::chrono::milliseconds(15));
    ~ScreenWatch();
    bool watching() const { return watching_; }
    /// Waits until the picture has changed at least once and then stayed as it is for `quiet`, or until `cap`; true
    /// when it went still so.
    bool waitStill(std::chrono::milliseconds quiet, Clock::time_point cap) const;
    /// Stops looking and gives when the picture last changed (the start when it never did).
    Clock::time_point stop();

private:
    void run();
    std::chrono::milliseconds period_;
    std::atomic<bool> stopping_{false};
    bool watching_ = false;
    void* display_ = nullptr;
    std::atomic<Clock::time_point> lastChange_;
    std::atomic<bool> changed_{false};
    std::thread thread_;
};
