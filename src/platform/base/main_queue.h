// Work handed to the main thread from any thread; run at the start of the next frame.
#pragma once

#include <functional>
#include <memory>

namespace pellomar {

class MainQueue {
public:
    MainQueue();
    ~MainQueue();

    /// Thread-safe. Capture values only: the function runs later, on the main thread, inside a boundary.
    void post(std::function<void()> work);
    /// Runs what is queued now (work posted meanwhile waits for the next call). Main thread only.
    void drain();
    bool empty() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace pellomar
