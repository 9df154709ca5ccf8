// Which mini-game archives a game type needs and which of them are still to fetch; and, once one has landed and
// proved to be what the version table says, its side file that marks it as stored.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace pellomar::LittleGameAssetsTools {

struct FileUpdateInfo;

class HandleDownloadABData {
public:
    /// The folder the archives are fetched into, with a trailing "/".
    static std::string dewnloadDir();

    /// With `isGetABNameArr`, the names of every archive the type needs; else the addresses of those not stored.
    /// None when mini-game archives are off, not yet indexed, or the type has none.
    static std::optional<std::vector<std::string>> GetABDownloadInfoArr(int gameType, bool isGetABNameArr);
    static const FileUpdateInfo* GetFileUpdateInfo(std::string abFileName);
    /// MD5, "█" and size of a listed archive.
    static std::string GetFileMd5Data(const std::string& abFileName);
    /// Whether a listed archive still waits for the version the table names: its fetch must not take an earlier
    /// version lying at `savePath` for the new one.
    static bool awaitsVersion(const std::string& savePath);
    /// Whether an archive is stored whole, of whichever version: its side file names its length. An earlier version
    /// stays, and serves, until its replacement has been fetched and checked.
    static bool storedWhole(const std::string& archive);
    /// Whether a fetched file (at `fetchedPath`) may take the place of `savePath`: true for files that were not
    /// listed here, and for listed archives whose size and MD5 match the version table.
    static bool acceptDownload(const std::string& savePath, const std::string& fetchedPath);
    /// Writes the side file of a listed archive that has landed at `savePath`; nothing for any other path.
    static void DownloadCompleteSaveMd5(const std::string& savePath);

    static inline std::map<std::string, std::optional<std::string>> downloadFileMd5Dic;
    static inline std::set<std::string> lastDownloadDic;
    static inline std::int64_t lastDownloadFrame = 0;
};

} // namespace pellomar::LittleGameAssetsTools
