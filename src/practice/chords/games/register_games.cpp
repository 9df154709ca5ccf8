#include "practice/chords/games/register_games.h"

#include "bridge/host/native_bridge_helper.h"
#include "core/scenes/zq_scene_manager.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/script/template.h"
#include "platform/script/type.h"
#include "practice/chords/games/chord_game_scene.h"
#include "practice/chords/games/chord_scroll_view_mgr.h"
#include "practice/chords/games/practice_game_panel.h"
#include "practice/chords/games/practice_result_panel.h"

namespace pellomar::chordgames {

void registerTypes(Registry& registry) {
    TemplateLibrary::global().addKit("practice/chords/games/kit.lua");
    registry.add<ChordGameScene>("ChordGameScene");
    registry.add<ChordGame>("ChordGame");
    registry.add<ChordScrollViewMgr>("ChordScrollViewMgr");
    registry.add<PracticeGamePanel>("PracticeGamePanel");
    registry.add<PracticeResultPanel>("PracticeResultPanel");
    // Signed in elsewhere: the clock stops.
    PauseSteps::add(ChordGameScene::kScene, [](PauseContext&) {
        if (ChordGameScene* game = ChordGameScene::instance.get())
            if (game->running()) game->gamePause();
    });
}

void addScenes(Engine& engine) {
    auto build = TemplateLibrary::global().sceneBuilder(ChordGameScene::kTemplate);
    engine.scenes().addBuilder(ChordGameScene::kScene, [build](Scene& scene) {
        // A card hands its chord list over with the scene: it fills the game's data before the game starts.
        if (auto json = ZqSceneManager::Instance()->GetParams("jsonData")) ChordGameData::Instance().fill(*json);
        return build(scene);
    });
}

} // namespace pellomar::chordgames
