/*
 * Registers the cursor-fish practices and scene class by name, and gives an engine the template
 * builder for that scene. registerTypes also adds a pause step under kScene, the key addScenes
 * uses too; the step looks up the current scene only when it runs.
 */
#include "games/cursor_fish/register_types.h"

#include "game_kit/base/game_catalogue.h"
#include "bridge/host/native_bridge_helper.h"
#include "games/cursor_fish/cursor_fish_game_scene.h"
#include "games/cursor_fish/cursor_fish_practice.h"
#include "platform/scene/engine.h"
#include "platform/script/template.h"
#include "platform/script/type.h"

namespace pellomar::cursor_fish {

void registerTypes(Registry& registry) {
    registry.add<CursorFishPractice, LittleGameBase>("CursorFishPractice");
    registry.add<CursorFishGamePractice, CursorFishPractice>("CursorFishGamePractice");
    registry.add<CursorFishDemoGamePractice, CursorFishPractice>("CursorFishDemoGamePractice");
    registry.add<CursorFishGameScene>("CursorFishGameScene");
    // Signed in on another device: a playing score pauses as by its toggle.
    PauseSteps::add(CursorFishGameScene::kScene, [](PauseContext&) {
        // The step stays registered whether or not a scene exists, so an empty current means
        // nothing to pause.
        if (CursorFishGameScene* scene = CursorFishGameScene::current.get()) scene->pauseForSignIn();
    });
}

void addScenes(Engine& engine) {
    engine.scenes().addBuilder(CursorFishGameScene::kScene,
                               TemplateLibrary::global().sceneBuilder(CursorFishGameScene::kTemplate));
}

} // namespace pellomar::cursor_fish
