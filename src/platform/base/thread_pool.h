// A few worker threads for blocking or heavy work; results come back on the main thread.
#pragma once

#include "platform/base/callback.h"

#include <functional>
#include <memory>

namespace pellomar {

class MainQueue;

/// Frees what SDL keeps for the calling thread: the text of the last error one of its calls met there. SDL frees it
/// by itself only for the threads it started, so every thread of ours that may call into SDL (pictures are decoded
/// through it) ends with this.
void releaseThreadLocals();

class ThreadPool {
public:
    ThreadPool(MainQueue& results, int threads);
    ~ThreadPool();

    /// Runs `work` on a worker, then `done` with its result on the main thread (skipped if its owner died).
    /// `work` must not touch scene objects.
    template <class R>
    void run(std::function<R()> work, Callback<void(R)> done) {
        auto result = std::make_shared<R>();
        submit([work = std::move(work), result] { *result = work(); },
               [done = std::move(done), result] { done(std::move(*result)); });
    }
    void run(std::function<void()> work, Callback<void()> done = {}) {
        submit(std::move(work), [done = std::move(done)] { done(); });
    }

    /// Jobs queued or running, or whose answer has still to run on the main thread.
    int pending() const;
    /// Jobs queued or running: their work has not finished yet (what it posts may still be to come).
    int working() const;

private:
    void submit(std::function<void()> work, std::function<void()> then);
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace pellomar
