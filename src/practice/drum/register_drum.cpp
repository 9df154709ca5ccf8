#include "practice/drum/register_drum.h"

#include "bridge/host/native_bridge_helper.h"
#include "lesson/resources/bit_resource_object_factory.h"
#include "notation/drum/drum_game_manager.h"
#include "platform/scene/engine.h"
#include "platform/script/template.h"
#include "platform/script/type.h"
#include "practice/drum/drum_game_practice.h"

namespace pellomar::drumpractice {

void registerTypes(Registry& registry) {
    TemplateLibrary::global().addKit("practice/drum/kit.lua");
    registry.add<DrumGamePractice>("DrumGamePractice");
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
}

void addScenes(Engine& engine) {
    engine.scenes().addBuilder(DrumGamePractice::kScene,
                               TemplateLibrary::global().sceneBuilder(DrumGamePractice::kSceneTemplate));
}

} // namespace pellomar::drumpractice
