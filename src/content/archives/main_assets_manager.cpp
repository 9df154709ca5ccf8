#include "content/archives/main_assets_manager.h"

#include "platform/io/files.h"
#include "utils/log/log.h"

#include <algorithm>

namespace pellomar {

AssetBundleUtils::AssetBundleData& MainAssetsManager::data() {
    static AssetBundleUtils::AssetBundleData instance;
    return instance;
}

MainAssetsManager::Updater& MainAssetsManager::updater() {
    static Updater instance;
    return instance;
}

std::string MainAssetsManager::persistencePath() {
    std::string folder = folders().writable;
    std::replace(folder.begin(), folder.end(), '\\', '/');
    return folder + "/AssetBundles";
}

void MainAssetsManager::StartUpdate(bool forceMd5, const std::string& baseUrl, bool useArchives, Progress progress,
                                    Done done) {
    progress(0, "");
    Log::i("MainAssetsManager", "StartUpdate..............._downloadUrl==" + baseUrl + ".....", false);
    if (!useArchives || !updater()) {
        data().Init("Assets", false);
        done(true);
        return;
    }
    updater()(baseUrl, forceMd5, progress, [done](bool ok) {
        Log::i("MainAssetsManager", std::string("StartUpdate....完成....==") + (ok ? "true" : "false") + ".....",
               false);
        data().Init(persistencePath(), true);
        done(ok);
    });
}

} // namespace pellomar
