#include "content/update/streaming_ab_file_copy.h"

#include "content/update/assets_update_part.h"
#include "content/update/file_tool.h"
#include "platform/base/main_queue.h"
#include "platform/io/files.h"
#include "platform/scene/engine.h"
#include "utils/log/log.h"

#include <algorithm>
#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace pellomar::AssetsUplate {

namespace {
constexpr std::string_view kTag = "AssetsUpdatePart.StreamingABFileCopy";

/// Copies records [from, end) a few at a time, a frame between batches, so that progress can be drawn.
struct CopyRun : std::enable_shared_from_this<CopyRun> {
    std::string source, target, finalTarget, version;
    Md5List list;
    std::function<void(int, int)> progress;
    std::function<void(const std::string&)> complete;
    int next = 0;
    int failed = 0;

    void step() {
        const int total = int(list.size());
        const int pause = std::max(1, total / 20);
        std::error_code ec;
        while (next < total) {
            const Md5File& record = list.records()[std::size_t(next)];
            const std::string from = source + "/" + record.m_path, to = target + "/" + record.m_path;
            Log::i(kTag, "拷贝文件_______" + std::to_string(next) + "________" + from, false);
            fs::create_directories(fs::path(to).parent_path(), ec);
            if (auto bytes = readFile(from); !bytes || !writeFileAtomic(to, *bytes)) {
                Log::E(kTag, "读取出错____ " + from + "___" + to, false);
                ++failed;
            }
            if (progress) progress(next, total);
            const bool wait = next % pause == 0;
            ++next;
            // A pause after the last file too: the list, the version and the end come a frame after its progress.
            if (wait) {
                auto self = shared_from_this();
                Engine::current().queue().post([self] { self->step(); });
                return;
            }
        }
        finish();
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
    run->step();
}

} // namespace pellomar::AssetsUplate
