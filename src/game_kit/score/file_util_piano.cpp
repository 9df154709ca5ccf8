/*
 * Turns a score's address into a path inside the writable "qvt" folder and downloads the score
 * there. A download first works out its save path, which also creates the folder, and an empty
 * path ends it before any request is sent.
 */
#include "game_kit/score/file_util_piano.h"

#include "platform/io/files.h"
#include "utils/log/log.h"

namespace pellomar::FileUtil_Piano {

namespace {
constexpr const char* kTag = "FileUtil_Piano";
}

std::string getLastPath(const std::string& url, bool gogogo) {
    if (!gogogo || url.empty()) return {};
    // With no "/" in the address, rfind gives npos and adding 1 wraps to 0, so the whole string is
    // kept. "a/song.qvt?v=2" becomes "song.qvt".
    std::string last = url.substr(url.rfind('/') + 1);
    return last.substr(0, last.find('?'));
}

void CreateDirIfNotExists(const std::string& dirFullPath) {
    if (!makeFolders(dirFullPath)) Log::E(kTag, "创建文件夹失败......" + dirFullPath, false);
}

std::string getQvtSavePath(const std::string& qvt_url, bool gogogo) {
    if (gogogo) Log::E(kTag, "gogogog", false);
    const std::string folder = folders().writable + "/qvt";
    CreateDirIfNotExists(folder);
    const auto path = safeJoin(folder, getLastPath(qvt_url, true));
    if (!path) {
        Log::E(kTag, "乐谱地址没有可用的文件名......" + qvt_url, false);
        return {};
    }
    return *path;
}

void downloadQvt(const std::string& qvt_url, APIRequest::APIDownloadCompleteCallback completeCallback) {
    const std::string savePath = getQvtSavePath(qvt_url, false);
    // Created before the path check because the failure callback also takes a request.
    auto request = APIRequest::Create("");
    if (savePath.empty()) {
        if (completeCallback) completeCallback(*request, false, 0, savePath);
        return;
    }
    request->DownloadFile(qvt_url, savePath, {}, completeCallback, false);
}

} // namespace pellomar::FileUtil_Piano
