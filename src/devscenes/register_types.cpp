#include "devscenes/register_types.h"

#include "devscenes/bounce_dev_scene.h"
#include "devscenes/djembe_editor_dev_scene.h"
#include "devscenes/eat_fish_dev_scene.h"
#include "devscenes/mini_game_dev_scene.h"
#include "platform/device/profile.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/script/template.h"
#include "platform/script/type.h"

namespace pellomar::devscenes {

void registerTypes(Registry& registry) {
    registry.add<EatFishDevScene>("EatFishDevScene");
    registry.add<BounceDevScene>("BounceDevScene");
    registry.add<DjembeEditorDevScene>("DjembeEditorDevScene");
    registry.add<MiniGameDevScene, GameHostBase>("MiniGameDevScene");
}

void addScenes(Engine& engine) {
    if (!device().keyboard) return;
    engine.scenes().addBuilder(EatFishDevScene::kScene, TemplateLibrary::global().sceneBuilder(EatFishDevScene::kTemplate));
    engine.scenes().addBuilder(BounceDevScene::kScene, TemplateLibrary::global().sceneBuilder(BounceDevScene::kTemplate));
    engine.scenes().addBuilder(DjembeEditorDevScene::kScene,
                               TemplateLibrary::global().sceneBuilder(DjembeEditorDevScene::kTemplate));
    engine.scenes().addBuilder(MiniGameDevScene::kScene,
                               TemplateLibrary::global().sceneBuilder(MiniGameDevScene::kTemplate));
}

} // namespace pellomar::devscenes
