#include "app/wiring/ui_wiring.h"

#include "bridge/host/native_bridge_helper.h"
#include "bridge/share/share_works_to_wechat.h"
#include "content/archives/main_assets_manager.h"
#include "content/images/image_loader.h"
#include "core/lua/panel_manager.h"
#include "core/lua/script_api.h"
#include "core/scenes/zq_scene_manager.h"
#include "platform/base/main_queue.h"
#include "platform/io/files.h"
#include "platform/io/settings.h"
#include "platform/io/storage.h"
#include "platform/render/graphic.h"
#include "platform/render/sprite_atlas.h"
#include "platform/scene/engine.h"
#include "platform/scene/time.h"
#include "platform/ui/scene_back.h"
#include "ui/tools/ui_manager.h"

#include <filesystem>
#include <string>

namespace pellomar::app {

namespace {
/// What the child is told when a setting could not be kept, by the fault its folder met.
std::string_view settingNotSavedWords(StorageFault fault) {
    switch (fault) {
    case StorageFault::NotWritable: return "无法写入应用的文件夹，设置没能保存 Folder not writable: not saved";
    case StorageFault::Full: return "存储空间已满，设置没能保存 Storage full: not saved";
    case StorageFault::None: break;
    }
    return "设置没能保存 Not saved";
}
} // namespace

void wireUi() {
    // A setting that cannot be written holds for this run only; the child is told, once in a while, not at every tap.
    Settings::onWriteFailed([](const std::string& path) {
        if (!Engine::exists()) return;
        // Told while the settings are locked, perhaps on a worker: the toast comes from the main thread.
        engine().queue().post([folder = std::filesystem::path(path).parent_path().string()] {
            static double toldAt = -1e9;
            if (Time::unscaledNow() - toldAt < 20 || !PanelManager::Instance().ready()) return;
            toldAt = Time::unscaledNow();
            // The folder itself says which fault the write met: full, or not writable at all.
            PanelManager::Instance().ShowToast(1, std::string(settingNotSavedWords(checkStorage(folder))));
        });
    });

    SceneBack::leave() = [] { ZqSceneManager::Instance()->BackScene(); };

    auto& capture = UIManager::services();
    capture.saveToAlbum = [](const std::string& path, const std::string& name,
                             std::function<void(const std::string&)> done) {
        NativeBridgeHelper::SavePNGToPhotoAlbum(path, name, std::move(done));
    };
    capture.shareUpload = [](const std::string& name, const std::string& path) {
        ShareWorksToWeChat::Instance().GetUpLoadImageToken(name, path);
    };

    UIKit::pictureSource() = [](Image& image, const std::string& url) {
        Ref<Image> target(&image);
        ImageLoader::Instance().LoadImage(url, image, false, [target] {
            if (target) target->setEnabled(true);
        });
    };

    using UI00::SpriteAtlasUtil;
    auto& loaders = SpriteAtlasUtil::loaders();
    loaders.clear();
    // The main archives; the atlas is copied out, so it outlives an unloaded archive.
    loaders.push_back([](const std::string& path) -> std::shared_ptr<SpriteAtlas> {
        auto* atlas = MainAssetsManager::Load<SpriteAtlas>(path, AssetKind::SpriteAtlas);
        return atlas ? std::make_shared<SpriteAtlas>(*atlas) : nullptr;
    });
    // The files shipped with the app.
    loaders.push_back([](const std::string& path) -> std::shared_ptr<SpriteAtlas> {
        const std::string file = packagedFile(path + ".spriteatlas");
        auto bytes = readFile(file);
        if (!bytes) return nullptr;
        return SpriteAtlas::decode(file, *bytes);
    });
}

} // namespace pellomar::app
