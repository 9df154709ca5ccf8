// The generators' log: progress and problems, each under the tag of the class that reports it.
#pragma once

#include "codegen/code_writer.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pellomar::codegen {

enum class LogLevel { Error, Log };

struct LogEntry {
    LogLevel level;
    std::string tag;
    std::string text;
};

class GenLog {
public:
    /// Progress, from a template.
    template <class... Args>
    void iF(std::string_view tag, std::string_view tmpl, const Args&... args) {
        add(LogLevel::Log, tag, format(tmpl, args...));
    }
    /// A problem, from a template.
    template <class... Args>
    void EF(std::string_view tag, std::string_view tmpl, const Args&... args) {
        add(LogLevel::Error, tag, format(tmpl, args...));
    }
    /// Progress as it stands.
    void i(std::string_view tag, std::string_view text) { add(LogLevel::Log, tag, std::string(text)); }

    void add(LogLevel level, std::string_view tag, std::string text);

    const std::vector<LogEntry>& entries() const { return entries_; }
    size_t errorCount() const;
    /// Receives every entry as it is made.
    std::function<void(const LogEntry&)> sink;

private:
    std::vector<LogEntry> entries_;
};

} // namespace pellomar::codegen
