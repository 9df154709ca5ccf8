// A log sink for tests: keeps every entry and can be asked what arrived.
#pragma once

#include "utils/log/log.h"

#include <mutex>
#include <string>
#include <vector>

namespace pellomar::testing {

struct LogEntry {
    LogType0 type;
    std::string tag, time, log, stackTrace;
};

class CapturedLog : public ILog {
public:
    explicit CapturedLog(bool filter = false) : filter(filter) { previous = Log::logObj.exchange(this); }
    ~CapturedLog() override { Log::logObj.store(previous); }

    bool IsFilterLog() override { return filter; }
    void S_Log(LogType0 type, std::string_view tag, std::string_view time, std::string_view log,
               std::string_view stackTrace) override {
        std::lock_guard guard(lock);
        entries.push_back({type, std::string(tag), std::string(time), std::string(log), std::string(stackTrace)});
    }
    /// How many entries contain `text` in their message.
    int count(std::string_view text) const {
        std::lock_guard guard(lock);
        int n = 0;
        for (const auto& entry : entries) n += entry.log.find(text) != std::string::npos;
        return n;
    }

    bool filter;
    std::vector<LogEntry> entries;

private:
    mutable std::mutex lock;
    ILog* previous = nullptr;
};

} // namespace pellomar::testing
