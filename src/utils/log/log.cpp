/*
 * Turns logging calls into entries for the one sink held in logObj, and passes notification calls
 * on to the installed I_Tips. The level helpers end in either log, which stamps the current time,
 * or LogStackTrace, which sends a fixed time text and a trace given by the caller. Both ask
 * IsFilterLog first, so with no sink installed an entry is dropped without an error. CTips needs
 * S_Init before use; until then its calls log an error and do nothing else.
 */
#include "utils/log/log.h"

#include "utils/io/c_path.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <fmt/format.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <typeinfo>

namespace pellomar {

std::atomic<ILog*> Log::logObj{nullptr};
CTips* CTips::instance = nullptr;

namespace {

constexpr std::string_view kExplicitTime = "4222555";

// The demangler returns a malloc'ed buffer that must be freed here. A plain C name such as "main"
// is no mangled C++ name, so status is not 0 and the name comes back unchanged.
std::string demangle(const char* name) {
    int status = 0;
    char* text = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    std::string out = status == 0 && text ? text : name;
    std::free(text);
    return out;
}

} // namespace

// Splits epoch milliseconds: 1700000000042 gives 1700000000 seconds and 42 ms, printed as "042".
// localtime_r fills a local struct, so threads that log at once share no buffer.
std::string Log::timeText() {
    int64_t nowMs = wallClockNowMs();
    int64_t ms = nowMs % 1000;
    std::time_t seconds = static_cast<std::time_t>(nowMs / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}:{:03}", local.tm_year + 1900, local.tm_mon + 1,
                       local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, ms);
}

bool Log::IsFilterLog(LogType0 type) {
    ILog* sink = logObj.load(std::memory_order_acquire);
    // No sink counts as filtered, which spares callers the work of building an entry nobody
    // receives.
    if (!sink) return true;
    return sink->IsFilterLog() && type != LogType0::Error && type != LogType0::Exception;
}

// A trace passed in wins over the live stack. Otherwise at most 32 frames are captured, and a
// frame without an exported symbol is printed as its bare address.
std::string Log::GetStackTrace(std::string_view, const std::string* st, int, std::string_view) {
    if (st) return *st;
    void* frames[32];
    int count = backtrace(frames, 32);
    std::string out;
    // The first frames are this function and the facade's own path.
    for (int n = 2; n < count; ++n) {
        Dl_info info{};
        if (dladdr(frames[n], &info) && info.dli_sname) {
            out += "  at ";
            out += demangle(info.dli_sname);
            out += '\n';
        } else {
            out += fmt::format("  at {}\n", frames[n]);
        }
    }
    return out;
}

std::string Log::S_GetInfo(const std::exception& ex, std::string_view, int, std::string_view) {
    // typeid on the reference yields the thrown type, not the static one: a std::runtime_error
    // holding "x" gives "std::runtime_error: x".
    return demangle(typeid(ex).name()) + ": " + ex.what();
}

void Log::log(LogType0 type, std::string_view tag, const LogText& message, bool isShowStackTrace) {
    if (IsFilterLog(type)) return;
    // Loaded again because the sink may have been removed since IsFilterLog looked at it.
    ILog* sink = logObj.load(std::memory_order_acquire);
    if (!sink) return;
    // The stack is walked only after the filter has passed, since symbol lookup is costly.
    std::string trace = isShowStackTrace ? GetStackTrace() : std::string();
    sink->S_Log(type, tag, timeText(), message.text(), trace);
}

void Log::LogStackTrace(LogType0 type, std::string_view tag, const LogText& message, std::string_view stackTrace,
                        bool isAddStackTrace) {
    if (IsFilterLog(type)) return;
    ILog* sink = logObj.load(std::memory_order_acquire);
    if (!sink) return;
    std::string trace(stackTrace);
    if (isAddStackTrace) trace += GetStackTrace();
    sink->S_Log(type, tag, kExplicitTime, message.text(), trace);
}

void Log::i(std::string_view tag, const LogText& message, bool isShowStackTrace) {
    log(LogType0::Log, tag, message, isShowStackTrace);
}
void Log::w(std::string_view tag, const LogText& message, bool isShowStackTrace) {
    log(LogType0::Warning, tag, message, isShowStackTrace);
}
void Log::E(std::string_view tag, const LogText& message, bool isShowStackTrace) {
    log(LogType0::Error, tag, message, isShowStackTrace);
}
void Log::I(std::string_view tag, std::string_view message, std::string_view stackTrace, bool isAddStackTrace) {
    LogStackTrace(LogType0::Log, tag, message, stackTrace, isAddStackTrace);
}
void Log::E2(std::string_view tag, std::string_view message, const std::exception& ex, std::string_view) {
    // The exception's type and message travel in the trace field, while the entry itself reads
    // "message__what".
    LogStackTrace(LogType0::Error, tag, std::string(message) + "__" + ex.what(), S_GetInfo(ex));
}
void Log::Ex(std::string_view, std::string_view message, const std::exception& ex, std::string_view) {
    LogStackTrace(LogType0::Exception, "", std::string(message) + "__" + ex.what(), S_GetInfo(ex));
}
void Log::Ex(std::string_view tag, std::string_view ex) { log(LogType0::Exception, tag, ex, true); }
void Log::Ex(const std::exception& ex) { LogStackTrace(LogType0::Exception, "", ex.what(), S_GetInfo(ex)); }

// Reached from iF when the format does not fit. The arguments "1" and "a" are joined as "1,_a",
// and an empty list reads "null".
void Log::formatFailed(std::string_view tag, std::string_view format, std::span<const std::string> args,
                       std::string_view failure) {
    std::string joined = "null";
    if (!args.empty()) {
        joined.clear();
        for (size_t n = 0; n < args.size(); ++n) joined += (n ? ",_" : "") + args[n];
    }
    std::string report =
        "string.Format()解析错误_" + std::string(format) + "____" + joined + "____" + std::string(failure);
    // Printed to stdout as well, so the report shows even when no sink is installed. The entry
    // below goes through log, which does not format, so the braces of the failed format cannot
    // raise a second error.
    std::fputs((report + "\n").c_str(), stdout);
    log(LogType0::Error, tag, report, true);
}

void CTips::S_Init(I_Tips* tips) {
    static CTips shared;
    // An instance already in place is kept and only its o_Tips changes.
    if (!instance) instance = &shared;
    instance->o_Tips = tips;
}

// Guards each forwarding call below. When it returns false, the caller's endEvent is never run, so
// no flow may depend on it before S_Init.
bool CTips::ready() {
    if (o_Tips) return true;
    Log::EF(tag, "错误.C_Tips未初始化.______");
    return false;
}

void CTips::S_TipsView(std::string_view title, std::string_view content, std::function<void()> endEvent) {
    if (ready()) o_Tips->S_TipsView(title, content, std::move(endEvent));
}
void CTips::S_TipsView2(std::string_view title, std::string_view content, std::function<void(bool)> endEvent) {
    if (ready()) o_Tips->S_TipsView2(title, content, std::move(endEvent));
}
void CTips::S_Toast(std::string_view content) {
    if (ready()) o_Tips->S_Toast(content);
}
void CTips::S_TipsWaitOpen(std::string_view title) {
    if (ready()) o_Tips->S_TipsWaitOpen(title);
}
void CTips::S_TipsWaitClose() {
    if (ready()) o_Tips->S_TipsWaitClose();
}

} // namespace pellomar
