#include "content/archives/main_assets_manager.h"

#include "content/archives/archive_template_sources.h"
#include "content/update/asset_bundle_manager.h"
#include "content/update/streaming_ab_file_copy.h"
#include "platform/io/files.h"
#include "utils/log/log.h"

#include <algorithm>
#include <filesystem>

namespace pellomar {

namespace fs = std::filesystem;

AssetBundleUtils::AssetBundleData& MainAssetsManager::data() {
    static AssetBundleUtils::AssetBundleData instance;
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
    if (!useArchives) {
        data().Init("Assets", false);
        done(true);
        return;
    }
    auto proxy = std::make_shared<AssetsUplate::AssetsUpdateToolProxy>();
    proxy->Start(baseUrl, forceMd5, progress, [proxy, done](bool ok, const std::string& message) {
        Log::i("MainAssetsManager", "StartUpdate....完成....==" + message + ".....", false);
        // A first start whose copy of the packaged archives could not be made (a full or read-only disk) runs on the
        // packaged ones themselves.
        std::string folder = persistencePath();
        if (!ok && !fs::is_directory(folder)) {
            Log::E("MainAssetsManager", "no stored archives: running on the packaged ones", false);
            folder = AssetsUplate::StreamingABFileCopy::packagedFolder();
        }
        data().Init(folder, true);
        // From here on templates and their art come from the archives, as shipped.
        TemplateLibrary& library = TemplateLibrary::global();
        library.setSources(archiveTemplateSources(data(), library.defaultSources()));
        if (done) done(ok);
    });
}

} // namespace pellomar
