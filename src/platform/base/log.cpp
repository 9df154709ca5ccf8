/*
 * Filters each line, then passes it to standard error and the added sinks. The switch, filter,
 * echo flag and sink list live in one object under one mutex. `logLine` copies what it needs under
 * that lock and writes after letting it go.
 */
#include "platform/base/log.h"

#include <cstdio>
#include <mutex>
#include <vector>

namespace pellomar {
namespace {
struct Sinks {
    std::mutex mutex;
    std::vector<std::pair<int, LogSink>> sinks;
    int nextId = 1;
    bool echo = true;
    bool enabled = true;
    LogLevel lowest = LogLevel::Info;
};
// Built on first call, so logging during another file's static initialisation works.
Sinks& sinks() {
    static Sinks s;
    return s;
}
const char* levelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "?";
}
} // namespace

void logLine(LogLevel level, std::string_view text) {
    Sinks& s = sinks();
    std::vector<LogSink> copy;
    bool echo;
    {
        std::lock_guard lock(s.mutex);
        // Levels are compared by their order in the enum: a filter of Warning (1) drops Info (0)
        // and keeps Error (2).
        if (!s.enabled || static_cast<int>(level) < static_cast<int>(s.lowest)) return;
        echo = s.echo;
        copy.reserve(s.sinks.size());
        // The copies let a sink log, or remove itself, without locking the mutex twice.
        for (auto& [id, sink] : s.sinks) copy.push_back(sink);
    }
    // The text may lack a closing null, so its length is passed.
    if (echo) std::fprintf(stderr, "[%s] %.*s\n", levelName(level), static_cast<int>(text.size()), text.data());
    for (auto& sink : copy) sink(level, text);
}

int addLogSink(LogSink sink) {
    Sinks& s = sinks();
    std::lock_guard lock(s.mutex);
    s.sinks.emplace_back(s.nextId, std::move(sink));
    return s.nextId++;
}

void removeLogSink(int id) {
    Sinks& s = sinks();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.sinks, [id](auto& e) { return e.first == id; });
}

void setLogEnabled(bool enabled) {
    Sinks& s = sinks();
    std::lock_guard lock(s.mutex);
    s.enabled = enabled;
}

bool logEnabled() {
    Sinks& s = sinks();
    std::lock_guard lock(s.mutex);
    return s.enabled;
}

void setLogFilter(LogLevel lowest) {
    Sinks& s = sinks();
    std::lock_guard lock(s.mutex);
    s.lowest = lowest;
}

LogLevel logFilter() {
    Sinks& s = sinks();
    std::lock_guard lock(s.mutex);
    return s.lowest;
}

void setLogEcho(bool echo) {
    Sinks& s = sinks();
    std::lock_guard lock(s.mutex);
    s.echo = echo;
}

} // namespace pellomar
