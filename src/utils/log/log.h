// The logging facade of the utility libraries: filters each entry, stamps it and hands it to the one installed sink.
#pragma once

#include "utils/text/composite_format.h"

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace pellomar {

/// Levels on the engine's own scale, so facade entries and caught engine lines sort together.
enum class LogType0 : uint8_t { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

/// The receiver of every facade entry. Called on whatever thread logged.
class ILog {
public:
    virtual ~ILog() = default;
    /// True when only Error and Exception entries should arrive.
    virtual bool IsFilterLog() = 0;
    virtual void S_Log(LogType0 type, std::string_view tag, std::string_view time, std::string_view log,
                       std::string_view stackTrace) = 0;
};

/// A message object: anything with a text form.
class LogText {
public:
    LogText(std::string_view text) : text_(text) {}
    LogText(const std::string& text) : text_(text) {}
    LogText(const char* text) : text_(text ? text : "null_log") {}
    template <class T>
    requires(!std::is_convertible_v<const T&, std::string_view>) LogText(const T& value) : text_(toText(value)) {}
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

class Log {
public:
    /// The installed sink; empty until the log cat installs itself. Entries before that are dropped.
    static std::atomic<ILog*> logObj;

    static void i(std::string_view tag, const LogText& message, bool isShowStackTrace = true);
    static void w(std::string_view tag, const LogText& message, bool isShowStackTrace = false);
    static void E(std::string_view tag, const LogText& message, bool isShowStackTrace = true);
    static void I(std::string_view tag, std::string_view message, std::string_view stackTrace,
                  bool isAddStackTrace = false);
    static void E2(std::string_view tag, std::string_view message, const std::exception& ex,
                   std::string_view exEnd = {});
    static void Ex(std::string_view tag, std::string_view message, const std::exception& ex,
                   std::string_view stackTraceEnd = {});
    static void Ex(std::string_view tag, std::string_view ex);
    static void Ex(const std::exception& ex);

    /// Information: always formatted; a format that does not fit its arguments is logged as an error instead.
    template <class... Args>
    static void iF(std::string_view tag, std::string_view format, const Args&... args) {
        std::string text;
        try {
            text = formatWith(format, args...);
        } catch (const FormatError& failure) {
            const std::string texts[sizeof...(Args) + 1] = {toText(args)..., std::string()};
            formatFailed(tag, format, std::span<const std::string>(texts, sizeof...(Args)), failure.what());
            return;
        }
        log(LogType0::Log, tag, text, true);
    }
    /// Warning: formatted only when arguments are given; a misfit raises FormatError to the caller.
    template <class... Args>
    static void wF(std::string_view tag, std::string_view format, const Args&... args) {
        log(LogType0::Warning, tag, formatIfArgs(format, args...), true);
    }
    /// Error: formatted only when arguments are given; a misfit raises FormatError to the caller.
    template <class... Args>
    static void EF(std::string_view tag, std::string_view format, const Args&... args) {
        log(LogType0::Error, tag, formatIfArgs(format, args...), true);
    }

    /// The plain path: filter, time stamp now, optional call stack.
    static void log(LogType0 type, std::string_view tag, const LogText& message, bool isShowStackTrace = false);
    /// The explicit path: filter, the fixed time text "4222555", the given trace.
    static void LogStackTrace(LogType0 type, std::string_view tag, const LogText& message, std::string_view stackTrace,
                              bool isAddStackTrace = false);
    /// True when an entry of that level is dropped.
    static bool IsFilterLog(LogType0 type);
    /// The current call stack as text, one frame a line.
    static std::string GetStackTrace(std::string_view message = {}, const std::string* st = nullptr, int ShieldLine = 0,
                                     std::string_view end = {});
    /// The description of an exception: its type and message (C++ exceptions carry no stack of their own).
    static std::string S_GetInfo(const std::exception& ex, std::string_view message = {}, int shieldLine = 0,
                                 std::string_view end = {});
    /// "yyyy-MM-dd HH:mm:ss:fff" in local time.
    static std::string timeText();

private:
    static void formatFailed(std::string_view tag, std::string_view format, std::span<const std::string> args,
                             std::string_view failure);
    template <class... Args>
    static std::string formatIfArgs(std::string_view format, const Args&... args) {
        if constexpr (sizeof...(Args) == 0) return std::string(format);
        else return formatWith(format, args...);
    }
};

/// The notification front end the utility libraries offer; the app installs an implementation.
class I_Tips {
public:
    virtual ~I_Tips() = default;
    virtual void S_TipsView(std::string_view title, std::string_view content, std::function<void()> endEvent) = 0;
    virtual void S_TipsView2(std::string_view title, std::string_view content, std::function<void(bool)> endEvent) = 0;
    virtual void S_Toast(std::string_view content) = 0;
    virtual void S_TipsWaitOpen(std::string_view title) = 0;
    virtual void S_TipsWaitClose() = 0;
};

class CTips {
public:
    static constexpr std::string_view tag = "C_Tips";
    static CTips* instance;

    /// Creates the instance on first call; every call installs `tips`, replacing the earlier one.
    static void S_Init(I_Tips* tips);

    virtual ~CTips() = default;
    virtual void S_TipsView(std::string_view title, std::string_view content, std::function<void()> endEvent = {});
    virtual void S_TipsView2(std::string_view title, std::string_view content, std::function<void(bool)> endEvent = {});
    virtual void S_Toast(std::string_view content);
    virtual void S_TipsWaitOpen(std::string_view title);
    virtual void S_TipsWaitClose();

    I_Tips* o_Tips = nullptr;

private:
    bool ready();
};

} // namespace pellomar
