/*
 * Carries functions from any thread to the main one. `post` appends under the lock, then wakes a
 * resting loop; `drain` swaps the whole list out and runs it unlocked, in posting order, so a
 * running job may post without deadlock.
 */
#include "platform/base/main_queue.h"

#include "platform/base/fault.h"
#include "platform/base/loop_rest.h"

#include <mutex>
#include <vector>

namespace pellomar {

struct MainQueue::Impl {
    mutable std::mutex mutex;
    std::vector<std::function<void()>> work;
};

MainQueue::MainQueue() : impl_(std::make_unique<Impl>()) {}
MainQueue::~MainQueue() = default;

void MainQueue::post(std::function<void()> work) {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->work.push_back(std::move(work));
    }
    loop_rest::wake();
}

void MainQueue::drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(impl_->mutex);
        batch.swap(impl_->work);
    }
    for (auto& w : batch) guard("main-thread queue", w);
}

bool MainQueue::empty() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->work.empty();
}

} // namespace pellomar
