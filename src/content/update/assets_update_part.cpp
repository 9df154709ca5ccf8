/*
 * Brings a stored archive folder up to the server's version. CheckVersion starts a chain of
 * callbacks: onVersion compares the version numbers, onList reads the server's list and cleans the
 * folder against the device's own list, and ICheckUpdate works out what differs and asks for
 * consent when a prompt is set. After that, launch and onDownloaded work through the queue, and
 * report notices the last file. Successes and failures both end in UpdateCompleteSaveVersion,
 * which acts once per object. Saving the device's list removes the version file and only the end
 * writes it again, so an interrupted run is taken up at the next start.
 */
#include "content/update/assets_update_part.h"

#include "content/update/verified_download.h"
#include "platform/base/main_queue.h"
#include "platform/io/files.h"
#include "platform/io/storage.h"
#include "platform/scene/engine.h"
#include "utils/log/log.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>

namespace fs = std::filesystem;

namespace pellomar::AssetsUplate {

namespace {
constexpr std::string_view kTag = "AssetsUpdatePart";
constexpr double kSmallFileTimeout = 2;
constexpr int kFileTimeout = 2000;
/// A list that would take away at least this share of what is stored is doubted, once this many files are stored.
constexpr double kDoubtedShare = 0.5;
constexpr std::size_t kFewestToDoubt = 4;

// One decimal is kept: 1572864 bytes give "1.5", and 20480 bytes give "0.0".
std::string megabytes(int64_t bytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", double(bytes) / double(AssetsUpdatePart::mbSize));
    return text;
}

// The work runs from the engine's queue. Callers capture a shared pointer to the update, which
// keeps it alive until then.
void nextFrame(std::function<void()> work) { Engine::current().queue().post(std::move(work)); }
} // namespace

// The object must be held by a shared_ptr, since shared_from_this throws otherwise; the copy in
// the callback keeps the update alive until the reply comes. One object serves one run: ended_ is
// never set back, so a second run could not reach its end event.
void AssetsUpdatePart::CheckVersion() {
    m_isDownloading = false;
    auto self = shared_from_this();
    fetchBytes(parameter.m_networkPath + std::string(FileTool::c_assetsVersionName), kSmallFileTimeout,
               [self](std::optional<std::string> body) { self->onVersion(std::move(body)); });
}

void AssetsUpdatePart::onVersion(std::optional<std::string> body) {
    const std::string url = parameter.m_networkPath + std::string(FileTool::c_assetsVersionName);
    if (!body) {
        Log::E(kTag, "m_HttpGet失败_" + url, false);
        UpdateCompleteSaveVersion(false, E_State::e02_下载失败, "网络错误,远程版本获取失败。无法更新");
        return;
    }
    auto remote = FileTool::parseVersion(*body);
    if (!remote) {
        Log::E(kTag, "远程版本解析失败___" + *body, false);
        UpdateCompleteSaveVersion(false, E_State::e02_下载失败, "远程版本解析失败。无法更新");
        return;
    }
    m_networkVersion = *remote;
    const std::string localFile = parameter.m_persistenceAssetPath + std::string(FileTool::c_assetsVersionName);
    // A reference to the member, so that a doubted update can write this version back at the end.
    // A missing or unreadable version file leaves noVersion here.
    int64_t& local = m_localVersion;
    local = noVersion;
    if (!fileExists(localFile)) Log::i(kTag, "本地版本信息不存在___" + localFile, false);
    else if (auto parsed = FileTool::readVersion(parameter.m_persistenceAssetPath)) local = *parsed;
    else Log::E(kTag, "__本地版本..解析错误_" + localFile, false);
    // Only equality ends the run: with 7 stored, a server version of 6 starts an update just as 8
    // does, so the server can also go back to older archives.
    if (local == m_networkVersion) {
        UpdateCompleteSaveVersion(true, E_State::e03_版本相同不需要下载,
                                  "版本相同.不用更新...." + std::to_string(m_networkVersion));
        return;
    }
    Log::i(kTag,
           "版本不相同_______networkVersion==" + std::to_string(m_networkVersion) +
               "..........locadVersion==" + std::to_string(local),
           false);
    auto self = shared_from_this();
    fetchBytes(parameter.m_networkPath + std::string(FileTool::c_assetsMd5ListName), kSmallFileTimeout,
               [self](std::optional<std::string> text) {
                   // A failed fetch and a list that does not parse both arrive as nullopt, which
                   // leaves onList one failure case to handle.
                   self->onList(text ? FileTool::FileMd5DicReadTxt(*text) : std::nullopt);
               });
}

void AssetsUpdatePart::onList(std::optional<Md5List> list) {
    // An empty list would delete every archive: it is taken as a broken reply.
    if (!list || list->empty()) {
        UpdateCompleteSaveVersion(false, E_State::e02_下载失败, "远程列表获取失败。无法更新");
        return;
    }
    m_networkFileMd5Dic = std::move(*list);
    m_persistenceFileMd5Dic = FileTool::FileMd5DicReadBytes(parameter.m_persistenceAssetPath);
    // Comes before the comparison because it takes the records of missing or mismatched files out
    // of the device's list. ICheckUpdate then finds no stored record for them and, if the server
    // still lists them, fetches them as new.
    DeleteUncontrolledFile(parameter.m_persistenceAssetPath, m_persistenceFileMd5Dic, parameter.checkFileMd5);
    auto self = shared_from_this();
    nextFrame([self] { self->ICheckUpdate(); });
}

namespace {
// Strips the ending and looks up the rest: "games/birds.zip.temp.resume" is kept if
// "games/birds.zip" is listed, and "old.ab.temp" is not kept when "old.ab" is unlisted.
bool leftForResume(const std::string& relative, const std::map<std::string, int64_t>& listed) {
    for (std::string_view ending : {".temp", ".temp.resume"})
        if (relative.ends_with(ending) && listed.count(relative.substr(0, relative.size() - ending.size())))
            return true;
    return false;
}
} // namespace

// Works on a table from path to recorded size. A listed file met on disk has its entry set to
// kSeen, a negative value that no size read from a list can have, so entries still at 1 or more
// after the pass belong to missing files. The update's own list and version files start out as
// kSeen and are therefore neither deleted nor taken for missing.
void AssetsUpdatePart::DeleteUncontrolledFile(const std::string& folder, Md5List& list, bool checkMd5) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return;
    constexpr int64_t kSeen = -10;
    std::map<std::string, int64_t> table;
    for (const auto& record : list) table[record.m_path] = record.m_fileSize;
    for (const char* own : {"ab-version.xen", "ab-md5List.xen", "ab-md5list.bytes"}) table[own] = kSeen;

    // Paths are collected first and removed afterwards, as it is unspecified whether a directory
    // iterator notices entries deleted while it runs.
    std::vector<fs::path> files, folders;
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        // Tested before is_directory, which looks through a link and would put a link to a folder
        // among the folders.
        if (it->is_symlink(ec)) {
            files.push_back(it->path()); // never followed; not listed either
            continue;
        }
        if (it->is_directory(ec)) folders.push_back(it->path());
        else files.push_back(it->path());
    }
    for (const auto& file : files) {
        const std::string relative = fs::relative(file, folder, ec).generic_string();
        // What a broken download of a listed file left, and the record it can be resumed with: the download checks
        // both (the same address, a validator the server still answers to) before it builds on them.
        if (!fs::is_symlink(file, ec) && leftForResume(relative, table)) continue;
        auto entry = table.find(relative);
        if (entry == table.end() || fs::is_symlink(file, ec)) {
            Log::i(kTag, "删除.黑户文件................." + file.string(), false);
            fs::remove(file, ec);
            continue;
        }
        // Read before the entry is overwritten with kSeen, because the check below still needs the
        // size.
        const int64_t recorded = entry->second;
        entry->second = kSeen;
        const Md5File* record = list.find(relative);
        if (!record) continue;
        const ExpectedFile expected{recorded, checkMd5 ? record->m_md5 : std::string()};
        if (!fileMatches(file.string(), expected)) {
            Log::i(kTag, "删除.大小不同的文件................." + file.string(), false);
            list.erase(relative);
            table.erase(relative);
            fs::remove(file, ec);
        }
    }
    // Walks the table and not the list, since erasing from an Md5List shifts its records. With
    // files of 5120 and 20480 bytes listed and only the first on disk, the values are now -10 and
    // 20480, so just the second record is dropped.
    for (const auto& [path, value] : table)
        if (value >= 1) {
            Log::i(kTag, "删除.虚拟文件................." + path, false);
            list.erase(path);
        }
    // Deepest first, so that a folder whose sub-folders were all empty goes too.
    std::sort(folders.begin(), folders.end(),
              [](const fs::path& a, const fs::path& b) { return a.string().size() > b.string().size(); });
    for (const auto& sub : folders)
        if (fs::is_directory(sub, ec) && fs::is_empty(sub, ec)) {
            Log::i(kTag, "删除空目录................................." + sub.string(), false);
            fs::remove(sub, ec);
        }
}

// The checks for doubt and for storage come before any download or removal, so ending at either
// leaves the archives as the clean-up in onList left them.
void AssetsUpdatePart::ICheckUpdate() {
    Md5List changes = FileTool::CheckMd5Change(m_networkFileMd5Dic, m_persistenceFileMd5Dic);
    if (changes.empty()) {
        UpdateCompleteSaveVersion(true, E_State::e01_DownLoadSuccess, "没有需要跑更新的资源");
        return;
    }
    Log::i(kTag, "检测完成________本地与远程的文件___" + std::to_string(changes.size()) + "个不同", false);
    const auto dropped = std::count_if(changes.begin(), changes.end(),
                                       [](const Md5File& r) { return r.e_fileType == E_FileType::e03_delete; });
    // Measured against the device's list after the clean-up, so files already gone do not count as
    // stored.
    if (listTakesMostAway(std::size_t(dropped), m_persistenceFileMd5Dic.size())) {
        endDoubted("远程列表要删除" + std::to_string(dropped) + "/" + std::to_string(m_persistenceFileMd5Dic.size()) +
                   "个文件,不可信,继续用本地资源");
        return;
    }
    std::error_code ec;
    // Before anything is removed or fetched: a disk that cannot take the new files keeps the old ones whole.
    int64_t need = 0;
    // Sums the net growth: replacing a stored 5120-byte file with one of 20480 bytes adds 15360,
    // and deleting another of 5120 brings the sum to 10240. It turns negative when the update
    // frees more than it adds.
    for (const auto& record : changes) {
        if (record.e_fileType == E_FileType::e02_New) need += record.m_fileSize;
        const std::string path = parameter.m_persistenceAssetPath + "/" + record.m_path;
        if (record.e_fileType != E_FileType::e01_noChange && fs::is_regular_file(path, ec))
            need -= int64_t(fs::file_size(path, ec));
    }
    if (const StorageFault fault = checkStorage(parameter.m_persistenceAssetPath, need); fault != StorageFault::None) {
        noteStorageFault(fault);
        UpdateCompleteSaveVersion(false, E_State::e04_存储无法写入, std::string(storageFaultWords(fault)));
        return;
    }
    // What is stored stays until a fetched and checked file takes its name; what the list no longer names goes once
    // everything new has come.
    dropLater.clear();
    for (const auto& record : changes)
        if (record.e_fileType == E_FileType::e03_delete) dropLater.push_back(record.m_path);
    waitDownLoadMd5Dic.clear();
    downloadTotalSize = 0;
    for (const auto& record : changes)
        if (record.e_fileType == E_FileType::e02_New) {
            waitDownLoadMd5Dic.push_back(record);
            downloadTotalSize += record.m_fileSize;
        }
    downloadTotal = int(waitDownLoadMd5Dic.size());
    auto self = shared_from_this();
    // The answer may come long after this call, so the lambda holds the update by a shared
    // pointer.
    auto start = [self](bool yes) {
        if (yes) self->StartDownLoadNewResources();
        else self->UpdateCompleteSaveVersion(false, E_State::e02_下载失败, "用户取消下载");
    };
    if (parameter.onPromptIsDownLoadEvent) parameter.onPromptIsDownLoadEvent(float(downloadTotalSize) / mbSize, start);
    else start(true);
    // Shows the totals while the prompt still waits. If the answer came within the call, the
    // download has already reported or the run has ended.
    if (!ended_ && !m_isDownloading) report(0);
}

// With 4 files stored, dropping 2 is doubted (2 >= 0.5 * 4); with 5 stored it is not (2 < 2.5).
// With 3 stored, even dropping all 3 is obeyed.
bool AssetsUpdatePart::listTakesMostAway(std::size_t dropped, std::size_t stored) {
    return stored >= kFewestToDoubt && double(dropped) >= kDoubtedShare * double(stored);
}

// doubted_ must be set before the end: it makes UpdateCompleteSaveVersion keep the old version
// number although ok is true.
void AssetsUpdatePart::endDoubted(const std::string& text) {
    doubted_ = true;
    Log::E(kTag, text, false);
    UpdateCompleteSaveVersion(true, E_State::e03_版本相同不需要下载, text);
}

// Saving the list also removes the version file. If the program stops during the downloads, the
// next start finds no version and compares the lists again.
void AssetsUpdatePart::StartDownLoadNewResources() {
    // The device's list says what is on the disk: the stored files, each until its new one has arrived.
    FileTool::FileMd5DicSaveToBytes(m_persistenceFileMd5Dic, parameter.m_persistenceAssetPath);
    if (parameter.onDownLoadStartEvent) parameter.onDownLoadStartEvent();
    downloadCompleteNumber = 0;
    downloadFailNumber = 0;
    report(0);
    if (waitDownLoadMd5Dic.empty()) {
        UpdateCompleteSaveVersion(true, E_State::e01_DownLoadSuccess, "没有需要跑更新的资源..2");
        return;
    }
    // Set before launch, which returns at once while it is false.
    m_isDownloading = true;
    launch();
}

// Starts what both limits allow, then posts itself again while files wait. With 45 queued and none
// finished, the first call starts 11, the second 9, and later ones none until one of the 20 slots
// is free.
void AssetsUpdatePart::launch() {
    if (!m_isDownloading) return;
    for (int started = 0; started < launchesPerFrame && !waitDownLoadMd5Dic.empty() &&
                          int(currentDownLoadList.size()) < allowloadMaxNumber;
         ++started) {
        Md5File record = waitDownLoadMd5Dic.front();
        waitDownLoadMd5Dic.erase(waitDownLoadMd5Dic.begin());
        std::string savePath = parameter.m_persistenceAssetPath + "/" + record.m_path;
        // The path with forward slashes is also the key in currentDownLoadList, so the callback
        // carries this same string.
        std::replace(savePath.begin(), savePath.end(), '\\', '/');
        auto loader = std::make_shared<FileDownLoader>(parameter.m_networkPath + "/" + record.m_path, savePath,
                                                       kFileTimeout, ExpectedFile{record.m_fileSize, record.m_md5});
        // Weak, because the update owns the loader and the loader owns the callback: a shared
        // pointer here would close a cycle.
        std::weak_ptr<AssetsUpdatePart> weak = weak_from_this();
        const int64_t size = record.m_fileSize;
        loader->onComplateEvent = [weak, savePath, size, relative = record.m_path](bool ok) {
            if (auto self = weak.lock()) self->onDownloaded(savePath, relative, size, ok);
        };
        // Registered before the start, so that onDownloaded finds the entry however soon the
        // result comes.
        currentDownLoadList[savePath] = loader;
        loader->StartLoad();
    }
    if (waitDownLoadMd5Dic.empty()) return;
    auto self = shared_from_this();
    nextFrame([self] { self->launch(); });
}

void AssetsUpdatePart::onDownloaded(const std::string& savePath, const std::string& relative, int64_t size, bool ok) {
    auto loader = currentDownLoadList.find(savePath);
    // Wrong bytes where a stored file can serve instead: if every file of the list comes so, the list is doubted.
    if (!ok && loader != currentDownLoadList.end() && loader->second->wrongBytes() &&
        m_persistenceFileMd5Dic.find(relative))
        ++downloadWrongNumber;
    // Frees the slot after a failure too, so launch can go on. wrongBytes is read earlier because
    // this may drop the last reference to the loader.
    if (loader != currentDownLoadList.end()) currentDownLoadList.erase(loader);
    if (ok)
        if (const Md5File* fresh = m_networkFileMd5Dic.find(relative)) {
            // Recorded and saved file by file: a stop after 3 of 10 downloads leaves 7 to fetch
            // next time.
            m_persistenceFileMd5Dic.put(*fresh);
            FileTool::FileMd5DicSaveToBytes(m_persistenceFileMd5Dic, parameter.m_persistenceAssetPath);
        }
    if (!ok) {
        Log::E(kTag, "下载失败了--------------" + savePath, false);
        ++downloadFailNumber;
        // The disk, not the network: the rest would fail the same way.
        if (const StorageFault fault = lastStorageFault(); fault != StorageFault::None) {
            UpdateCompleteSaveVersion(false, E_State::e04_存储无法写入, std::string(storageFaultWords(fault)));
            return;
        }
    }
    // A failed file counts with its full size as well; otherwise the finished count would never
    // reach the total and the run would not end.
    currentDownloadSize += size;
    report(1);
}

// Passing 0 only shows the progress, while 1 counts a file and may end the run.
void AssetsUpdatePart::report(int finished) {
    downloadCompleteNumber += finished;
    if (parameter.onDownLoadProgressEvent)
        parameter.onDownLoadProgressEvent(downloadCompleteNumber, downloadTotal,
                                          megabytes(currentDownloadSize) + "MB/" + megabytes(downloadTotalSize) + "MB");
    // Without the test for 1, the opening report of an empty queue would pass as complete, since 0
    // < 0 is false.
    if (finished != 1 || downloadCompleteNumber < downloadTotal) return;
    // Not one file was what the list says: the list is wrong, not the files.
    if (downloadTotal > 0 && downloadWrongNumber == downloadTotal) {
        endDoubted("全部文件校验失败,远程列表不可信,继续用本地资源");
        return;
    }
    // After any failure the outdated files stay on disk and in the device's list, so the next
    // comparison marks them for deletion again.
    if (downloadFailNumber == 0) {
        std::error_code ec;
        for (const auto& relative : dropLater) {
            Log::i(kTag, "删除过时的文件..............." + relative, false);
            fs::remove(parameter.m_persistenceAssetPath + "/" + relative, ec);
        }
        // Has to precede the final call, which writes the version file that this save removes.
        FileTool::FileMd5DicSaveToBytes(m_networkFileMd5Dic, parameter.m_persistenceAssetPath);
    }
    UpdateCompleteSaveVersion(downloadFailNumber == 0, E_State::e01_DownLoadSuccess,
                              "全部列表.下载完成----失败数量==" + std::to_string(downloadFailNumber));
}

// The first call decides the outcome and later ones return at once, so several failing downloads
// produce one end event.
void AssetsUpdatePart::UpdateCompleteSaveVersion(bool ok, E_State state, const std::string& text) {
    if (ended_) return;
    ended_ = true;
    m_isDownloading = false;
    Log::i(kTag, text, false);
    const std::string versionFile = parameter.m_persistenceAssetPath + std::string(FileTool::c_assetsVersionName);
    std::error_code ec;
    // The old number has to be written again because saving the device's list may have removed it.
    // It differs from the server's, so the next start does not stop at equal versions.
    if (ok && doubted_) {
        // What is stored stays what it was, and the next start asks again.
        if (m_localVersion != noVersion) writeFileAtomic(versionFile, std::to_string(m_localVersion));
    } else if (ok) {
        makeFolders(parameter.m_persistenceAssetPath);
        writeFileAtomic(versionFile, std::to_string(m_networkVersion));
    } else {
        // With no version file, the next start goes on to compare the lists even if the server's
        // version is unchanged.
        fs::remove(versionFile, ec);
    }
    // The callbacks may hold the run that owns this update; letting go of them ends both.
    auto end = std::move(parameter.onDownLoadEndEvent);
    // Keeps the two paths and empties every callback. The end event was moved out first, so it can
    // still be called last, when the state is settled.
    parameter = Parameter{parameter.m_persistenceAssetPath, parameter.m_networkPath};
    for (auto& [_, loader] : currentDownLoadList) loader->Cancel();
    if (end) end(state, ok, text);
}

} // namespace pellomar::AssetsUplate
