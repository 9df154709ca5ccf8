// Faults: what goes wrong inside a handler ends that handler, is logged and counted, and the app goes on.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace pellomar {

/// Thrown on a programming fault that a script or game can cause: a dead reference, an index out of range, a strict
/// parse that failed, a wrong name. Boundaries catch it.
class ScriptError : public std::runtime_error {
public:
    explicit ScriptError(const std::string& what) : std::runtime_error(what) {}
};

/// Logs a caught fault with the place it was caught, and counts it. The exit status is 1 once any was counted.
void reportFault(std::string_view where, std::string_view what);

/// Receives every reported fault (on the thread that caught it); returns an id for `removeFaultSink`.
int addFaultSink(std::function<void(std::string_view where, std::string_view what)> sink);
void removeFaultSink(int id);

/// Faults caught since start (or since the last reset, for tests).
int caughtFaults();
void resetCaughtFaults();

/// Reports the exception in flight; call only from a catch block.
void reportCurrentException(std::string_view where);

/// Runs `f` as a boundary: anything it throws is reported and swallowed. Returns false when it threw.
template <class F>
bool guard(std::string_view where, F&& f) {
    try {
        f();
        return true;
    } catch (...) {
        reportCurrentException(where);
        return false;
    }
}

/// Like `guard`, with a place named by a function that runs only when something was thrown, so that hot paths build
/// no text.
template <class Where, class F>
requires std::is_invocable_v<Where>
bool guardAt(Where&& where, F&& f) {
    try {
        f();
        return true;
    } catch (...) {
        reportCurrentException(where());
        return false;
    }
}

} // namespace pellomar
