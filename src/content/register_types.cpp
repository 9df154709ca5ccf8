/*
 * Makes the loading scene known to the engine: its types and pause step are registered, plain text
 * becomes a loadable asset kind, and a scene builder is made from the scene's template.
 * registerTypes may run again on the same registry without adding anything twice.
 */
#include "content/register_types.h"

#include "bridge/host/native_bridge_helper.h"
#include "content/archives/asset_kind.h"
#include "content/archives/c_load_asset_bundles.h"
#include "content/lessons/deal_game_data.h"
#include "content/router/load_resource_scene.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/script/template.h"
#include "platform/script/type.h"

namespace pellomar::content {

void registerTypes(Registry& registry) {
    // One name stands for the whole block, so the pause step too is added once.
    if (!registry.find("LoadResourceScene")) {
        registry.add<LoadResourceScene>("LoadResourceScene");
        registry.add<DownloadGameResource>("DownloadGameResource");
        registry.add<CLoadAssetBundles>("CLoadAssetBundles");
        // A sign-in elsewhere does not cut a loading short: its alert waits until the files are in.
        PauseSteps::add(LoadResourceScene::kScene, [](PauseContext& context) {
            if (!context.sceneRoot) return;
            auto* scene = context.sceneRoot->get<LoadResourceScene>();
            if (!scene) return;
            context.deferred = true;
            scene->needBack = true;
            // AllResourcesComplete clears needBack and runs this instead of opening the target;
            // the dialog's callback then calls it again, and that second call opens the target.
            scene->allResourcesCompleteCallback = [show = context.showDialog, alive = Ref<LoadResourceScene>(scene)] {
                if (show)
                    show([alive] {
                        if (alive) alive->AllResourcesComplete();
                    });
            };
        });
    }
    if (AssetKinds::global().find(typeid(TextAsset))) return;
    AssetKinds::global().add<TextAsset>("text", [](std::string_view, std::span<const std::byte> bytes) {
        // Built with an explicit length, so zero bytes inside the text are kept.
        return std::make_unique<TextAsset>(std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    });
}

void addScenes(Engine& engine) {
    engine.scenes().addBuilder(LoadResourceScene::kScene,
                               TemplateLibrary::global().sceneBuilder(LoadResourceScene::kTemplate));
}

} // namespace pellomar::content
