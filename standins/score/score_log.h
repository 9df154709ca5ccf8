#pragma once
// The library's own log: one line a message on standard error, as a native library's would go to the system log.

namespace pellomar::score {

void logLine(const char* format, ...) __attribute__((format(printf, 1, 2)));

} // namespace pellomar::score
