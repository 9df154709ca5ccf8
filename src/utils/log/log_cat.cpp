/*
 * Collects log entries from the Log facade and from the platform's own log, writes them to a local
 * log file, keeps the newest in a ring and streams that ring to a log server. Facade entries
 * arrive in S_Log and platform lines in onEngineLine; both meet in record. GetInstance installs
 * the facade sink, Init opens the file and hooks the platform log, and a sender thread drains the
 * ring once a connection stands. CLogCatMono supplies the frames that refresh the time stamp,
 * start pruning and retry a failed connection.
 */
#include "utils/log/log_cat.h"

#include "platform/base/log.h"
#include "platform/base/loop_rest.h"
#include "platform/scene/engine.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"
#include "utils/io/c_path.h"
#include "utils/net/c_bytes.h"
#include "utils/text/string_extend.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <filesystem>

namespace pellomar {

namespace fs = std::filesystem;

CLogCat* CLogCat::instance = nullptr;
CLogCatMono* CLogCatMono::instance = nullptr;
bool CLogCat::isDebugBuild = false;
std::string CLogCat::bundleId = "com.pellomar.school";
std::string CLogCat::deviceModel;
std::string CLogCat::deviceName;

namespace {

constexpr uint8_t kLogModule = 6;
constexpr uint8_t kHandshake = 2;
// Ends each echoed line, which lets onEngineLine recognise the log cat's own output and not record
// it twice.
constexpr std::string_view kArrow = "→";
constexpr double kPrunePeriod = 120;

// Swaps curly braces for round ones, so "{a}" becomes "(a)"; the length stays the same.
std::string braces(std::string_view text) {
    std::string out(text);
    std::replace(out.begin(), out.end(), '{', '(');
    std::replace(out.begin(), out.end(), '}', ')');
    return out;
}

/// One pruning pass at a time; the next waits for the one before.
std::mutex& pruneLock() {
    static std::mutex lock;
    return lock;
}
/// Joined at exit, so a pass still running finishes first.
struct PruneThread {
    std::thread thread;
    ~PruneThread() {
        // Destroying a std::thread that is still joinable would terminate the process.
        if (thread.joinable()) thread.join();
    }
};
std::thread& pruneThread() {
    static PruneThread holder;
    return holder.thread;
}

// Keeps the `keep` most recently written files below root and removes the rest: with keep 3 and
// five files, the sorted entries 3 and 4 go. A missing root yields an empty list, and a file that
// cannot be removed is passed over.
void keepNewest(const fs::path& root, int keep) {
    std::error_code error;
    std::vector<std::pair<fs::file_time_type, fs::path>> files;
    for (auto it = fs::recursive_directory_iterator(root, error); !error && it != fs::recursive_directory_iterator();
         it.increment(error)) {
        if (it->is_regular_file(error)) files.emplace_back(it->last_write_time(error), it->path());
    }
    if (static_cast<int>(files.size()) < keep) return;
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (size_t n = static_cast<size_t>(keep); n < files.size(); ++n) fs::remove(files[n].second, error);
}

} // namespace

CLogCat::CLogCat() {
    utsname names{};
    // Values set before construction are kept; only empty ones are filled from the system.
    if (deviceModel.empty()) deviceModel = uname(&names) == 0 ? names.machine : "unknown";
    if (deviceName.empty()) {
        // One byte less is offered to gethostname, so the last zero remains as terminator for a
        // long name.
        char host[256] = {};
        deviceName = gethostname(host, sizeof host - 1) == 0 ? host : "device";
    }
}

CLogCat* CLogCat::GetInstance() {
    if (!instance) {
        instance = new CLogCat();
        // From here on facade entries reach the ring, even before Init has opened a file.
        Log::logObj.store(instance);
    }
    return instance;
}

// The sender thread and the sink's lambda both use this object, so both must be gone before its
// members are.
CLogCat::~CLogCat() {
    stopSender();
    if (logSink_ >= 0) removeLogSink(logSink_);
}

void CLogCat::Init(bool editorIsSaveLog, bool editorIsSendLog, bool isRealtimeSave) {
    // Updated on each call, while everything after the next line runs only once.
    o_parameter.o_editorIsSendLog = editorIsSendLog;
    if (isInitComplete_) return;
    isInitComplete_ = true;
    if (Engine::exists()) CLogCatMono::GetInstance();
    deviceInfo_ = bundleId + "_" + deviceModel + "_" + deviceName;
    if (deviceInfo_.size() > 80) deviceInfo_.resize(80);
    // The default folder must be settled before the file is opened and before agePrune looks for
    // old logs in it.
    if (localSavePath_.empty()) localSavePath_ = C_Path::o_dataPath();
    if (o_parameter.isSaveToLocal) {
        try {
            // A file that cannot be created leaves localLog_ empty; the ring, the echo and the
            // server still work.
            localLog_ = std::make_unique<CLogTxtSave>("logList/currLogList", localSavePath_, isRealtimeSave);
        } catch (const std::exception& failure) { logError("日志文件无法创建: {}", failure.what()); }
    }
    agePrune();
    logSink_ = addLogSink([this](LogLevel level, std::string_view text) {
        // Maps platform levels to the numbers of LogType0: Error to 0, Warning to 2, anything else
        // to 3.
        onEngineLine(level == LogLevel::Error ? 0 : level == LogLevel::Warning ? 2 : 3, text);
    });
}

// Removes files below logList older than kMaxFileAgeSeconds, judged by their last write, then the
// folders left empty. Called once, from Init.
void CLogCat::agePrune() {
    std::error_code error;
    fs::path root = fs::path(localSavePath_) / "logList";
    auto now = fs::file_time_type::clock::now();
    for (auto it = fs::recursive_directory_iterator(root, error); !error && it != fs::recursive_directory_iterator();
         it.increment(error)) {
        if (!it->is_regular_file(error)) continue;
        auto age = std::chrono::duration_cast<std::chrono::seconds>(now - it->last_write_time(error)).count();
        if (age > kMaxFileAgeSeconds) fs::remove(it->path(), error);
    }
    // Empty folders go too, deepest first.
    std::vector<fs::path> folders;
    for (auto it = fs::recursive_directory_iterator(root, error); !error && it != fs::recursive_directory_iterator();
         it.increment(error))
        if (it->is_directory(error)) folders.push_back(it->path());
    // A child's path is longer than its parent's, so sorting by length handles "a/b" before "a".
    // Once b is removed, a may be empty and can go in the same pass.
    std::sort(folders.begin(), folders.end(),
              [](const fs::path& a, const fs::path& b) { return a.native().size() > b.native().size(); });
    for (const fs::path& folder : folders)
        if (fs::is_empty(folder, error)) fs::remove(folder, error);
}

std::string CLogCat::localSavePath() const { return localSavePath_; }
// Has to come before the first Init to decide where the log file is opened; a later change does
// not move an open log.
void CLogCat::setLocalSavePath(std::string path) { localSavePath_ = std::move(path); }
std::string CLogCat::logSaveFullPath() const { return localLog_ ? localLog_->o_saveFullPath() : std::string(); }

// The stamp is written by the frame step and read by whichever thread logs, hence the lock and the
// returned copy.
std::string CLogCat::currentTime() const {
    std::lock_guard guard(timeLock_);
    return currentTime_;
}
void CLogCat::setCurrentTime(std::string time) {
    std::lock_guard guard(timeLock_);
    currentTime_ = std::move(time);
}

// The time handed over by the facade is ignored; record uses the frame stamp instead. A view with
// null data becomes a placeholder text, whereas an empty one stays empty.
void CLogCat::S_Log(LogType0 type, std::string_view tag, std::string_view, std::string_view log,
                    std::string_view stackTrace) {
    std::string text = braces(log.data() ? log : std::string_view("null_log"));
    std::string stack = braces(stackTrace.data() ? stackTrace : std::string_view("null_stackTrace"));
    record(type, tag, text, stack);
    S_Oplex_Log(type, text, stackTrace.empty() ? std::string_view() : std::string_view(stack));
}

// Common path of both sources and callable from different threads. The frame body is tag, time,
// text and stack joined by kSeparator, with the level as the message's second id. When the ring
// exceeds kRingSize its oldest frame is dropped, so memory stays bounded while no server is
// connected.
void CLogCat::record(LogType0 type, std::string_view tag, std::string_view text, std::string_view stack) {
    std::string time = currentTime();
    if (localLog_) {
        try {
            localLog_->S_AddLog(type, tag, time, text, stack);
        } catch (const std::exception&) {
            // The HTML log retries with the next message; the entry still reaches the ring and the echo.
        }
    }
    std::string body;
    body.reserve(tag.size() + time.size() + text.size() + stack.size() + 9);
    body.append(tag).append(kSeparator).append(time).append(kSeparator).append(text).append(kSeparator).append(stack);
    std::vector<uint8_t> frame = CBytes::S_MessageSerialize(kLogModule, static_cast<uint8_t>(type), body);
    std::lock_guard guard(ringLock_);
    logList_.push_back(std::move(frame));
    if (logList_.size() > kRingSize) logList_.pop_front();
}

// Splits a platform line at its first line feed: "Boom\nat A" gives the message "Boom" and the
// stack "\nat A\n". A line that begins with a feed is kept whole as the message.
void CLogCat::onEngineLine(int level, std::string_view text) {
    if (text.ends_with(kArrow)) return;
    std::string message(text), stack;
    auto feed = text.find('\n');
    if (feed != std::string_view::npos && feed > 0) {
        message = std::string(text.substr(0, feed));
        stack = std::string(text.substr(feed)) + "\n";
    }
    record(static_cast<LogType0>(level), "", message, stack);
}

// Writes the entry to the platform log and returns the echoed text. Without a colour, "hi" becomes
// "hi →", and with the stack "s" it becomes "hi\ns →". The arrow must stay last, or onEngineLine
// would record the echo again. Assert entries are returned but not written.
std::string CLogCat::S_Oplex_Log(LogType0 type, std::string_view message, std::string_view stackTrace) {
    auto [text, colour] = CString_Extend::S_GetLogColor(message);
    if (colour) text = CString_Extend::S_SetColor(text, *colour);
    std::string echo = stackTrace.empty() ? text + " " + std::string(kArrow)
                                          : text + "\n" + std::string(stackTrace) + " " + std::string(kArrow);
    switch (type) {
    case LogType0::Error:
    case LogType0::Exception: logLine(LogLevel::Error, echo); break;
    case LogType0::Warning: logLine(LogLevel::Warning, echo); break;
    case LogType0::Log: logLine(LogLevel::Info, echo); break;
    case LogType0::Assert: break;
    }
    return echo;
}

// Copies the frames still waiting; those the sender has already taken are no longer among them.
std::vector<std::vector<uint8_t>> CLogCat::ringSnapshot() const {
    std::lock_guard guard(ringLock_);
    return {logList_.begin(), logList_.end()};
}

TcpConnection CLogCat::o_tcpConnect2T4L() const {
    std::lock_guard guard(connectionLock_);
    return connection_;
}

void CLogCat::S_Connect() {
    // Only on a local network, where the log server of the workshop can be reached.
    std::string own = CSTools::S_获取本机IP();
    bool lan = own.starts_with("192.168.") || own.starts_with("10.") || own.starts_with("172.");
    if (!lan) return;
    logWarning("当前设备网络==WiFi， WiFi环境下默认上传log日志到log日志服务器---");
    S_StartUp(o_parameter.ipV4, false);
}

void CLogCat::S_StartUp(std::string ip, bool IsIPV6, uint16_t port) {
    // The address is stored so that frameStep can repeat the attempt with the same values.
    ip_ = std::move(ip);
    IsIPV6_ = IsIPV6;
    port_ = port;
    // Clears the pending retry; otherwise each frame would start another attempt while this one is
    // under way.
    retryAt_ = -1;
    CLogCatMono::GetInstance(); // its frames drive the reconnect pause
    CTcpConnectT2L4::CParameter parameter(ip_, port_, IsIPV6_);
    parameter.d_ConnectResultCallBack = bind(this, &CLogCat::onConnectResult);
    parameter.d_TcpMessageHandleEvent = bind(this, &CLogCat::onServerMessage);
    CTcpConnectT2L4::S_BeginConnect(parameter);
}

// An empty connection means the attempt failed.
void CLogCat::onConnectResult(TcpConnection connection) {
    if (!connection) {
        stopSender();
        logWarning("log日志服务器连接失败___请开启log日志服务器,并重新启动游戏___{}:{}", ip_, port_);
        // Wait before the next attempt, so an absent server costs no busy loop.
        retryAt_ = Time::sinceStart() + kReconnectPause;
        return;
    }
    // Must precede the lines below: it joins an earlier sender, since assigning over a running
    // std::thread terminates the process, and it also resets connection_.
    stopSender();
    {
        std::lock_guard guard(connectionLock_);
        connection_ = connection;
    }
    // Device info is sent before the sender starts, so it goes ahead of the log frames.
    connection->S_SendMessageObs(kHandshake, kHandshake, deviceInfo_);
    // Set before the thread starts, or sendLoop could see false and end at once.
    sending_ = true;
    sender_ = std::thread([this, connection] { sendLoop(connection); });
}

// Answers the server's handshake by sending the device info again. Payloads under two bytes are
// ignored, as are other messages.
void CLogCat::onServerMessage(std::vector<uint8_t> payload) {
    if (payload.size() >= 2 && payload[0] == kHandshake && payload[1] == kHandshake) {
        if (auto connection = o_tcpConnect2T4L()) connection->S_SendMessageObs(kHandshake, kHandshake, deviceInfo_);
    }
}

void CLogCat::sendLoop(TcpConnection connection) {
    while (sending_ && connection->connected()) {
        std::deque<std::vector<uint8_t>> frames;
        {
            std::lock_guard guard(ringLock_);
            // Takes the whole ring in one swap, so threads that log never wait for the network.
            // Frames gathered before the connection go out in the first round; one whose send
            // throws is not put back.
            frames.swap(logList_);
        }
        for (const auto& frame : frames) {
            try {
                connection->S_SendMessage(frame);
            } catch (const std::exception&) { logError("→logCat发送出错...."); }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// Harmless when no sender runs. The flag is cleared first so the loop ends, after the batch in
// hand and its pause at most. Never call it from the sender thread, which would then join itself.
void CLogCat::stopSender() {
    sending_ = false;
    if (sender_.joinable()) sender_.join();
    std::lock_guard guard(connectionLock_);
    connection_.reset();
}

void CLogCat::S_Clear() {
    stopSender();
    if (logSink_ >= 0) removeLogSink(logSink_);
    // Marks the sink as removed, so the destructor does not remove it a second time.
    logSink_ = -1;
    // Cleared only if this object is still the installed sink; facade entries are dropped
    // afterwards.
    if (Log::logObj.load() == this) Log::logObj.store(nullptr);
    CLogTxtSave::S_ClearAll();
    localLog_.reset();
    // The log cat is torn down for good: nothing may use this object after the line below.
    if (instance == this) {
        instance = nullptr;
        delete this;
    }
}

// Starts a background pass that trims the log folder to kMaxKeptFiles. The thread gets its own
// copy of the path and never touches the log cat, so it may outlive it. If the last pass is still
// running, the caller waits for it here.
void CLogCat::S_BackDelectLogFile() {
    CLogCat* cat = instance;
    if (!cat || !cat->o_parameter.isSaveToLocal || !cat->localLog_) return;
    fs::path root = fs::path(cat->localLog_->prefixPath()) / "logList";
    std::lock_guard guard(pruneLock());
    if (pruneThread().joinable()) pruneThread().join();
    try {
        pruneThread() = std::thread([root] { keepNewest(root, kMaxKeptFiles); });
    } catch (const std::exception&) {
        // Pruning waits for the next pass.
    }
}

void CLogCat::frameStep() {
    if (localLog_ || o_tcpConnect2T4L())
        setCurrentTime(floatText(static_cast<float>(Time::sinceStart())) + "_" + std::to_string(Time::frameCount()));
    // Despite its name the field holds the time the next pass is due: a pass at 500 sets it to
    // 620.
    if (lastDelectTime_ < Time::now()) {
        lastDelectTime_ = Time::now() + kPrunePeriod;
        S_BackDelectLogFile();
    }
    if (retryAt_ >= 0 && Time::sinceStart() >= retryAt_) S_StartUp(ip_, IsIPV6_, port_);
}

// Seconds until frameStep has something due. With pruning due at 620 and now 500 that is 120; a
// retry 10 seconds away lowers it to 10. Overdue work gives 0.
double CLogCat::idleFor() const {
    // Lines are stamped with the frame they are logged in: while no frame runs the last stamp holds.
    double soonest = lastDelectTime_ - Time::now();
    if (retryAt_ >= 0) soonest = std::min(soonest, retryAt_ - Time::sinceStart());
    return std::max(0.0, soonest);
}

CLogCatMono* CLogCatMono::GetInstance() {
    // Without an engine there is no node to attach to, so the result is null and no frames drive
    // the log cat.
    if (instance || !Engine::exists()) return instance;
    Node& node = engine().scenes().keptScene().addRoot("CLogCatMono");
    node.keepAcrossScenes();
    instance = &node.add<CLogCatMono>();
    // Reports how long the frame hook may rest; with no log cat the answer is infinity, as no work
    // is due.
    loop_rest::setHooksIdle(static_cast<const Component*>(instance), [] {
        return CLogCat::instance ? CLogCat::instance->idleFor() : std::numeric_limits<double>::infinity();
    });
    return instance;
}

// Resolves a name, logs each address found and returns the first as text, or an empty string when
// the lookup fails. The call blocks until the resolver answers.
std::string CLogCatMono::GetIp(const std::string& domainName) {
    addrinfo* found = nullptr;
    if (getaddrinfo(domainName.c_str(), nullptr, nullptr, &found) != 0) return {};
    std::string first;
    int index = 0;
    for (addrinfo* at = found; at; at = at->ai_next, ++index) {
        char text[INET6_ADDRSTRLEN] = {};
        // The address sits at a different place in the IPv4 and IPv6 structures, so the family
        // decides the cast.
        const void* address = at->ai_family == AF_INET6
                                  ? static_cast<const void*>(&reinterpret_cast<sockaddr_in6*>(at->ai_addr)->sin6_addr)
                                  : static_cast<const void*>(&reinterpret_cast<sockaddr_in*>(at->ai_addr)->sin_addr);
        inet_ntop(at->ai_family, address, text, sizeof text);
        logInfo("域名解析ip_{}_____{}", index, text);
        if (first.empty()) first = text;
    }
    freeaddrinfo(found);
    return first;
}

void CLogCatMono::onFrame() {
    // The first frame is skipped; stamping, pruning and retries begin with the second.
    if (firstFrame_) {
        firstFrame_ = false;
        return;
    }
    if (CLogCat::instance) CLogCat::instance->frameStep();
}

void CLogCatMono::onFocus(bool focused) {
    // Saves the logs when focus is lost; gaining it needs no work.
    if (!focused) CLogTxtSave::S_SaveDataAll();
}

void CLogCatMono::onDestroyed() {
    try {
        CLogTxtSave::S_SaveDataAll();
    } catch (const std::exception&) {
        // Nothing more can be done while the app closes.
    }
    // Uses the same Component pointer as GetInstance did, so the hook registered there is the one
    // replaced.
    loop_rest::setHooksIdle(static_cast<const Component*>(this), {});
    if (instance == this) instance = nullptr;
}

} // namespace pellomar
