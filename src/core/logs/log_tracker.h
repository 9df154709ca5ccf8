// One-line records of notable failures (network, downloads, sign-in, exceptions) for the cloud log service: one
// GET a record, answer ignored; a record identical to the one before is dropped.
#pragma once

#include <functional>
#include <string>

namespace pellomar {

enum class LogTrackerType { Default = 0, DownloadError = 1, NetworkError = 3, LoginError = 4, Exception = 5 };

class LogTracker {
public:
    static inline const std::string project = "velmora";
    static inline const std::string logstore = "corlen";
    static inline bool logEnable = true;
    /// The request locale of the API client; `app/` wires it.
    static inline std::function<std::string()> locale;

    static void Log(const std::string& logString, LogTrackerType type = LogTrackerType::Default);
    static void LogWithURL(const std::string& url, const std::string& logString, LogTrackerType type);
    static void LogException(const std::string& logMessage, const std::string& stackTrace, const std::string& url);
    static void NSLog(const std::string& log);

    /// The query of a record, every value form-encoded (it begins with "&").
    static std::string recordQuery(LogTrackerType type, const std::string& message, const std::string& url,
                                   const std::string& stackTrace);
    static std::string address(const std::string& query);
    static const std::string& lastLog() { return lastLog_; }

private:
    static void send(LogTrackerType type, const std::string& message, const std::string& url,
                     const std::string& stackTrace);
    static inline std::string lastLog_;
};

/// Forwards the engine's caught faults to the tracker as exception records.
class ErrorLogReport {
public:
    static void Init();
};

/// Copies every engine log line into a dated text file of the run, when started.
class ZqLogTracker {
public:
    static ZqLogTracker& Instance();
    void Init();
    void WriteIntoTxtTown(const std::string& message);
    bool Enable = true;
    std::string path;

private:
    int sink_ = -1;
};

/// Writes errors and exceptions to the engine log.
struct Log2 {
    static void LogE(const std::string& log);
    static void logEx(const std::string& log, const std::exception* ex = nullptr);
};

} // namespace pellomar
