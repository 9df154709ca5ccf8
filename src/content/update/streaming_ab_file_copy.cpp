#include "content/update/streaming_ab_file_copy.h"

#include "content/update/assets_update_part.h"
#include "content/update/file_tool.h"
#include "platform/base/main_queue.h"
#include "platform/base/thread_pool.h"
#include "platform/io/files.h"
#include "platform/scene/engine.h"
#include "utils/log/log.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <exception>
#include <filesystem>
#include <memory>
#include <span>
#include <vector>

namespace fs = std::filesystem;

namespace pellomar::AssetsUplate {

namespace {
constexpr std::string_view kTag = "AssetsUpdatePart.StreamingABFileCopy";

/// Writes a new file plainly, unflushed: the copy folder is taken whole or not at all by its name (`CopyRun::finish`).
/// False on any failure, a full disk too; a part written is removed.
bool writeUnflushed(const std::string& path, std::span<const std::byte> bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = true;
    for (std::size_t done = 0; ok && done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0; // a write that takes nothing has found no room
        if (ok) done += static_cast<std::size_t>(n);
    }
    if (::close(fd) != 0) ok = false;
    if (!ok) ::unlink(path.c_str());
    return ok;
}

bool flushFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

/// Copies the records on a worker, in list order, and reports each file on the main thread as it is done: a frame
/// spent on every file (a few dozen archives) held the start-up screen far longer than the copy itself takes.
struct CopyRun : std::enable_shared_from_this<CopyRun> {
    std::string source, target, finalTarget, version;
    Md5List list;
    std::function<void(int, int)> progress;
    std::function<void(const std::string&)> complete;
    /// Set by the worker once every file is copied and, when none was lost, flushed to disk; read on the main
    /// thread once the worker's answer has come.
    bool flushed = false;
    int failed = 0;

    void start() {
        auto self = shared_from_this();
        MainQueue& queue = Engine::current().queue();
        // The list, the version and the end come a frame after the last file's progress, so that the start-up screen
        // shows the copy full before it goes on.
        Engine::current().pool().run(
            [self, &queue] {
                // A copy that could not go on is one that lost files: its folder is not taken.
                try {
                    self->copyAll(queue);
                } catch (const std::exception& e) {
                    self->flushed = false;
                    Log::E(kTag, std::string("拷贝出错____ ") + e.what(), false);
                }
            },
            detached([self, &queue] { queue.post([self] { self->finish(); }); }));
    }

    /// The worker's part: each file read and written plainly, told to the main thread, then all flushed together.
    void copyAll(MainQueue& queue) {
        std::error_code ec;
        bool whole = true;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const Md5File& record = list.records()[i];
            const std::string from = source + "/" + record.m_path, to = target + "/" + record.m_path;
            fs::create_directories(fs::path(to).parent_path(), ec);
            // Written plainly: the copy folder takes its name only once every file in it is flushed.
            auto bytes = readFile(from);
            const bool lost = !bytes || !writeUnflushed(to, *bytes);
            whole = whole && !lost;
            queue.post([self = shared_from_this(), i, from, to, lost] { self->copied(int(i), from, to, lost); });
        }
        flushed = whole && flushCopies();
    }

    void copied(int index, const std::string& from, const std::string& to, bool lost) {
        Log::i(kTag, "拷贝文件_______" + std::to_string(index) + "________" + from, false);
        if (lost) {
            Log::E(kTag, "读取出错____ " + from + "___" + to, false);
            ++failed;
        }
        if (progress) progress(index, int(list.size()));
    }

    /// Flushes every copied file and the folders that hold them, in one pass at the end.
    bool flushCopies() const {
        std::vector<std::string> holders{target};
        for (const Md5File& record : list.records()) {
            const std::string to = target + "/" + record.m_path;
            if (!flushFile(to)) return false;
            std::string holder = fs::path(to).parent_path().string();
            if (std::find(holders.begin(), holders.end(), holder) == holders.end()) holders.push_back(std::move(holder));
        }
        for (const std::string& holder : holders) syncFolder(holder);
        return true;
    }

    void finish() {
        std::error_code ec;
        // A copy that lost files (a full disk) is not taken for whole: the folder stays as it was, and the next start
        // copies again.
        if (failed > 0) {
            fs::remove_all(target, ec);
            Log::E(kTag, "拷贝失败____" + std::to_string(failed) + " 个文件没有拷贝到 " + finalTarget, false);
            if (complete) complete("拷贝失败");
            return;
        }
        if (!flushed) {
            fs::remove_all(target, ec);
            Log::E(kTag, "拷贝失败____ 文件没有写到磁盘 " + finalTarget, false);
            if (complete) complete("拷贝失败");
            return;
        }
        if (version.empty()) {
            Log::E(kTag, "拷贝.获取版本号.错误____" + source + std::string(FileTool::c_assetsVersionName), false);
        } else {
            FileTool::FileMd5DicSaveToBytes(list, target);
            writeFileAtomic(target + std::string(FileTool::c_assetsVersionName), version);
        }
        // The copy is made beside the folder and takes its name only when whole, so that a copy cut off by the
        // app's end is done again at the next start.
        fs::remove_all(finalTarget, ec);
        fs::rename(target, finalTarget, ec);
        if (ec) Log::E(kTag, "拷贝.改名失败____" + target + "  " + ec.message(), false);
        else syncFolder(fs::path(finalTarget).parent_path().string());
        Log::i(kTag, "拷贝默认数据完成", false);
        if (complete) complete("拷贝完成");
    }
};
} // namespace

std::string& StreamingABFileCopy::packagedFolderOverride() {
    static std::string folder;
    return folder;
}

std::string StreamingABFileCopy::packagedFolder() {
    if (!packagedFolderOverride().empty()) return packagedFolderOverride();
    std::error_code ec;
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const fs::path beside = program.parent_path().parent_path() / "packaged" / "AssetBundles";
        if (fs::is_directory(beside, ec)) return beside.generic_string();
    }
    std::string folder = folders().packaged;
    std::replace(folder.begin(), folder.end(), '\\', '/');
    return folder + "/AssetBundles";
}

StreamingABFileCopy::StreamingABFileCopy() : streamingPath(packagedFolder()) {}

void StreamingABFileCopy::CopyAssetsCheck(const std::string& localFolder, bool isNetworkUpdate,
                                          std::function<void(int, int)> progress,
                                          std::function<void(const std::string&)> complete) {
    std::error_code ec;
    if (fs::is_directory(localFolder, ec) && isNetworkUpdate) {
        if (complete) complete("目录存在.不需要拷贝");
        return;
    }
    Md5List packaged = FileTool::FileMd5DicReadTxt_File(streamingPath);
    if (packaged.empty()) {
        if (complete) complete("加载配置表==null.不需要拷贝");
        return;
    }
    if (!isNetworkUpdate) {
        Md5List device = FileTool::FileMd5DicReadBytes(localFolder);
        AssetsUpdatePart::DeleteUncontrolledFile(localFolder, device);
        if (FileTool::CheckMd5Change(packaged, device).empty()) {
            if (complete) complete("本地文件与包内文件相同.不需要拷贝");
            return;
        }
        fs::remove_all(localFolder, ec);
    }
    Log::i(kTag, "开始拷贝.........." + streamingPath + " → " + localFolder, false);
    IStartCopy(streamingPath, localFolder, packaged, std::move(progress), std::move(complete));
}

void StreamingABFileCopy::IStartCopy(const std::string& source, const std::string& target, const Md5List& list,
                                     std::function<void(int, int)> progress,
                                     std::function<void(const std::string&)> complete) {
    auto run = std::make_shared<CopyRun>();
    run->source = source;
    run->finalTarget = target;
    run->target = target + ".part";
    std::error_code ec;
    fs::remove_all(run->target, ec);
    run->list = list;
    run->progress = std::move(progress);
    run->complete = std::move(complete);
    run->version = std::string(readTextFile(source + std::string(FileTool::c_assetsVersionName)).value_or(""));
    makeFolders(run->target);
    run->start();
}

} // namespace pellomar::AssetsUplate
