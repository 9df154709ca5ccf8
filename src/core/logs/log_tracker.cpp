/*
 * Turns a failure into a query string and sends it to the cloud log service as a single GET, and
 * separately mirrors engine log lines into a text file. The public logging calls of LogTracker
 * that make records all meet in send, which checks the switch, builds the record, drops a repeat
 * and fires the request. Faults caught by the engine arrive through a sink that hands them to the
 * main queue first. The last record is kept in an unlocked static, so send must not run on two
 * threads at once.
 */
#include "core/logs/log_tracker.h"

#include "core/net/api_sender.h"
#include "core/state/app_paths.h"
#include "core/state/service_settings.h"
#include "core/state/user_helper.h"
#include "platform/base/fault.h"
#include "platform/base/log.h"
#include "platform/base/main_queue.h"
#include "platform/device/profile.h"
#include "platform/io/files.h"
#include "platform/net/http.h"
#include "platform/scene/engine.h"

#include <ctime>
#include <fstream>
#include <mutex>

namespace pellomar {

namespace {
const char* typeName(LogTrackerType type) {
    switch (type) {
    case LogTrackerType::Default: return "Default";
    case LogTrackerType::DownloadError: return "DownloadError";
    case LogTrackerType::NetworkError: return "NetworkError";
    case LogTrackerType::LoginError: return "LoginError";
    case LogTrackerType::Exception: return "Exception";
    }
    return "Default";
}
} // namespace

std::string LogTracker::recordQuery(LogTrackerType type, const std::string& message, const std::string& url,
                                    const std::string& stackTrace) {
    const UserHelper& user = UserHelper::Instance();
    std::string q;
    // Each pair brings its own leading "&", so the result can be appended straight after an
    // existing parameter: type Default with message "ok" starts "&Type=Default&Message=ok".
    auto add = [&](const char* key, const std::string& value) {
        q += std::string("&") + key + "=" + formEncode(value);
    };
    add("Type", typeName(type));
    add("Message", message);
    add("UID", user.UID());
    add("Phone", user.maskedTelphone());
    add("Device_Model", device().model);
    add("Device_Name", AppPaths::deviceName);
    add("Version", AppPaths::appVersion);
    // Calling an unset std::function throws, so an unwired locale is sent as an empty value.
    add("Locale", locale ? locale() : std::string());
    add("bundleId", AppPaths::bundleId);
    if (!url.empty()) add("URL", url);
    if (!stackTrace.empty()) add("StackTrace", stackTrace);
    return q;
}

std::string LogTracker::address(const std::string& query) {
    return "http://" + project + "." + ServiceSettings::cloudLogHost() + "/logstores/" + logstore +
           "/track?APIVersion=0.6.0" + query;
}

void LogTracker::send(LogTrackerType type, const std::string& message, const std::string& url,
                      const std::string& stackTrace) {
    if (!logEnable) return;
    const std::string query = recordQuery(type, message, url, stackTrace);
    // The query carries no time, so the same failure twice in a row compares equal. Only the
    // latest record is remembered: A, A, B, A sends A, B, A.
    if (query == lastLog_) return;
    lastLog_ = query;
    auto request = HttpRequest::create(HttpMethod::Get, address(query));
    request->header("Cache-Control", "no-cache").timeout(10);
    request->send();
}

void LogTracker::Log(const std::string& logString, LogTrackerType type) { send(type, logString, "", ""); }

void LogTracker::LogWithURL(const std::string& url, const std::string& logString, LogTrackerType type) {
    send(type, logString, url, "");
}

// Takes the stack trace before the URL, while send takes them the other way round.
void LogTracker::LogException(const std::string& logMessage, const std::string& stackTrace, const std::string& url) {
    send(LogTrackerType::Exception, logMessage, url, stackTrace);
}

// Passes the text as an argument, not as the format, so braces in it are printed as they are.
void LogTracker::NSLog(const std::string& log) { logInfo("{}", log); }

void ErrorLogReport::Init() {
    // Once for the process: a second start would forward every fault twice.
    static bool started = false;
    if (started) return;
    started = true;
    addFaultSink([](std::string_view where, std::string_view what) {
        // Without an engine there is no queue to post to, and the fault makes no record.
        if (!Engine::exists()) return;
        // The views need not outlive this call, so the text is copied into a string that the
        // queued task owns.
        std::string message = fmt::format("fault in {}: {}", where, what);
        // Sinks run on the thread that logged; the record goes out from the main thread.
        Engine::current().queue().post([message] { LogTracker::LogException(message, "", ""); });
    });
}

ZqLogTracker& ZqLogTracker::Instance() {
    static ZqLogTracker tracker;
    return tracker;
}

void ZqLogTracker::Init() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char name[64];
    std::strftime(name, sizeof name, "/%Y-%m-%d-%H-%M-%S.txt", &tm);
    // The name is fixed to the second of the start: a run begun at 09:07:02 gets a file ending in
    // "-09-07-02.txt".
    path = folders().writable + name;
    // A negative sink_ means none is registered yet. A repeated Init changes path but adds no
    // second sink, so lines are not doubled and go to the new file.
    if (sink_ < 0)
        sink_ = addLogSink([this](LogLevel level, std::string_view text) {
            static std::mutex lock;
            if (!Enable) return;
            const char* type = level == LogLevel::Error ? "Error" : level == LogLevel::Warning ? "Warning" : "Log";
            std::lock_guard guard(lock);
            // The temporary stream closes at the end of the statement, so each line is handed to
            // the file before the lock is released.
            std::ofstream(path, std::ios::app) << type << " : " << text << "\nstackTrace:\n\n\n";
        });
    logError("logPath = {}", path);
}

void ZqLogTracker::WriteIntoTxtTown(const std::string& message) { std::ofstream(path, std::ios::app) << message; }

void Log2::LogE(const std::string& log) { logError("{}", log); }

// When an exception is given its text is reported and log is not used.
void Log2::logEx(const std::string& log, const std::exception* ex) { reportFault("Log2", ex ? ex->what() : log); }

} // namespace pellomar
