// Watches the device's free memory and the app's memory and processor use: a background thread samples about every
// five seconds (at once when the running game changes), warns through a host alert when memory runs short, and keeps
// the run's samples grouped by game. On focus loss or quit they are saved; the next start posts the saved runs.
#pragma once

#include "platform/scene/behaviour.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace pellomar {

/// The host's memory queries and alert; `app/` wires them. Left empty, the figures come from this machine.
struct MemoryServices {
    std::function<std::int64_t()> totalRam, availableRam, appRamUsage;
    std::function<float()> appCpuUsage;
    std::function<int()> cpuNumber;
    std::function<void(const std::string& title, const std::string& message, const std::string& button)> showAlert;
};

class LoopMemoryCheck : public Behaviour {
public:
    static MemoryServices& services();
    static LoopMemoryCheck& GetInstance();
    static constexpr std::int64_t mbSize = 1048576;
    static constexpr const char* url = "app/app_memory_log";

    struct Paremeter {
        bool ios_isUse = true, android_isUse = true;
        bool ios_isReport = false, android_isReport = false;
        bool ios_isWarningView = true, android_isWarningView = true;
        float ios_minWarningRatio = 45, android_minWarningMemoey = 400;
    };
    struct DataInfo {
        float availableRAM = 0, appCPUUsage = 0, appRAMUsage = 0;
        std::string text() const;
    };

    /// Name of the running game's node; empty while none runs. Set by the mini-game framework.
    void setGameName(std::string name);
    void Save();
    /// Replaces the settings from "1#1#0#0#1#1#45#400"; a text of another shape changes nothing.
    void memory_warning_str(const std::string& value);
    bool IsUse() const;
    bool IsReport() const;
    /// The text of the run's file, as saved.
    std::string fileText() const;
    std::string filePath() const;

protected:
    void onFirstFrame() override;
    void onFrame() override;
    void onFocus(bool focused) override;
    void onQuit() override;
    void onDestroyed() override;

private:
    void sampler();
    void takeSample(const std::string& game, double time);
    void postEarlierRuns();
    void stopThread();

    mutable std::mutex lock_;
    Paremeter paremeter;
    std::vector<std::pair<std::string, std::optional<DataInfo>>> dataDic;
    std::string deviceInfo, date, lastGameName, gameName = "mainScene0";
    float totalRAM = -1000, cpuNumber = 0;
    std::atomic<double> time_{0};
    std::atomic<bool> stop_{false};
    std::thread checkThread;
    std::int64_t lastSaveTime = -100;
};

/// Uploads the log cat's finished HTML log files one at a time through the host, moves each one that the host
/// reports uploaded out of the current folder, and reports its storage key to the log server.
class LogFileReportUtil {
public:
    /// The host's upload of a file under a storage key with a token; it later calls `onUploadComplete`.
    static std::function<void(const std::string& file, const std::string& key, const std::string& token)>& upload();
    static void UploadLogFile(const std::string& logCatReportUrl);
    /// The host's notice: "1" when the upload succeeded.
    static void onUploadComplete(const std::string& result);
    static bool running() { return running_; }

private:
    static void requestToken();
    static void finish();
    static inline std::vector<std::string> uploadLogFileArr;
    static inline std::size_t uploadIndex = 0;
    static inline std::string m_uploadKey;
    static inline bool running_ = false;
};

} // namespace pellomar
