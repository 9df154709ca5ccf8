#include "practice/drum/register_drum.h"

#include "bridge/host/native_bridge_helper.h"
#include "lesson/resources/bit_resource_object_factory.h"
#include "notation/drum/drum_game_manager.h"
#include "platform/scene/engine.h"
#include "platform/script/template.h"
#include "platform/script/type.h"
#include "practice/drum/drum_djembe_practice.h"
#include "practice/drum/drum_djembe_scenes.h"
#include "practice/drum/drum_game_practice.h"

namespace pellomar::drumpractice {

void registerTypes(Registry& registry) {
    TemplateLibrary::global().addKit("practice/drum/kit.lua");
    TemplateLibrary::global().addKit("practice/drum/djembe/kit.lua");
    registry.add<DrumGamePractice>("DrumGamePractice");
    registry.add<DrumDjembePractice>("DrumDjembePractice");
    registry.add<DrumDjembeScene>("DrumDjembeScene");
    registry.add<DrumStaveScene>("DrumStaveScene");
    // A lesson's djembe score (type 22) and djembe score with its video (23, shown as 22).
    BITResourceObjectFactory::registerView(ZIR::ResourceType_DrumStave,
                                           [](int) -> ZIR::IBITResourceObject* { return DrumDjembePractice::Create(); });
    // A lesson's drum practice (resource type 21).
    BITResourceObjectFactory::registerView(ZIR::ResourceType_DrumGamePractice,
                                           [](int) -> ZIR::IBITResourceObject* { return DrumGamePractice::Create(); });
    // Signed in on another device: the score stops as by its play control, which then always pauses.
    PauseSteps::add(DrumGamePractice::kScene, [](PauseContext& context) {
        Node* panelNode = context.sceneRoot ? context.sceneRoot->find("DrumGamePractice/DrumGamePanel") : nullptr;
        if (DrumGameManager* panel = panelNode ? panelNode->get<DrumGameManager>() : nullptr) {
            panel->controllerValue = 2;
            panel->PauseOrStart();
        }
    });
    // The same for the djembe scene: its control shows playing, so that it pauses.
    PauseSteps::add(DrumDjembeScene::kScene, [](PauseContext& context) {
        Node* holder = context.sceneRoot ? context.sceneRoot->find("DrumDjembePractice") : nullptr;
        if (DrumDjembeScene* scene = holder ? holder->get<DrumDjembeScene>() : nullptr) {
            scene->bPlaying = true;
            scene->onCtrl();
        }
    });
}

void addScenes(Engine& engine) {
    engine.scenes().addBuilder(DrumGamePractice::kScene,
                               TemplateLibrary::global().sceneBuilder(DrumGamePractice::kSceneTemplate));
    engine.scenes().addBuilder(DrumDjembeScene::kScene,
                               TemplateLibrary::global().sceneBuilder(DrumDjembeScene::kSceneTemplate));
    engine.scenes().addBuilder(DrumStaveScene::kScene,
                               TemplateLibrary::global().sceneBuilder(DrumStaveScene::kSceneTemplate));
}

} // namespace pellomar::drumpractice
