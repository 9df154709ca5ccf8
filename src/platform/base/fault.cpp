#include "platform/base/fault.h"

#include "platform/base/log.h"

#include <atomic>
#include <exception>

namespace pellomar {
namespace {
std::atomic<int> faults{0};
}

void reportFault(std::string_view where, std::string_view what) {
    ++faults;
    logLine(LogLevel::Error, fmt::format("fault in {}: {}", where, what));
}

int caughtFaults() { return faults.load(); }
void resetCaughtFaults() { faults = 0; }

void reportCurrentException(std::string_view where) {
    try {
        throw;
    } catch (const ScriptError& e) {
        reportFault(where, e.what());
    } catch (const std::exception& e) {
        reportFault(where, fmt::format("{} ({})", e.what(), typeid(e).name()));
    } catch (...) {
        reportFault(where, "unknown exception");
    }
}

} // namespace pellomar
