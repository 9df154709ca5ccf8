// The reader of request logs over arbitrary lines: a line is read or skipped, never half-read, and a path names
// a route only when it is the route itself or the route with one version folder before its name.
#include "standins/server/server_log.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pellomar::server;
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (auto line = readLogLine(text); line && line->path.empty() && line->kept.empty()) std::abort();
    // The input split in two: a path asked for and a route.
    const std::size_t cut = text.find('\n');
    if (cut == std::string::npos) return 0;
    const std::string asked = text.substr(0, cut), route = text.substr(cut + 1);
    if (namesRoute(asked, route) && asked != route) {
        if (!route.starts_with("/files/") || asked.size() <= route.size() + 1) std::abort();
        // Taking one folder out of what was asked gives the route back.
        bool found = false;
        for (std::size_t at = asked.find('/'); at != std::string::npos && !found; at = asked.find('/', at + 1)) {
            const std::size_t end = asked.find('/', at + 1);
            if (end != std::string::npos && asked.substr(0, at) + asked.substr(end) == route) found = true;
        }
        if (!found) std::abort();
    }
    return 0;
}
