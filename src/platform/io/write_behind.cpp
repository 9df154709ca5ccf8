/*
 * Writes and removes files on one thread, in the order their paths entered the line. The line
 * holds paths and notices, while the latest content for each waiting path lies in a map, so asking
 * again replaces the content without a second job. The thread takes a job under the mutex, works
 * without it, then counts it as landed and wakes the waiters. Reads look at the waiting content,
 * then at what is being written, then at the disk.
 */
#include "platform/io/write_behind.h"

#include "platform/base/fault.h"
#include "platform/base/main_queue.h"
#include "platform/io/files.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>

namespace pellomar {

namespace {
/// What a path is to become: its text, or nothing once it is removed.
using Landing = std::optional<std::string>;

/// A path whose latest landing is waiting in `asked`, or a notice for the main thread.
struct Job {
    std::string path;
    Callback<void()> notice;
    bool isNotice = false;
};
} // namespace

struct WriteBehind::Impl {
    MainQueue& results;
    mutable std::mutex mutex;
    std::condition_variable wake, landedOne;
    std::deque<Job> line;
    std::map<std::string, Landing> asked;
    // What the thread is writing now. It has left asked but may not be on disk yet, so read needs
    // it to bridge the gap.
    std::optional<std::pair<std::string, Landing>> landing;
    std::uint64_t queued = 0, landed = 0;
    // Shared with the notices posted to the main queue, which may run after this object is gone.
    std::shared_ptr<std::atomic<int>> pending = std::make_shared<std::atomic<int>>(0);
    bool stopping = false;
    std::thread thread;

    explicit Impl(MainQueue& q) : results(q) {}

    void ask(std::string path, Landing what) {
        {
            std::lock_guard lock(mutex);
            // Asked for a, b, then a again, the line stays a, b, and a lands first with its second
            // text. The path is copied here because the job below still needs it.
            auto [entry, fresh] = asked.insert_or_assign(path, std::move(what));
            // A path already in the line lands at its place with what was asked last.
            if (!fresh) return;
            line.push_back(Job{std::move(path), {}, false});
            ++queued;
            ++*pending;
        }
        wake.notify_one();
    }

    void loop() {
        for (;;) {
            Job job;
            {
                std::unique_lock lock(mutex);
                wake.wait(lock, [&] { return stopping || !line.empty(); });
                // Stopping alone does not end the loop; it returns once the line is empty, so what
                // was asked before the destructor still lands.
                if (line.empty()) return;
                job = std::move(line.front());
                line.pop_front();
                if (!job.isNotice) {
                    auto entry = asked.find(job.path);
                    // Moved from asked to landing under one lock, so no reader finds the path in
                    // neither.
                    landing.emplace(job.path, std::move(entry->second));
                    asked.erase(entry);
                }
            }
            if (job.isNotice) {
                // A notice counts as landed once it is posted, not once it has run. It leaves
                // pending first, so done no longer sees itself counted.
                results.post([pending = pending, done = std::move(job.notice)] {
                    --*pending;
                    done();
                });
            } else {
                // Reads landing without the mutex: only this thread changes it, and it does so
                // under the mutex for the readers' sake.
                guard("write behind", [&] { land(landing->first, landing->second); });
                --*pending;
            }
            {
                std::lock_guard lock(mutex);
                landing.reset();
                ++landed;
            }
            landedOne.notify_all();
        }
    }

    static void land(const std::string& path, const Landing& what) {
        if (what) {
            writeFileAtomic(path, *what);
            return;
        }
        std::error_code ec;
        // The error code overload does not throw for a file that cannot be removed, and the result
        // is dropped.
        std::filesystem::remove(path, ec);
    }
};

WriteBehind::WriteBehind(MainQueue& results) : impl_(std::make_unique<Impl>(results)) {
    impl_->thread = std::thread([this] { impl_->loop(); });
}

WriteBehind::~WriteBehind() {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
    }
    impl_->wake.notify_all();
    impl_->thread.join();
}

void WriteBehind::write(std::string path, std::string text) { impl_->ask(std::move(path), std::move(text)); }

void WriteBehind::remove(std::string path) { impl_->ask(std::move(path), std::nullopt); }

// An entry that holds nothing is a removal and ends the search; going on to the disk would bring
// back the file that is about to go.
std::optional<std::string> WriteBehind::read(const std::string& path) const {
    {
        std::lock_guard lock(impl_->mutex);
        if (auto entry = impl_->asked.find(path); entry != impl_->asked.end()) return entry->second;
        if (impl_->landing && impl_->landing->first == path) return impl_->landing->second;
    }
    return readTextFile(path);
}

void WriteBehind::whenLanded(Callback<void()> done) {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->line.push_back(Job{{}, std::move(done), true});
        ++impl_->queued;
        ++*impl_->pending;
    }
    impl_->wake.notify_one();
}

void WriteBehind::wait() {
    std::unique_lock lock(impl_->mutex);
    // Fixed at the call: with 5 queued and 3 landed it waits for 5, and jobs added meanwhile do
    // not lengthen the wait.
    const std::uint64_t target = impl_->queued;
    impl_->landedOne.wait(lock, [&] { return impl_->landed >= target; });
}

int WriteBehind::pending() const { return impl_->pending->load(); }

} // namespace pellomar
