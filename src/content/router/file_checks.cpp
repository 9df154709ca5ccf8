/*
 * Keeps check functions in a table keyed by lower-case name ending. A lookup walks the table in
 * key order and the first ending that fits decides; an empty function passes the file.
 */
#include "content/router/file_checks.h"

#include "platform/data/text.h"

#include <map>

namespace pellomar {

namespace {
std::map<std::string, ReadableCheck>& checks() {
    static std::map<std::string, ReadableCheck> table;
    return table;
}
} // namespace

void addReadableCheck(std::string ending, ReadableCheck check) { checks()[lowerAscii(ending)] = std::move(check); }

bool readableAs(const std::string& name, const std::string& path) {
    const std::string lower = lowerAscii(name);
    for (const auto& [ending, check] : checks())
        if (lower.ends_with(ending)) return !check || check(path);
    return true;
}

} // namespace pellomar
