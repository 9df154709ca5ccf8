// The asset update at start-up: asks the API for the asset index, keeps its app-wide values, fills the writable
// archive folder from the packaged archives, updates it from the content server, and then opens the archive index.
//
//   AssetBundleManager::Init(false, onProgress, [](bool ok) { ok ? openMain() : offerRepair(); });
#pragma once

#include "content/update/assets_update_part.h"

#include <functional>
#include <memory>
#include <string>

namespace pellomar {

class JsonNode;

namespace AssetsUplate {

class StreamingABFileCopy;

/// One update run: the first-run copy, then the hot update when a server folder is given.
class AssetsUpdateToolProxy : public std::enable_shared_from_this<AssetsUpdateToolProxy> {
public:
    using Progress = std::function<void(float fraction, const std::string& text)>;
    using End = std::function<void(bool ok, const std::string& text)>;

    static std::string m_persistencePath();
    /// Removes the device's version, so that the next update compares the lists.
    static void DelectVersion();

    void Start(const std::string& url, bool isForceCheckMd5, Progress progress, End end);
    void Start(const std::string& url, const std::string& artName, bool isForceCheckMd5, Progress progress, End end);

    std::string url, artName;
    bool forceMd5 = false;
    Progress onProgreEent;
    End onEndEent;

private:
    void CopyFileProgre(int index, int total);
    void CopyFileComplete(const std::string& message);
    void finish(bool ok, const std::string& text);

    std::shared_ptr<AssetsUpdatePart> _assetsUpdatePart;
    std::shared_ptr<StreamingABFileCopy> _streamingAbFileCopy;
};

} // namespace AssetsUplate

class AssetBundleManager {
public:
    static constexpr std::string_view _tag = "AssetBundleManager";
    using Progress = std::function<void(float fraction, const std::string& text)>;
    using Complete = std::function<void(bool ok)>;

    static void Init(bool isForceCheckMd5, Progress onProgress, Complete onComplete);
    /// Keeps the app-wide values of an asset index reply; false when it has no usable data.
    static bool storeReply(const JsonNode& reply);
    /// The addresses and version facts of an index reply's data, which every reader of it keeps alike.
    static void storeVersionFields(const JsonNode& data);
    /// The mini-game archive folder on the content server: the setting "littleGame_downloadUrl", else the folder
    /// "AssetBundle_LittleGames" beside the main archive folder; empty without either.
    static std::string littleGameUrl(const std::string& mainUrl);
    /// The seconds before asking again after the n-th failure in a row.
    static float retryDelay(int failures);
};

} // namespace pellomar
