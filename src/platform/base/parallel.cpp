#include "platform/base/parallel.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace pellomar {

namespace {

constexpr std::size_t kMaxHelpers = 7;

/// One call's jobs. It lives on its caller's stack, and the caller returns only once every job it handed out has
/// finished; all its counters are kept under the team's lock.
struct Batch {
    const std::function<void(std::size_t)>* work = nullptr;
    std::size_t count = 0;
    std::size_t next = 0;     // the first index nobody has taken
    std::size_t finished = 0; // indices done, by anyone
    std::exception_ptr fault; // the first job that threw
};

/// The helpers every call shares. They are started together on the first call and wait for work from then on, so
/// that a call starts no thread: starting one waits while another thread loads a shared library, and a screen's
/// first frame must not wait on a library a worker loads for what comes after it.
class Team {
public:
    static Team& shared() {
        // Never destroyed: a helper may still be finishing a job of a worker's call while the program ends.
        static Team* team = new Team;
        return *team;
    }

    std::size_t size() const { return helpers_; }

    void run(Batch& batch) {
        std::unique_lock lock(mutex_);
        open_.push_back(&batch);
        wake_.notify_all();
        // The caller works on its own call only, so that it never waits on a longer job of another's.
        while (batch.next < batch.count) runOne(batch, lock);
        finishedOne_.wait(lock, [&] { return batch.finished == batch.count; });
    }

private:
    Team() {
        const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
        helpers_ = std::min(cores - 1, kMaxHelpers);
        for (std::size_t i = 0; i < helpers_; ++i) std::thread([this] { help(); }).detach();
    }

    void help() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [&] { return !open_.empty(); });
            runOne(*open_.front(), lock);
        }
    }

    /// Takes the next index of `batch` and runs it unlocked; `lock` is held on entry and on return.
    void runOne(Batch& batch, std::unique_lock<std::mutex>& lock) {
        const std::size_t index = batch.next++;
        if (batch.next == batch.count) open_.erase(std::find(open_.begin(), open_.end(), &batch));
        lock.unlock();
        std::exception_ptr fault;
        try {
            (*batch.work)(index);
        } catch (...) { fault = std::current_exception(); }
        lock.lock();
        if (fault && !batch.fault) batch.fault = fault;
        // The last touch of the batch: once its caller sees every index finished, the batch is gone.
        if (++batch.finished == batch.count) finishedOne_.notify_all();
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable finishedOne_;
    std::vector<Batch*> open_; // calls with indices left to take, oldest first
    std::size_t helpers_ = 0;
};

} // namespace

void eachInParallel(std::size_t count, const std::function<void(std::size_t)>& work) {
    Team& team = Team::shared();
    if (count <= 1 || team.size() == 0) {
        for (std::size_t i = 0; i < count; ++i) work(i);
        return;
    }
    Batch batch;
    batch.work = &work;
    batch.count = count;
    team.run(batch);
    if (batch.fault) std::rethrow_exception(batch.fault);
}

} // namespace pellomar
