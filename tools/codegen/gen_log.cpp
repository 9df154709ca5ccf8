#include "codegen/gen_log.h"

#include <algorithm>

namespace pellomar::codegen {

void GenLog::add(LogLevel level, std::string_view tag, std::string text) {
    entries_.push_back(LogEntry{level, std::string(tag), std::move(text)});
    if (sink) sink(entries_.back());
}

size_t GenLog::errorCount() const {
    return static_cast<size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const LogEntry& e) { return e.level == LogLevel::Error; }));
}

} // namespace pellomar::codegen
