// The engine log: every line of the app passes through here on its way to the console, the trace and the log files.
#pragma once

#include <fmt/core.h>

#include <functional>
#include <string>
#include <string_view>

namespace pellomar {

enum class LogLevel { Info, Warning, Error };

/// Writes one line. Lines at error level are routine here (the app logs progress that way); faults are counted
/// apart, by `reportFault`.
void logLine(LogLevel level, std::string_view text);

template <class... Args>
void logInfo(fmt::format_string<Args...> format, Args&&... args) {
    logLine(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void logWarning(fmt::format_string<Args...> format, Args&&... args) {
    logLine(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void logError(fmt::format_string<Args...> format, Args&&... args) {
    logLine(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
}

using LogSink = std::function<void(LogLevel, std::string_view)>;

/// Adds a receiver of every line; returns an id for `removeLogSink`. Sinks run on the thread that logged.
int addLogSink(LogSink sink);
void removeLogSink(int id);

/// The logger's switch and filter, as a developer sets them: a disabled logger, or a line below the filter's level,
/// writes nothing. On, and every level, at start.
void setLogEnabled(bool enabled);
bool logEnabled();
void setLogFilter(LogLevel lowest);
LogLevel logFilter();

/// Whether lines also go to standard error (on by default; tests and headless runs may quiet it).
void setLogEcho(bool echo);

} // namespace pellomar
