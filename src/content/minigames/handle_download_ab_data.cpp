#include "content/minigames/handle_download_ab_data.h"

#include "platform/base/log.h"
#include "platform/io/files.h"

#include <filesystem>

namespace pellomar::LittleGameAssetsTools {

namespace {
std::string dataFolder() {
    std::string d = folders().writable;
    while (d.size() > 1 && d.back() == '/') d.pop_back();
    return d;
}
} // namespace

std::string HandleDownloadABData::dewnloadDir() { return dataFolder() + "/AssetBundle_LittleGames/"; }

std::optional<std::vector<std::string>> HandleDownloadABData::GetABDownloadInfoArr(int, bool) { return std::nullopt; }

const FileUpdateInfo* HandleDownloadABData::GetFileUpdateInfo(std::string) { return nullptr; }

std::string HandleDownloadABData::GetFileMd5Data(const std::string&) { return {}; }

bool HandleDownloadABData::acceptDownload(const std::string& savePath, const std::string&) {
    return !downloadFileMd5Dic.count(savePath);
}

void HandleDownloadABData::DownloadCompleteSaveMd5(const std::string& savePath) {
    auto found = downloadFileMd5Dic.find(savePath);
    if (found == downloadFileMd5Dic.end() || !found->second) return;
    logInfo("小游戏ab包..保存.md5.txt.......... {}", savePath);
    writeFileAtomic(savePath + ".txt", *found->second);
    found->second.reset();
}

} // namespace pellomar::LittleGameAssetsTools
