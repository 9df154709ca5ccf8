/*
 * Formats a message into a fixed buffer, cutting text beyond 511 characters, and prints it with a
 * prefix.
 */
#include "score_log.h"

#include <cstdarg>
#include <cstdio>

namespace pellomar::score {

void logLine(const char* format, ...) {
    char buffer[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    std::fprintf(stderr, "ruvarozizi: %s\n", buffer);
}

} // namespace pellomar::score
