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
#include "practice/chords/song/score_practice.h"

namespace pellomar::chordgames {

namespace {
constexpr const char* kPanelTemplate = "practice/chords/chord_game_panel.lua";
constexpr const char* kResultTemplate = "practice/chords/practice_result_panel.lua";

/// The song path's chord point plays its games on this panel, with its result panel over it.
void connectSongPath() {
    ChordGamePanelHost& host = ChordGamePanelHost::instance();
    host.create = [](Node& parent) {
        Node& panel = TemplateLibrary::global().instantiate(kPanelTemplate, &parent);
        panel.setName("PracticeGamePanel");
        return &panel;
    };
    host.createResultPanel = [](Node& parent) {
        // Over the whole screen, the path's row of steps too.
        Node& result = TemplateLibrary::global().instantiate(kResultTemplate, parent.parent() ? parent.parent() : &parent);
        result.setName("PracticeResultPanel");
        result.setActive(false);
        return &result;
    };
    // The path asks to hear of the count-in before the panel is first shown; the panel hears it once it is.
    static std::function<void()> cutTimeOver;
    host.onCutTimeOver = [](std::function<void()> then) { cutTimeOver = std::move(then); };
    host.init = [](const BeatDic& beats) {
        PracticeGamePanel* panel = PracticeGamePanel::instance.get();
        if (!panel) return;
        if (cutTimeOver) panel->OnPrecticeCutTimeOver = detached([then = cutTimeOver] { then(); });
        panel->Init(beats);
    };
    host.setRecognize = [](bool on) {
        if (PracticeGamePanel* panel = PracticeGamePanel::instance.get()) panel->setRecgnize(on);
    };
    host.freeAudioProcess = [] {
        if (PracticeGamePanel* panel = PracticeGamePanel::instance.get()) panel->freeAudioProcess();
    };
    host.showResult = [] {
        if (PracticeResultPanel* result = PracticeResultPanel::instance.get()) result->Init();
    };
}
} // namespace

void registerTypes(Registry& registry) {
    TemplateLibrary::global().addKit("practice/chords/games/kit.lua");
    registry.add<ChordGameScene>("ChordGameScene");
    registry.add<ChordGame>("ChordGame");
    registry.add<ChordScrollViewMgr>("ChordScrollViewMgr");
    registry.add<PracticeGamePanel>("PracticeGamePanel");
    registry.add<PracticeResultPanel>("PracticeResultPanel");
    connectSongPath();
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
