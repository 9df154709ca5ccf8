// The mini-game archive index: reads the index files of the archive folder into the catalogue and the table of
// expected archive versions, copies the packaged archives into the mini-game folder on the first start, and deletes
// archives there that are no longer current.
//
//   ab-fileList.txt                     ab-md5List.xen
//   █4,34█balance█assets/games/balance/  █
//   	balance_game.lua                   	d41d8cd9...█1024█balance.ab
//
// Started once, after the main asset update. Whatever needs the index (the loading page's download lists) waits
// with `whenReady` until every index file has arrived or failed.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace pellomar::LittleGameAssetsTools {

/// One expected archive.
struct FileUpdateInfo {
    explicit FileUpdateInfo(std::string path = {}) : path(std::move(path)) {}
    void Init(const std::string& md5, std::int64_t fileSize, const std::string& downloadUrl, int version);

    std::string path;
    std::string md5;
    std::int64_t fileSize = 0;
    std::string downloadUrl;
    int version = 0;
};

class HandleData {
public:
    using Lines = std::vector<std::string>;
    using Reader = std::function<void(const Lines& lines, bool ok)>;

    static constexpr std::string_view ab_fileListFileName = "/ab-fileList.txt";
    static constexpr std::string_view ab_relyFileName = "/ab-rely.txt";
    static constexpr std::string_view ab_routingTableFileName = "/LittleGame_routingTable.txt";
    static constexpr std::string_view ab_routingABRelyFileName = "/LittleGame_routingABRely.txt";
    static constexpr std::string_view ab_md5ListFileName = "/ab-md5List.xen";
    static constexpr std::string_view ab_listFileName = "/ab-list.xen";

    /// Runs once per process: a non-empty argument replaces the base address; then the first-run copy and the
    /// index requests.
    static void Init(const std::string& downloadUrl = {});
    /// Reads the index files of a local folder instead of asking the server.
    static void InitCoreDataFileLoad(const std::string& rootPath);
    /// Overlays the version table with the list of increment `version` (a decimal number) from <base>.<version>.
    static void IncrementInit(const std::string& version);
    /// Asks `base + fileName`; the lines without CRs go to `reader`, none on failure.
    static void HttpReq(const std::string& base, std::string_view fileName, Reader reader, bool failIsError);

    static void ReadABFileList(const Lines& lines);
    static void ReadABRelyList(const Lines& lines);
    static void ReadRoutingList(const Lines& lines);
    static void ReadRoutingABRelyList(const Lines& lines);
    /// Records of a version list; returns false when a line is malformed (the reading stops there).
    static bool ReadABMd5(const Lines& lines, const std::string& downloadUrl, int version);
    /// Deletes the archives of the mini-game folder that the version table does not vouch for.
    static void ClearOblFile();
    /// The packaged archives into the mini-game folder, when that folder does not exist yet.
    static void CopyPackagedFiles();

    /// After the first start: packaged archives the mini-game folder lacks and that are still current (their side
    /// file matches the version table), so that a game that came with an app update is there without a download.
    static void CopyCurrentPackagedArchives();
    /// Calls `callback` once every index request of `Init` has come back (at once when they have, or when
    /// archive loading is off). Before `Init` it waits for `Init`.
    static void whenReady(std::function<void()> callback);
    static bool isReady();

    /// The packaged folder of the mini-game archives: the packaged files' "AssetBundle_LittleGames", else the
    /// packer's output beside the program.
    static std::string packagedFolder();
    /// Replaces that folder (tests); empty for the usual one.
    static std::string& packagedFolderOverride();

    /// Forgets the run: for tests.
    static void resetForTests();

    static inline std::string downloadUrl;
    static inline std::map<std::string, FileUpdateInfo> fileMd5Dic;
    static inline bool isInitEnd = false;
};

} // namespace pellomar::LittleGameAssetsTools
