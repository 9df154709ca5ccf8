#include "platform/base/parallel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

namespace {

using pellomar::eachInParallel;

std::size_t threadsOfThisProcess() {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) ++n;
    return n;
}

void pause() { std::this_thread::sleep_for(std::chrono::milliseconds(2)); }

TEST(EachInParallel, RunsEveryIndexOnceFromSeveralCallersAndFromInsideJobs) {
    for (const std::size_t count : {0u, 1u, 2u, 7u, 100u}) {
        std::vector<std::atomic<int>> runs(count);
        eachInParallel(count, [&](std::size_t i) { ++runs[i]; });
        for (std::size_t i = 0; i < count; ++i) EXPECT_EQ(runs[i], 1) << "index " << i << " of " << count;
    }

    // Four callers at once, each of whose jobs makes a call of its own.
    constexpr std::size_t kOuter = 12, kInner = 5;
    std::vector<std::atomic<int>> inner(4 * kOuter * kInner);
    std::vector<std::thread> callers;
    for (std::size_t c = 0; c < 4; ++c)
        callers.emplace_back([&, c] {
            eachInParallel(kOuter, [&, c](std::size_t o) {
                eachInParallel(kInner, [&, c, o](std::size_t i) { ++inner[(c * kOuter + o) * kInner + i]; });
            });
        });
    for (auto& t : callers) t.join();
    EXPECT_TRUE(std::all_of(inner.begin(), inner.end(), [](const auto& n) { return n == 1; }));
}

// Starting a thread waits while another thread loads a shared library, so a call must not start any.
TEST(EachInParallel, ACallStartsNoThreadAndStillSharesTheWork) {
    eachInParallel(16, [](std::size_t) { pause(); });
    const std::size_t before = threadsOfThisProcess();
    std::atomic<std::size_t> most{0};
    std::mutex lock;
    std::condition_variable started;
    std::set<std::thread::id> workers;
    bool first = true;
    const bool shared = std::thread::hardware_concurrency() > 1;
    eachInParallel(16, [&](std::size_t) {
        const std::size_t now = threadsOfThisProcess();
        for (std::size_t seen = most; now > seen && !most.compare_exchange_weak(seen, now);) {}
        std::unique_lock guard(lock);
        workers.insert(std::this_thread::get_id());
        started.notify_all();
        // The first job waits until a job has started on another thread: the sharing is proved, not raced.
        if (shared && std::exchange(first, false))
            started.wait_for(guard, std::chrono::seconds(10), [&] { return workers.size() > 1; });
    });
    EXPECT_EQ(most, before);
    if (shared) EXPECT_GT(workers.size(), 1u);
}

TEST(EachInParallel, AJobThatThrowsLeavesTheOthersToRunAndReachesTheCaller) {
    std::atomic<int> ran{0};
    EXPECT_THROW(eachInParallel(20,
                                [&](std::size_t i) {
                                    ++ran;
                                    if (i == 3) throw std::runtime_error("bad picture");
                                }),
                 std::runtime_error);
    EXPECT_EQ(ran, 20);
    // The helpers are still there for the next call.
    std::atomic<int> again{0};
    eachInParallel(20, [&](std::size_t) { ++again; });
    EXPECT_EQ(again, 20);
}

} // namespace
