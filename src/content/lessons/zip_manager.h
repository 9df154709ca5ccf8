// Unpacks downloaded lesson archives without holding up the frame: each unpack runs on a thread of its own, and the
// main thread polls them every 0.02 seconds and reports their state. Entries never land outside the output folder,
// and folders that an archive does not list are made as needed.
#pragma once

#include "utils/engine/singletons.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace pellomar {

struct ZipEntry;

enum class ZipStatusType : int32_t { Error = -1, Ready = 0, Running = 1, Finish = 2 };

using OnZipallBack = std::function<void(const std::string& zipFile, const std::string& outDir, ZipStatusType state,
                                        float percent, const std::string& log)>;
using OnPreUnzip = std::function<bool(const ZipEntry& entry)>;

class ZipWorker {
public:
    ZipWorker(std::string zipFilePath, std::string outdirPath, std::string passWord, OnZipallBack onZipallBack,
              OnPreUnzip onPreUnzip);
    ~ZipWorker();
    ZipWorker(const ZipWorker&) = delete;

    /// A report to the callback, on the main thread.
    void Update();
    bool finished() const { return isFinish; }

    std::string zipFilePath, outdirPath, passWord;
    OnZipallBack onZipallBack;
    OnPreUnzip onPreUnzip;
    std::atomic<int64_t> fileCount{1}, fileCompletedCount{0}, curFileProcessByteCount{0}, curFileTotalByteCount{0};
    float percent = 0;
    std::atomic<bool> isFinish{false}, isError{false};

private:
    void Work();
    std::mutex errorLock_;
    std::string errorMsg;
    std::thread mThread;
};

class ZipManager : public Singleton<ZipManager> {
public:
    static constexpr const char* ZIPMANAGER_UPDATE = "ZIPMANAGER_UPDATE";

    void UnZip(const std::string& zipFilePath, const std::string& outdirPath, const std::string& passWord,
               OnZipallBack onZipallBack, OnPreUnzip onPreUnzip = {});
    void Update();
    /// Unpacks an archive held in memory into a folder.
    bool UnZipData(const std::vector<std::byte>& bytes, const std::string& outdirPath);
    /// The first entry of an archive held in memory.
    std::optional<std::vector<std::byte>> UnZipData(const std::vector<std::byte>& bytes);
    /// Packs a file or a folder; false after an error report.
    bool MakeZipFile(const std::string& sourcePath, const std::string& zipFileName,
                     const std::function<void(ZipStatusType, const std::string&, float)>& onState, int level,
                     const std::string& password, const std::string& comment, const std::string& folderPrefix);

    std::size_t running() const { return mZipWorkerList.size(); }

private:
    std::vector<std::unique_ptr<ZipWorker>> mZipWorkerList;
    bool isUpdate = false;
};

} // namespace pellomar
