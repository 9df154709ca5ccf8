// Watches the whole X screen from outside a program and tells when its picture last changed, so that two programs
// are timed alike: launch to a still, whole screen, whoever drew it.
#pragma once

#include <atomic>
#include <chrono>
#include <thread>

class ScreenWatch {
public:
    /// Starts looking at the display named by DISPLAY every `period`; false from `watching` when it cannot be opened.
    explicit ScreenWatch(std::chrono::milliseconds period = std::chrono::milliseconds(15));
    ~ScreenWatch();
    bool watching() const { return watching_; }
    /// Stops looking and gives when the picture last changed (the start when it never did).
    std::chrono::steady_clock::time_point stop();

private:
    void run();
    std::chrono::milliseconds period_;
    std::atomic<bool> stopping_{false};
    bool watching_ = false;
    void* display_ = nullptr;
    std::chrono::steady_clock::time_point lastChange_;
    std::thread thread_;
};
