/*
 * Runs jobs on a fixed set of threads and hands their continuations to the main-thread queue.
 * `submit` counts and queues a job; a worker in `loop` takes the oldest, runs it behind `guard`
 * and posts the second half, which runs only if the first went through. The queue is held by
 * reference, so it must outlive the pool.
 */
#include "platform/base/thread_pool.h"

#include "platform/base/fault.h"
#include "platform/base/main_queue.h"

#include <SDL2/SDL_thread.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace pellomar {

void releaseThreadLocals() { SDL_TLSCleanup(); }

struct ThreadPool::Impl {
    MainQueue& results;
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::pair<std::function<void()>, std::function<void()>>> jobs;
    std::vector<std::thread> threads;
    // Shared with the posted continuations, which may run after the pool is gone and still have to
    // lower it.
    std::shared_ptr<std::atomic<int>> pending = std::make_shared<std::atomic<int>>(0);
    std::atomic<int> working{0};
    bool stopping = false;

    explicit Impl(MainQueue& q) : results(q) {}

    void loop() {
        for (;;) {
            std::pair<std::function<void()>, std::function<void()>> job;
            {
                std::unique_lock lock(mutex);
                wake.wait(lock, [&] { return stopping || !jobs.empty(); });
                // No jobs here means the pool is stopping, since nothing else ends the wait with
                // an empty list.
                if (jobs.empty()) return;
                job = std::move(jobs.front());
                jobs.pop_front();
            }
            bool ok = guard("worker job", job.first);
            // The continuation is counted as pending until it has run on the main thread; the job stops working only
            // once it is queued, so that whoever waits for the work finds its answer there.
            results.post([pending = pending, then = std::move(job.second), ok] {
                --*pending;
                if (ok && then) then();
            });
            --working;
        }
    }
};

ThreadPool::ThreadPool(MainQueue& results, int threads) : impl_(std::make_unique<Impl>(results)) {
    for (int i = 0; i < threads; ++i)
        impl_->threads.emplace_back([this] {
            impl_->loop();
            releaseThreadLocals();
        });
}

// Jobs not yet started are dropped; those running finish and post before the joins return.
ThreadPool::~ThreadPool() {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
        impl_->jobs.clear();
    }
    impl_->wake.notify_all();
    for (auto& t : impl_->threads) t.join();
}

void ThreadPool::submit(std::function<void()> work, std::function<void()> then) {
    // Both counts rise before the job is queued, or a quick worker could lower them first and a
    // busy pool would look idle.
    ++*impl_->pending;
    ++impl_->working;
    {
        std::lock_guard lock(impl_->mutex);
        impl_->jobs.emplace_back(std::move(work), std::move(then));
    }
    impl_->wake.notify_one();
}

int ThreadPool::pending() const { return impl_->pending->load(); }

int ThreadPool::working() const { return impl_->working.load(); }

} // namespace pellomar
