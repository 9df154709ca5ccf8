/*
 * Works out which archives a game type needs, which of them must be fetched, and when a fetched
 * one counts as stored. GetABDownloadInfoArr follows the catalogue's dependencies, compares each
 * side file with HandleData's version table and notes the expected MD5 and size in
 * downloadFileMd5Dic under the save path. That record drives the later steps: acceptDownload
 * checks the fetched file against it, then DownloadCompleteSaveMd5 writes it out as the side file
 * and empties it.
 */
#include "content/minigames/handle_download_ab_data.h"

#include "content/archives/text_lines.h"
#include "content/minigames/handle_data.h"
#include "content/minigames/little_game_assets_tools.h"
#include "content/update/verified_download.h"
#include "platform/data/text.h"
#include "platform/io/files.h"
#include "platform/scene/time.h"
#include "utils/log/log.h"

#include <charconv>
#include <filesystem>

namespace fs = std::filesystem;

namespace pellomar::LittleGameAssetsTools {

namespace {
/// The save path of an address: the download folder and the address's last part, without its query.
std::string savePathOf(const std::string& address) {
    // The query goes first, since it may hold slashes of its own: "x/balance.ab?p=a/b" gives
    // "balance.ab", where cutting at the last slash first would give "b".
    std::string name = address.substr(0, address.find_first_of("?#"));
    name = name.substr(name.rfind('/') == std::string::npos ? 0 : name.rfind('/') + 1);
    return HandleDownloadABData::dewnloadDir() + name;
}
} // namespace

std::string HandleDownloadABData::dewnloadDir() { return dataFolder() + "/AssetBundle_LittleGames/"; }

std::optional<std::vector<std::string>> HandleDownloadABData::GetABDownloadInfoArr(int gameType, bool isGetABNameArr) {
    if (!isUseAssetBundleLoad() || !isUseNetworkUpdate()) return std::nullopt;
    logError("获取小游戏ab包下载列表.......................................gameType=" + std::to_string(gameType));
    Catalogue& c = catalogue();
    const auto* packages = c.packagesOf(gameType);
    if (!packages) {
        logEx("小游戏类型不存在....." + std::to_string(gameType));
        return std::nullopt;
    }
    const std::int64_t frame = Time::frameCount();
    // Names handed out are remembered for one frame, so two requests in the same frame, say for
    // two games sharing an archive, don't both return its address.
    if (frame != lastDownloadFrame) {
        lastDownloadDic.clear();
        lastDownloadFrame = frame;
    }
    std::vector<std::string> names;
    for (GamePackage* game : *packages) c.GetRelyDic(*game, names, "");
    // Packages of type 0 are added to the list of every other type; GetRelyDic skips names already
    // in it.
    if (gameType != 0)
        if (const auto* common = c.packagesOf(0))
            for (GamePackage* game : *common) c.GetRelyDic(*game, names, "");
    if (isGetABNameArr) return names;

    std::vector<std::string> addresses;
    const std::string folder = persistentLoadPath();
    for (const auto& name : names) {
        if (lastDownloadDic.count(name)) continue;
        const std::string archive = folder + "/" + name + ".ab";
        const std::string side = archive + ".txt";
        const FileUpdateInfo* info = GetFileUpdateInfo(name);
        const bool whole = storedWhole(archive);
        // Current, or nothing to fetch it from nor to check it against: what is stored serves.
        if (whole && (!info || readTextFile(side) == GetFileMd5Data(name))) continue;
        if (!whole) {
            // A cut-off copy, or one without its side file, opens nothing: it goes before the fetch.
            std::error_code ec;
            fs::remove(archive, ec);
            fs::remove(side, ec);
        }
        if (!info) {
            logError("没有版本记录的小游戏ab包........." + name);
            continue;
        }
        const std::string address = info->downloadUrl + "/" + name + ".ab";
        // The key equals `archive` above, as dewnloadDir is persistentLoadPath plus a slash; the
        // later steps find the record only by this exact path.
        downloadFileMd5Dic[savePathOf(address)] = GetFileMd5Data(name);
        addresses.push_back(address);
        lastDownloadDic.insert(name);
    }
    return addresses;
}

const FileUpdateInfo* HandleDownloadABData::GetFileUpdateInfo(std::string abFileName) {
    // The table's keys carry the extension, so "balance" and "balance.ab" find the same record.
    if (!abFileName.ends_with(".ab")) abFileName += ".ab";
    auto it = HandleData::fileMd5Dic.find(abFileName);
    return it == HandleData::fileMd5Dic.end() ? nullptr : &it->second;
}

std::string HandleDownloadABData::GetFileMd5Data(const std::string& abFileName) {
    const FileUpdateInfo* info = GetFileUpdateInfo(abFileName);
    return info ? info->md5 + "█" + std::to_string(info->fileSize) : std::string();
}

bool HandleDownloadABData::awaitsVersion(const std::string& savePath) {
    auto found = downloadFileMd5Dic.find(savePath);
    return found != downloadFileMd5Dic.end() && found->second.has_value();
}

bool HandleDownloadABData::storedWhole(const std::string& archive) {
    const auto side = readTextFile(archive + ".txt");
    if (!side || !fileExists(archive)) return false;
    const auto parts = splitAll(*side, "█");
    std::error_code ec;
    const auto length = fs::file_size(archive, ec);
    // Compares lengths only, as decimal text: a side file ending in "█1024" fits an archive of
    // 1024 bytes.
    return parts.size() >= 2 && !ec && std::string(trim(parts[1])) == std::to_string(length);
}

bool HandleDownloadABData::acceptDownload(const std::string& savePath, const std::string& fetchedPath) {
    auto found = downloadFileMd5Dic.find(savePath);
    if (found == downloadFileMd5Dic.end() || !found->second) return true;
    const auto parts = splitAll(*found->second, "█");
    // Stays -1 when the size field doesn't start with a number; the check below then refuses the
    // file, as it does for a missing field or an empty MD5.
    std::int64_t size = -1;
    if (parts.size() >= 2) std::from_chars(parts[1].data(), parts[1].data() + parts[1].size(), size);
    if (parts.size() < 2 || size < 0 || parts[0].empty()) return false;
    if (!fileMatches(fetchedPath, ExpectedFile{size, lowerAscii(parts[0])})) {
        logError("小游戏ab包.大小或md5不对........." + savePath);
        return false;
    }
    return true;
}

void HandleDownloadABData::DownloadCompleteSaveMd5(const std::string& savePath) {
    auto found = downloadFileMd5Dic.find(savePath);
    if (found == downloadFileMd5Dic.end() || !found->second) return;
    log("小游戏ab包..保存.md5.txt.......... " + savePath);
    // This is the text GetABDownloadInfoArr compares side files with, so a later request skips the
    // archive while the table is unchanged. Emptying the record afterwards turns awaitsVersion
    // false.
    writeFileAtomic(savePath + ".txt", *found->second);
    found->second.reset();
}

} // namespace pellomar::LittleGameAssetsTools
