// One hot update of an archive folder against the content server: compare versions, fetch the server's list when
// they differ, bring the folder in line with the device's list, fetch what changed or is new (at most 20 at once,
// each checked against the list and only then put in place of the stored file), remove what went once all has come,
// and record the new list and version. A list that would take most of what is stored away, or whose files all fail
// their sums, is doubted: nothing changes, the stored files serve, and the next start asks again.
#pragma once

#include "content/update/file_tool.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace pellomar::AssetsUplate {

class FileDownLoader;

class AssetsUpdatePart : public std::enable_shared_from_this<AssetsUpdatePart> {
public:
    enum class E_State { e01_DownLoadSuccess = 1, e02_下载失败 = 2, e03_版本相同不需要下载 = 3, e04_存储无法写入 = 4 };
    static constexpr const char* E_StateNa[] = {"未知", "下载成功", "网络错误，或资源不存在", "版本相同不需要下载",
                                                "存储无法写入"};
    static constexpr int allowloadMaxNumber = 20;
    /// Downloads started in one frame at most.
    static constexpr int launchesPerFrame = 11;
    static constexpr int64_t mbSize = 1048576;
    /// A version that a folder without a version file counts as.
    static constexpr int64_t noVersion = -10;

    struct Parameter {
        std::string m_persistenceAssetPath;
        std::string m_networkPath;
        std::function<void(int finished, int total, const std::string& size)> onDownLoadProgressEvent;
        std::function<void(float megabytes, std::function<void(bool)> answer)> onPromptIsDownLoadEvent;
        std::function<void()> onDownLoadStartEvent;
        std::function<void(E_State, bool ok, const std::string& text)> onDownLoadEndEvent;
        /// Also checks the MD5 of every file on disk (the repair).
        bool checkFileMd5 = false;
    };

    Parameter parameter;

    void CheckVersion();

    /// Keeps in `folder` only files that `list` names with their recorded size (and MD5, when asked); drops from
    /// the list the records of files that are missing; removes empty sub-folders.
    static void DeleteUncontrolledFile(const std::string& folder, Md5List& list, bool checkMd5 = false);

    /// Whether a list that would take `dropped` of the `stored` files away is to be doubted rather than obeyed.
    static bool listTakesMostAway(std::size_t dropped, std::size_t stored);

    int downloadTotal = 0, downloadCompleteNumber = 0, downloadFailNumber = 0, downloadWrongNumber = 0;
    int64_t downloadTotalSize = 0, currentDownloadSize = 0;
    int inFlight() const { return int(currentDownLoadList.size()); }

private:
    void onVersion(std::optional<std::string> body);
    void onList(std::optional<Md5List> list);
    void ICheckUpdate();
    void StartDownLoadNewResources();
    void launch();
    void onDownloaded(const std::string& savePath, const std::string& relative, int64_t size, bool ok);
    /// Ends without obeying a list that cannot be right: what is stored serves, and the next start asks again.
    void endDoubted(const std::string& text);
    void report(int finished);
    void UpdateCompleteSaveVersion(bool ok, E_State state, const std::string& text);

    bool m_isDownloading = false;
    bool ended_ = false;
    int64_t m_networkVersion = 0;
    int64_t m_localVersion = noVersion;
    bool doubted_ = false;
    /// Stored files the new list no longer names: removed once the update has all it fetched.
    std::vector<std::string> dropLater;
    Md5List m_networkFileMd5Dic;
    Md5List m_persistenceFileMd5Dic;
    std::vector<Md5File> waitDownLoadMd5Dic;
    std::map<std::string, std::shared_ptr<FileDownLoader>> currentDownLoadList;
};

} // namespace pellomar::AssetsUplate
