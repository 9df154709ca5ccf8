// Local HTML log files: a dark page of coloured lines, one line a message, each message's stack trace hidden until
// its line is clicked. A new file every 3000 messages; messages are written in batches.
#pragma once

#include "utils/log/log.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace pellomar {

class CLogTxtSave {
public:
    /// One queued message.
    struct MLog {
        LogType0 msgType;
        int64_t msgIndex;
        std::string log, stackTrace, time;
    };

    static constexpr int32_t maxMsgNumberLimit = 3000;
    static constexpr size_t kBatch = 300;

    /// Starts file 0 at once. An empty prefixPath becomes the desktop folder + "/logList".
    /// Throws std::runtime_error when the folder or the header cannot be written.
    CLogTxtSave(std::string onlyName, std::string prefixPath, bool isRealtimeSave);
    ~CLogTxtSave();
    CLogTxtSave(const CLogTxtSave&) = delete;

    const std::string& prefixPath() const { return prefixPath_; }
    std::string o_saveFullPath() const;
    void setSaveFullPath(std::string path);

    /// Queues one message; may start a new file and may write the queue. Throws when a write fails.
    void S_AddLog(LogType0 type, std::string_view tag, std::string_view currentTime, std::string_view condition,
                  std::string_view stackTrace);
    /// Writes the queue to the current file and empties it; a failed write keeps the queue and throws.
    void SaveData();
    void S_CreateFile();
    /// Writes the queue, then leaves the list of live logs.
    void S_Clear();

    static void S_SaveDataAll();
    static void S_ClearAll();

private:
    /// Appends the queued lines; a folder that is full or read-only loses them (said once on stderr), since a log
    /// must never stop what it records.
    void saveLocked();
    void createLocked();

    std::string onlyName_;
    std::string prefixPath_;
    std::string fileName_;
    std::string saveFullPath_;
    bool isRealtimeSave_;
    int64_t msgIndex_ = 0;
    int64_t fileIndex_ = 0;
    std::vector<MLog> logList_;
    mutable std::mutex lock_;
    bool registered_ = false;
    bool saveFailed_ = false;
};

/// The HTML of one message: its message line and its stack-trace line.
std::string htmlLogLines(const CLogTxtSave::MLog& message);

} // namespace pellomar
