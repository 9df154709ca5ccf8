/*
 * Keeps the developer scenes in one table and tells whether a name is in it. The table is built on
 * the first call and the same one is handed out from then on, so the code that registers scenes
 * and the name check read the same rows. A new scene starts as a row here; a template with C++
 * types of its own also needs them registered.
 */
#include "devscenes/panel/developer_scenes.h"

#include "devscenes/bounce_dev_scene.h"
#include "devscenes/djembe_editor_dev_scene.h"
#include "devscenes/eat_fish_dev_scene.h"
#include "devscenes/mini_game_dev_scene.h"

namespace pellomar::devscenes {

// The reference stays valid until the program shuts down, since the vector is a function-local
// static built once. Callers can't change it, and its order is the panel's order.
const std::vector<DeveloperScene>& developerScenes() {
    // Rows are filled by position, in the order of the fields of `DeveloperScene`. A row that
    // needs a later field has to give the earlier ones, even as "": `SkeletonTest` passes "" for
    // `params` so that its last path lands in `worldTemplate`, and `NSTestScene` passes "" for the
    // world to reach `routed`. A field added in the middle of the struct would shift these values.
    static const std::vector<DeveloperScene> all = {
        {kPanelScene, "", "devscenes/panel/ble_test.lua"},
        // The panel's own buttons open these.
        {"testg", "", "devscenes/classroom/testg.lua"},
        {"TestMusicPlayer", "", "devscenes/music/test_music_player.lua"},
        {"GetDataTest", "取题测试", "devscenes/tools/get_data_test.lua", "question_id=7"},
        {"TunerTest", "调音器测试", "devscenes/tools/tuner_test.lua"},
        {"DoorFre", "听音探针", "devscenes/audio/door_fre.lua"},
        {"AudioProcessDemo", "音频引擎演示", "devscenes/audio/audio_process_demo.lua"},
        {"AudioPlayerTest", "伴奏双轨", "devscenes/audio/audio_player_test.lua"},
        {"MidiPlayerDemo", "MIDI 播放", "devscenes/music/midi_player_demo.lua"},
        {"MidiPlayerTest2", "MIDI 测试二", "devscenes/music/midi_player_test2.lua"},
        {"QvtTest", "曲谱文件", "devscenes/music/qvt_test.lua"},
        {"GameHarness", "小游戏测试台", "devscenes/harness/game_harness.lua"},
        {"TestSwitch", "按钟测试", "devscenes/harness/test_switch.lua"},
        {"TestSi", "弹球测试", "devscenes/harness/test_si.lua"},
        {"SceneTest", "唱飞小鸟测试", "devscenes/harness/scene_test.lua"},
        {"Test002", "手动加载", "devscenes/harness/test002.lua"},
        {"FingeringTest", "手型测试", "devscenes/fingering/input_field_ctr.lua", "", "practice/fingering_rig.lua"},
        {"EngineDemos", "引擎小演示", "devscenes/engine/engine_demos.lua", "", "devscenes/engine/hero_world.lua"},
        {"PlayVideo", "视频播放", "devscenes/engine/play_video.lua"},
        {"SkeletonTest", "骨骼动画", "devscenes/classroom/skeleton_test.lua", "", "devscenes/classroom/skeleton_world.lua"},
        {"VirtualTools", "虚拟乐器工具", "devscenes/instruments/canvas_ui_tools.lua"},
        {"BITDemoEditor", "课程编辑", "devscenes/notation/bit_demo_editor.lua"},
        {"NSTestScene", "简谱练习", "devscenes/notation/ns_test_scene.lua", "scoreId=two-tigers", "", true},
        {"TestScene", "选择题谱", "devscenes/notation/test_scene.lua"},
        {"MusicalNotationGameScene", "五线谱游戏", "devscenes/notation/musical_notation_game_scene.lua"},
        {"MusicFontDemo", "乐谱字体", "devscenes/monitors/music_font_demo.lua"},
        {"UtilityDemos", "小工具演示", "devscenes/utility/utility_demos.lua"},
        {EatFishDevScene::kScene, "吃鱼 Eat fish", EatFishDevScene::kTemplate},
        {BounceDevScene::kScene, "弹球 Bounce", BounceDevScene::kTemplate},
        {DjembeEditorDevScene::kScene, "手鼓谱编辑 Djembe editor", DjembeEditorDevScene::kTemplate},
        // Opened from a card, with the card's level list.
        {MiniGameDevScene::kScene, "", MiniGameDevScene::kTemplate},
    };
    return all;
}

// An exact, case-sensitive match over the table: "testg" is found, "TestG" is not. It doesn't ask
// whether the run is a developer's, so true doesn't mean that the scene was registered.
bool isDeveloperScene(std::string_view scene) {
    for (const DeveloperScene& s : developerScenes())
        if (s.scene == scene) return true;
    return false;
}

} // namespace pellomar::devscenes
