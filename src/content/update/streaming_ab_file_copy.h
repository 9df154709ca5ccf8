// The first-run copy: fills the writable archive folder from the archives packaged with the app, and records
// their list and version there.
#pragma once

#include <functional>
#include <string>

namespace pellomar::AssetsUplate {

class Md5List;

class StreamingABFileCopy {
public:
    /// The packaged archive folder: the one set here, else "packaged/AssetBundles" beside the program's folder,
    /// else the packaged folder's "AssetBundles".
    static std::string& packagedFolderOverride();
    static std::string packagedFolder();

    StreamingABFileCopy();

    /// Copies when the local folder is missing (network update on) or differs from the packaged set (off).
    void CopyAssetsCheck(const std::string& localFolder, bool isNetworkUpdate,
                         std::function<void(int index, int total)> progress,
                         std::function<void(const std::string& message)> complete);

    std::string streamingPath;

private:
    void IStartCopy(const std::string& source, const std::string& target, const Md5List& list,
                    std::function<void(int, int)> progress, std::function<void(const std::string&)> complete);
};

} // namespace pellomar::AssetsUplate
