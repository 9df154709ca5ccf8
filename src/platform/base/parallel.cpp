#include "platform/base/parallel.h"

#include "platform/base/thread_pool.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace pellomar {

namespace {
constexpr std::size_t kMaxHelpers = 7;
} // namespace

void eachInParallel(std::size_t count, const std::function<void(std::size_t)>& work) {
    std::atomic<std::size_t> next{0};
    auto take = [&] {
        for (std::size_t i; (i = next++) < count;) work(i);
    };
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t helpers = std::min({count > 0 ? count - 1 : 0, cores - 1, kMaxHelpers});
    std::vector<std::thread> threads;
    threads.reserve(helpers);
    for (std::size_t i = 0; i < helpers; ++i)
        threads.emplace_back([&take] {
            take();
            releaseThreadLocals();
        });
    take();
    for (auto& t : threads) t.join();
}

} // namespace pellomar
