/*
 * Turns caught exceptions into text, counts and logs them, and tells the registered sinks. Every
 * path ends in `reportFault`, which raises the atomic count, writes an error line and then calls
 * the sinks. The sink list has its own mutex, apart from the count.
 */
#include "platform/base/fault.h"

#include "platform/base/log.h"

#include <atomic>
#include <exception>
#include <mutex>
#include <vector>

namespace pellomar {
namespace {
std::atomic<int> faults{0};
struct FaultSinks {
    std::mutex mutex;
    std::vector<std::pair<int, std::function<void(std::string_view, std::string_view)>>> sinks;
    int nextId = 1;
};
FaultSinks& faultSinks() {
    static FaultSinks s;
    return s;
}
} // namespace

int addFaultSink(std::function<void(std::string_view where, std::string_view what)> sink) {
    FaultSinks& s = faultSinks();
    std::lock_guard lock(s.mutex);
    s.sinks.emplace_back(s.nextId, std::move(sink));
    return s.nextId++;
}

void removeFaultSink(int id) {
    FaultSinks& s = faultSinks();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.sinks, [id](auto& e) { return e.first == id; });
}

void reportFault(std::string_view where, std::string_view what) {
    ++faults;
    logLine(LogLevel::Error, fmt::format("fault in {}: {}", where, what));
    // Sinks run from a copy with the mutex free, so one may add or remove sinks, itself included,
    // without deadlock.
    std::vector<std::function<void(std::string_view, std::string_view)>> copy;
    {
        FaultSinks& s = faultSinks();
        std::lock_guard lock(s.mutex);
        for (auto& [id, sink] : s.sinks) copy.push_back(sink);
    }
    for (auto& sink : copy) sink(where, what);
}

int caughtFaults() { return faults.load(); }
void resetCaughtFaults() { faults = 0; }

void reportCurrentException(std::string_view where) {
    // `ScriptError` must come first: it is a `std::exception` too, and that clause would add a
    // type name.
    try {
        throw;
    } catch (const ScriptError& e) { reportFault(where, e.what()); } catch (const std::exception& e) {
        reportFault(where, fmt::format("{} ({})", e.what(), typeid(e).name()));
    } catch (...) { reportFault(where, "unknown exception"); }
}

} // namespace pellomar
