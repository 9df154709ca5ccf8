// The log cat: the one sink of the logging facade. It records facade entries and every engine log line into the
// local HTML log, keeps the last 400 as T2L4 frames for an optional log server, and echoes facade entries to the
// engine log. `CLogCatMono` stamps its time text every frame and prunes old files.
#pragma once

#include "platform/scene/behaviour.h"
#include "utils/log/log.h"
#include "utils/log/log_txt_save.h"
#include "utils/net/transport.h"

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace pellomar {

class CLogCat : public ILog, public Trackable {
public:
    static constexpr std::string_view tag = "CLogCat";
    static constexpr uint16_t kServerPort = 45580;
    static constexpr size_t kRingSize = 400;
    static constexpr int kMaxKeptFiles = 20;
    static constexpr int64_t kMaxFileAgeSeconds = 345600;
    /// How long the log cat waits after a failed or lost connection before it tries again.
    static constexpr double kReconnectPause = 3.0;
    static constexpr std::string_view kSeparator = "▅";

    /// Settings; the server addresses are configuration (the stand-in log server listens on this machine).
    struct CParameter {
        std::string ipV4 = "127.0.0.1";
        std::string ipV6 = "::1";
        bool isUseIPv6 = false;
        std::string domainName = "localhost";
        bool isUseDomainName = false;
        bool o_editorIsSendLog = false;
        bool isSaveToLocal = true;
    };

    /// The log cat; the first call creates it and installs it as the facade's sink.
    static CLogCat* GetInstance();
    static CLogCat* instance;
    /// Whether this is a debug build; release builds let only errors and exceptions through the facade.
    static bool isDebugBuild;
    /// Device facts for the server handshake: bundle id, model and name.
    static std::string bundleId, deviceModel, deviceName;

    ~CLogCat() override;

    void Init(bool editorIsSaveLog, bool editorIsSendLog, bool isRealtimeSave);
    bool isInitComplete() const { return isInitComplete_; }
    std::string localSavePath() const;
    void setLocalSavePath(std::string path);
    std::string logSaveFullPath() const;
    CLogTxtSave* localLog() const { return localLog_.get(); }
    const std::string& deviceInfo() const { return deviceInfo_; }
    CParameter o_parameter;

    bool IsFilterLog() override { return !isDebugBuild; }
    void S_Log(LogType0 type, std::string_view tag, std::string_view time, std::string_view log,
               std::string_view stackTrace) override;
    /// Echoes a message to the engine log, marked with a trailing arrow; returns the echoed text.
    std::string S_Oplex_Log(LogType0 type, std::string_view message, std::string_view stackTrace);
    /// Starts the log-server connection on a local network.
    void S_Connect();
    void S_StartUp(std::string ip, bool IsIPV6, uint16_t port = kServerPort);
    /// Removes the engine hook, clears every HTML log and destroys the log cat; `GetInstance` makes a new one.
    void S_Clear();
    static void S_BackDelectLogFile();

    /// The frames waiting for the server (oldest first).
    std::vector<std::vector<uint8_t>> ringSnapshot() const;
    /// The stamp of every message: seconds since start-up, "_", the frame number.
    std::string currentTime() const;
    void setCurrentTime(std::string time);
    TcpConnection o_tcpConnect2T4L() const;

    /// The per-frame step of `CLogCatMono`: the time stamp, the pruning and a due reconnect.
    void frameStep();
    /// Seconds until `frameStep` has work beyond stamping the frame: the next pruning of old files or reconnection.
    double idleFor() const;

private:
    CLogCat();
    void record(LogType0 type, std::string_view tag, std::string_view text, std::string_view stack);
    void onEngineLine(int level, std::string_view text);
    void onConnectResult(TcpConnection connection);
    void onServerMessage(std::vector<uint8_t> payload);
    void sendLoop(TcpConnection connection);
    void stopSender();
    void agePrune();

    std::unique_ptr<CLogTxtSave> localLog_;
    std::string localSavePath_;
    std::string deviceInfo_;
    bool isInitComplete_ = false;
    int logSink_ = -1;

    mutable std::mutex ringLock_;
    std::deque<std::vector<uint8_t>> logList_;
    mutable std::mutex timeLock_;
    std::string currentTime_;

    mutable std::mutex connectionLock_;
    TcpConnection connection_;
    std::thread sender_;
    std::atomic<bool> sending_{false};
    std::string ip_;
    bool IsIPV6_ = false;
    uint16_t port_ = kServerPort;
    double retryAt_ = -1;
    double lastDelectTime_ = 0;
};

/// The log cat's scene object: stamps the time text, prunes old files every 120 seconds, writes the HTML queues
/// when the app loses focus and when it is destroyed.
class CLogCatMono : public Behaviour {
public:
    static CLogCatMono* GetInstance();
    static CLogCatMono* instance;
    /// The first address a host name resolves to.
    static std::string GetIp(const std::string& domainName);

protected:
    void onFrame() override;
    void onFocus(bool focused) override;
    void onDestroyed() override;

private:
    bool firstFrame_ = true;
};

} // namespace pellomar
