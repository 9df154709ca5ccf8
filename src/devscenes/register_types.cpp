/*
 * Makes the developer screens available in two steps. `registerTypes` puts the C++ classes into
 * the registry under fixed names and adds the script kits, whatever the mode of the run.
 * `addScenes` then walks the developer scene table and gives the engine one builder per row, but
 * only in a developer's run. Both use the global template library: kits go in during the first
 * step, and the builders of the second take their templates from it. A scene therefore depends on
 * its row in the table as well as on the types its template uses.
 */
#include "devscenes/register_types.h"

#include "devscenes/audio/audio_delay_test.h"
#include "devscenes/audio/audio_process_demo.h"
#include "devscenes/audio/door_fre.h"
#include "devscenes/bounce_dev_scene.h"
#include "devscenes/classroom/test_scripts.h"
#include "devscenes/classroom/testg.h"
#include "devscenes/djembe_editor_dev_scene.h"
#include "devscenes/eat_fish_dev_scene.h"
#include "devscenes/engine/engine_demos.h"
#include "devscenes/fingering/input_field_ctr.h"
#include "devscenes/harness/game_harness.h"
#include "devscenes/harness/harness_scripts.h"
#include "devscenes/instruments/canvas_ui_tools.h"
#include "devscenes/mini_game_dev_scene.h"
#include "devscenes/notation/bit_demo_editor.h"
#include "devscenes/notation/musical_notation_game_scene.h"
#include "devscenes/notation/ns_test_scene.h"
#include "devscenes/notation/test_scene.h"
#include "devscenes/monitors/device_info_test.h"
#include "devscenes/monitors/music_font_demo.h"
#include "devscenes/music/midi_demos.h"
#include "devscenes/music/test_music_player.h"
#include "devscenes/panel/ble_test.h"
#include "devscenes/panel/developer_scenes.h"
#include "devscenes/tools/developer_debug.h"
#include "devscenes/tools/small_tools.h"
#include "devscenes/utility/utility_demos.h"
#include "platform/device/profile.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/script/template.h"
#include "platform/script/type.h"

namespace pellomar::devscenes {

// There is no check of the developer mode here, so these names are taken in an ordinary run too.
// What keeps the screens closed there is the check in `addScenes`.
void registerTypes(Registry& registry) {
    // Both kits go into the global library that `addScenes` gets its builders from.
    TemplateLibrary::global().addKit("devscenes/kit.lua");
    TemplateLibrary::global().addKit("devscenes/classroom/runner/kit.lua");
    registry.add<EatFishDevScene>("EatFishDevScene");
    registry.add<BounceDevScene>("BounceDevScene");
    registry.add<DjembeEditorDevScene>("DjembeEditorDevScene");
    // The second template argument names the C++ base that the type is registered with. It has to
    // be given by hand, so when a class changes its base, its line here must change with it.
    registry.add<MiniGameDevScene, GameHostBase>("MiniGameDevScene");
    registry.add<BLETest, GuiPage>("BLETest");
    registry.add<testg, GuiPage>("testg");
    registry.add<testCoroutine>("testCoroutine");
    registry.add<test_spriteBatch>("test_spriteBatch");
    registry.add<test_skeleton>("test_skeleton");
    registry.add<SkeletonTestPage, GuiPage>("SkeletonTestPage");
    registry.add<CanvasUITools, GuiPage>("CanvasUITools");
    registry.add<VirtualToolsPage>("VirtualToolsPage");
    registry.add<TestMusicPlayer, GuiPage>("TestMusicPlayer");
    registry.add<TestVoice>("TestVoice");
    registry.add<DeveloperDebug>("DeveloperDebug");
    registry.add<GetDataTest, GuiPage>("GetDataTest");
    registry.add<TunerLayer, GuiPage>("TunerLayer");
    registry.add<AudioDelayPanel, GuiPage>("AudioDelayPanel");
    // The two platform variants build on `AudioDelayPanel`, which is registered just above them.
    // The other bases registered in this function, `MidiPlayerDemo` and `GameHarness`, also come
    // before the types that name them; keep that order when moving lines.
    registry.add<AndroidAudioDelayTest, AudioDelayPanel>("AndroidAudioDelayTest");
    registry.add<IOSAudioDelayTest, AudioDelayPanel>("IOSAudioDelayTest");
    registry.add<DeviceInfoTest>("DeviceInfoTest");
    registry.add<DoorFre, GuiPage>("DoorFre");
    registry.add<MusicScoreText>("MusicScoreText");
    registry.add<ShowFPS>("ShowFPS");
    registry.add<CSocketConnectDemo>("CSocketConnectDemo");
    registry.add<CDownLoaderDemo>("CDownLoaderDemo");
    registry.add<ErrTesk, GuiPage>("ErrTesk");
    registry.add<UtilityDemos, GuiPage>("UtilityDemos");
    registry.add<AudioProcessDemo, GuiPage>("AudioProcessDemo");
    registry.add<AudioPlayerTest, GuiPage>("AudioPlayerTest");
    registry.add<MidiPlayerDemo, GuiPage>("MidiPlayerDemo");
    registry.add<MidiPlayerTest2, MidiPlayerDemo>("MidiPlayerTest2");
    registry.add<QvtTest>("QvtTest");
    registry.add<MidiPlayerTest>("MidiPlayerTest");
    registry.add<GameHarness, GuiPage>("GameHarness");
    // These eight types share `GameHarness` as their base. `HarnessBench` and `TestSwitch` further
    // down are plain pages in spite of their place in the list.
    registry.add<Combin_AnalogInstrument, GameHarness>("Combin_AnalogInstrument");
    registry.add<Combin_InstrumentClassify, GameHarness>("Combin_InstrumentClassify");
    registry.add<Combin_RhythmGame, GameHarness>("Combin_RhythmGame");
    registry.add<Combin_DiffLeftRightHand, GameHarness>("Combin_DiffLeftRightHand");
    registry.add<Combin_HandCatchMonsterController, GameHarness>("Combin_HandCatchMonsterController");
    registry.add<Test_DragAnim, GameHarness>("Test_DragAnim");
    registry.add<Test_KnowFingering, GameHarness>("Test_KnowFingering");
    registry.add<Test_LightenPianoKey, GameHarness>("Test_LightenPianoKey");
    registry.add<HarnessBench, GuiPage>("HarnessBench");
    registry.add<TestSwitch, GuiPage>("TestSwitch");
    registry.add<InputFieldCtr>("InputFieldCtr");
    registry.add<Hero>("Hero");
    registry.add<BITDemoEditor>("BITDemoEditor");
    registry.add<NSTestScene>("NSTestScene");
    registry.add<TestScene>("TestScene");
    registry.add<MusicalNotationGameScene>("MusicalNotationGameScene");
    registry.add<TestSi>("TestSi");
    registry.add<SceneTest>("SceneTest");
    registry.add<Test002>("Test002");
    registry.add<DrawLine>("DrawLine");
    registry.add<EngineDemos, GuiPage>("EngineDemos");
    registry.add<PlayVideo, GuiPage>("PlayVideo");
    // Not a registry entry: the font is added along with the types, so that it doesn't depend on
    // which scene is opened.
    MusicScoreTextFactory::addFont();
}

void addScenes(Engine& engine) {
    // Leaving before the first `addBuilder` means that in an ordinary run the engine gets no
    // builder from this function for any of the names.
    if (!developerMode()) return;
    // The scene name, the page template and the world template are used here; `title`, `params`
    // and `routed` play no part in building a scene.
    for (const DeveloperScene& s : developerScenes()) {
        // A row with no world is built from a single template, so the library's own builder is
        // enough.
        if (s.worldTemplate.empty()) {
            engine.scenes().addBuilder(s.scene, TemplateLibrary::global().sceneBuilder(s.templatePath));
            continue;
        }
        // The paths are copied into the lambda, so the builder doesn't depend on the row it was
        // made from. The templates are looked up when the builder runs, not while the scenes are
        // being added.
        engine.scenes().addBuilder(s.scene, [page = s.templatePath, world = s.worldTemplate](Scene& scene) {
            // Both templates fill the same scene, page first and world second. For `EngineDemos`
            // that is engine_demos.lua followed by hero_world.lua.
            TemplateLibrary::global().get(page).fillScene(scene);
            TemplateLibrary::global().get(world).fillScene(scene);
            // Reports success whenever both calls return; a failure could leave this builder only
            // as an exception.
            return true;
        });
    }
}

} // namespace pellomar::devscenes
