/*
 * Makes the mini-game types known by name to scripts and templates, and adds two host scenes built
 * from Lua templates. Types and enums go into the registry passed in, while the piano kit and both
 * scene builders use the one global template library. A pause step is also added here, which finds
 * the running challenge through the scene tree when it is called, so it holds no pointer to a
 * scene that may be gone.
 */
#include "game_kit/register_types.h"

#include "bridge/host/native_bridge_helper.h"
#include "game_kit/base/asset_array.h"
#include "game_kit/base/little_game_base.h"
#include "game_kit/drag/drop_drag.h"
#include "game_kit/panels/dialog_shade.h"
#include "game_kit/helpers/fit_in_parent.h"
#include "game_kit/helpers/play_audio_manager.h"
#include "game_kit/helpers/play_feedback.h"
#include "game_kit/helpers/sprite_frame_animation.h"
#include "game_kit/hosts/game_host.h"
#include "game_kit/hosts/game_show_scene.h"
#include "game_kit/hosts/music_challenge_scene.h"
#include "game_kit/panels/count_down_panel.h"
#include "game_kit/piano/keyboard_manager.h"
#include "game_kit/piano/piano_script.h"
#include "game_kit/piano/piano_toggle.h"
#include "game_kit/piano/waterfall_flow.h"
#include "game_kit/pools/game_object_pool.h"
#include "game_kit/pools/zq_external_game_object_pool.h"
#include "game_kit/results/result_panle.h"
#include "game_kit/rhythm/judged_lane_game.h"
#include "game_kit/rhythm/music_practice_manager.h"
#include "game_kit/rhythm/rhythm_hor_line.h"
#include "game_kit/touch/rhythm_touch.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/script/template.h"
#include "platform/script/type.h"

namespace pellomar::game_kit {

void registerTypes(Registry& registry) {
    // The names and numbers are what scripts and templates see, so changing either changes what
    // existing data means. "None" is -1, outside the modes 0 to 3.
    registry.addEnum("LittleGameMode",
                     {{"None", -1}, {"In_Class", 0}, {"Homework", 1}, {"TestLibrary", 2}, {"MiniGame", 3}});
    registry.add<LittleGameBase>("LittleGameBase");
    // A second template argument names the registered base; here and for the two `GameHostBase`
    // scenes the base is registered earlier in the list.
    registry.add<JudgedLaneGame, LittleGameBase>("JudgedLaneGame");
    registry.add<CountDownPanel>("CountDownPanel");
    registry.add<DialogShade>("DialogShade");
    registry.add<AssetArray>("AssetArray");
    registry.add<SpriteFrameAnimation>("SpriteFrameAnimation");
    registry.add<DropDrag>("DropDrag");
    registry.add<ResultPanle>("ResultPanle");
    registry.add<GameHostBase>("GameHostBase");
    registry.add<MusicChallengeScene, GameHostBase>("MusicChallengeScene");
    registry.add<LoadNextGameData>("LoadNextGameData");
    registry.add<GameShowScene, GameHostBase>("GameShowScene");
    registry.addEnum("StartupPoolMode", {{"Awake", 0}, {"Start", 1}, {"CallManually", 2}});
    // Registered without its C++ namespaces, so templates use the short name.
    registry.add<ZqGame::Utils::ZqExternalGameObjectPool>("ZqExternalGameObjectPool");
    registry.add<GameObjectPool>("GameObjectPool");
    registry.add<FitInParent>("FitInParent");
    registry.add<PlayAudioManager>("PlayAudioManager");
    registry.add<PlayBtnVoice>("PlayBtnVoice");
    registry.add<PlayEffect>("PlayEffect");
    registry.add<RhythmTouch>("RhythmTouch");
    registry.add<MusicPracticeManager>("MusicPracticeManager");
    registry.add<RhythmHorLine>("RhythmHorLine");
    registry.add<KeyboardManager>("KeyboardManager");
    registry.add<PianoToggle>("PianoToggle");
    registry.add<PianoToggleNew>("PianoToggleNew");
    registry.add<PianoScript>("PianoScript");
    // A nested class is registered with its outer class's name and a dot, which keeps general
    // names such as `EventManager` apart from others.
    registry.add<WaterfallFlow::EventTriggerListener>("WaterfallFlow.EventTriggerListener");
    registry.add<WaterfallFlow::EventManager>("WaterfallFlow.EventManager");
    TemplateLibrary::global().addKit("game_kit/piano/kit.lua");
    // Signed in on another device: the challenge pauses its game before the sign-in dialog shows.
    PauseSteps::add("MusicChallengeScene", [](PauseContext& context) {
        // Each lookup may come back empty: no scene root, no container node, or no challenge on
        // that node. The step then ends without doing anything. The node's name has to match the
        // one in the scene's template, or the pause is silently skipped.
        Node* container = context.sceneRoot ? context.sceneRoot->find("HomeWorkContainer") : nullptr;
        MusicChallengeScene* host = container ? container->get<MusicChallengeScene>() : nullptr;
        if (!host) return;
        // The status is set to true before the play control's own handler is called, so the pause
        // takes the same path as a click on that control.
        host->SetPlayingStatusCallBack(true);
        host->onPlayCtrlClick();
    });
}

// Both scene names are also the registered names of their host types, and "MusicChallengeScene" is
// the pause step's key too. Renaming a scene means checking each of these uses.
void addScenes(Engine& engine) {
    TemplateLibrary& templates = TemplateLibrary::global();
    engine.scenes().addBuilder("GameShowScene", templates.sceneBuilder("game_kit/game_show_scene.lua"));
    engine.scenes().addBuilder("MusicChallengeScene", templates.sceneBuilder("game_kit/music_challenge_scene.lua"));
}

} // namespace pellomar::game_kit
