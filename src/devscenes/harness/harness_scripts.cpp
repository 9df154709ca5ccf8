/*
 * Three scripts each bring up one mini-game as their scene starts, with no lesson around it.
 * TestSi fills two JSON records in its constructor, plays the bounce game from one on the first
 * frame, and on request hides that game and hands the other record to the framework by game type.
 * SceneTest lays the rescue-bird template during creation, so that the layer is there when the
 * first frame starts its test data. Test002 goes in stages, namely catalogue, delay, package, then
 * template and background, and reports its progress on a label and in the log.
 */
#include "devscenes/harness/harness_scripts.h"

#include "content/minigames/handle_data.h"
#include "content/minigames/little_game_assets_tools.h"
#include "core/nodes/game_object_panel_extend.h"
#include "core/scenes/zq_scene_manager.h"
#include "core/state/service_settings.h"
#include "game_kit/base/game_catalogue.h"
#include "game_kit/base/little_game_assets.h"
#include "game_kit/base/little_game_base.h"
#include "games/bounce/bounce_game.h"
#include "games/voice/rescue_bird_game.h"
#include "platform/base/log.h"
#include "platform/io/files.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/script/template.h"
#include "platform/script/type.h"
#include "ui/tools/ui_manager.h"
#include "utils/engine/delay.h"
#include "utils/log/log_cat.h"

namespace pellomar {

namespace {
// The bounce game's record: "guard home" on the ukulele.
constexpr const char* kBounceRecord = R"({
 "instrument_type": "ukulele", "assign_time": 1583235531, "size": -1, "start": 0, "type": "game", "homework": true,
 "qvt_index": 0, "user_id": 1, "assign_time_": "", "completed_at_": "", "completed": false,
 "name": "弹响sol阻止螃蟹上岸", "game_type": 48, "lesson_name": "三、我是一只小茶壶", "is_uniterming": 0,
 "inlive_countdown": 0, "updated_at": "", "completed_at": "", "updated_at_": "", "game_knowledge_type": 0,
 "deleted_at": "", "id": 2728, "is_official": 1, "end": 0, "state": 0, "created_at_": "", "is_live_point": 0,
 "game_id": "5e5f1c2a9b7d3e0011a4c2f1", "show_type": 0, "property": {}, "created_at": "", "lesson_id": 541,
 "game_group": {
  "wxp": 0, "clear_level": 1, "is_homework": true, "clear_times": 1, "countdown": 1, "passRate": 1, "rate": 60,
  "gc": 0, "online": true, "ph": 0, "yf": 0, "xjx": 0,
  "game_data": [ { "count": 1, "clear_times": 1, "wxp": 0, "name": "保卫家园", "clear_level": 1,
    "material_data": [ { "instrucment": "ukulele", "qvt": "{bounce}" } ],
    "game_type": 111, "yf": 0, "countdown": 1, "difficulty": 60, "gc": 0, "online": true, "passRate": 1,
    "is_work": 1, "game_id": "5e5f1c2a9b7d3e0011a4c2f2", "ph": 0, "xjx": 0 } ] } })";

// The small-crocodile record: a keyboard picture game over "Frère Jacques", with its guide sound.
constexpr const char* kCrocodileRecord = R"({
 "instrument_type": "davov_odiza", "assign_time": 1583235531, "size": -1, "start": 0, "type": "game",
 "homework": true, "qvt_index": 0, "user_id": 1, "assign_time_": "", "completed_at_": "", "completed": false,
 "name": "w1-模块二-互动四测试", "game_type": 83, "lesson_name": "曲谱", "is_uniterming": 0, "inlive_countdown": 0,
 "updated_at": "", "completed_at": "", "updated_at_": "", "game_knowledge_type": 0, "deleted_at": "", "id": 5270,
 "is_official": 1, "end": 0, "state": 0, "created_at_": "", "is_live_point": 0,
 "game_id": "5e6a0b3c8d2f4e0012b5d3a1", "show_type": 0, "property": {}, "created_at": "", "lesson_id": 1189,
 "guide_audio": "{content}games/snow-monster/guide.mp3",
 "game_group": {
  "wxp": 0, "clear_level": 1, "is_homework": true, "clear_times": 1, "countdown": 60, "passRate": 70, "rate": 60,
  "gc": 0, "online": true, "ph": 0, "yf": 0, "xjx": 0,
  "game_data": [ { "count": 1, "clear_times": 1, "wxp": 0, "name": "键盘单个图片演奏", "clear_level": 1,
    "material_data": [ { "picture_type": 0, "qvt": "{crocodile}" } ],
    "game_type": 86, "yf": 0, "countdown": 60, "difficulty": 60, "gc": 0, "online": true, "passRate": 70,
    "is_work": 1, "game_id": "5e6a0b3c8d2f4e0012b5d3a2", "ph": 0, "xjx": 0 } ] } })";

// Searches again from the start after each replacement, so `value` must not contain `key`, or the
// loop would never end. The value goes in unescaped; in these records it lands inside a JSON
// string, so a quote or backslash in it would spoil the record.
std::string filled(std::string text, const std::string& key, const std::string& value) {
    for (std::size_t at; (at = text.find(key)) != std::string::npos;) text.replace(at, key.size(), value);
    return text;
}

constexpr int kRescueBirdType = 119;

// An unset label is passed over, so the scripts also run in a scene that gives them no text to
// write to.
void setText(const Ref<Text>& t, const std::string& line) {
    if (Text* label = t.get()) label->setText(line);
}
} // namespace

TestSiRecords testSiRecords(const std::string& bounceScore, const std::string& crocodileScore,
                            const std::string& contentBase) {
    // The base is joined straight to the path that follows "{content}", so it must bring its own
    // slash: "X/files/" gives "X/files/games/snow-monster/guide.mp3".
    return {filled(kBounceRecord, "{bounce}", bounceScore),
            filled(filled(kCrocodileRecord, "{crocodile}", crocodileScore), "{content}", contentBase)};
}

TestSi::TestSi() {
    // The games read their scores from stored files, as a host leaves them after fetching a record's material;
    // here the stored copies are the packaged ones.
    TestSiRecords records = testSiRecords(packagedFile(kBounceScore), packagedFile(kCrocodileScore),
                                          ServiceSettings::serverOrigin + "files/");
    jsonNode = std::move(records.crocodile);
    jsonNode1 = std::move(records.bounce);
}

void TestSi::describe(Type<TestSi>& type) {
    // The two records and the bounce game's reference are not registered here; the constructor and
    // `TestBounceGame` fill them in code.
    type.field("playCtrlObj", &TestSi::playCtrlObj)
        .field("said", &TestSi::said)
        .method("TestSmallCrocodile", &TestSi::TestSmallCrocodile)
        .method("backScene", &TestSi::backScene);
}

void TestSi::onFirstFrame() { TestBounceGame(); }

void TestSi::TestBounceGame() {
    // A game that is already referenced is kept and only the creation is skipped; its parent,
    // visibility and record are still set again below.
    if (!bounceGame) {
        bounceGame.reset(BounceGame::Create(&node()));
        if (!bounceGame) {
            setText(said, "没有找到弹球游戏");
            return;
        }
        logInfo("{}", bounceGame->node().name());
    }
    BounceGame& game = *bounceGame;
    logInfo("{}", game.node().name());
    GameObjectPanelExtend::setParent(game.node(), node());
    GameObjectPanelExtend::setVisible(&game.node(), true);
    // The record is handed over before `BranchPlay`, so that play begins with the data in place.
    game.setData(jsonNode1);
    game.OnChangeGutar();
    game.BranchPlay();
    setText(said, "弹球游戏开始了");
}

void TestSi::TestSmallCrocodile() {
    // The bounce game is only hidden; it stays referenced and is not destroyed.
    if (bounceGame) GameObjectPanelExtend::setVisible(&bounceGame->node(), false);
    LittleGameBase::SetBaseGameCtrlObj(playCtrlObj.get(), nullptr);
    // The type is that of the entry inside the record's "game_data", 86, not the 83 at the
    // record's top level. The control object and the mode are set before `SetData` hands the
    // record over, and the mode is the same in both calls.
    LittleGameBase::SetLittleGameMode(kCrocodileType, LittleGameMode::Homework);
    LittleGameBase::SetData(kCrocodileType, jsonNode, &node(), LittleGameMode::Homework);
    setText(said, "小鳄鱼游戏开始了");
}

void TestSi::backScene() { ZqSceneManager::Instance()->BackScene(); }

void SceneTest::describe(Type<SceneTest>& type) {
    type.field("rescueBirdGameLayer", &SceneTest::rescueBirdGameLayer)
        .field("stage", &SceneTest::stage)
        .method("backScene", &SceneTest::backScene);
}

void SceneTest::onCreated() {
    // A layer named by the scene wins, and without a stage there is nowhere to lay the template;
    // either way nothing is created.
    if (rescueBirdGameLayer || !stage) return;
    const Template* t = LittleGameAssets::LoadFile(GameCatalogue::templateFile(kRescueBirdType));
    if (!t) return;
    // If the laid template yields no such layer, the reference stays empty and `onFirstFrame` does
    // nothing.
    rescueBirdGameLayer.reset(t->instantiate(stage.get()).get<GWait_RescueBirdGameLayer>());
}

void SceneTest::onFirstFrame() {
    if (GWait_RescueBirdGameLayer* layer = rescueBirdGameLayer.get()) layer->TestData();
}

void SceneTest::backScene() { ZqSceneManager::Instance()->BackScene(); }

void Test002::describe(Type<Test002>& type) {
    type.field("gameParent", &Test002::gameParent)
        .field("said", &Test002::said)
        .method("backScene", &Test002::backScene);
}

void Test002::backScene() { ZqSceneManager::Instance()->BackScene(); }

// Each line goes to both the log and the label. The label shows just the latest one, while the log
// keeps the sequence.
void Test002::tell(const std::string& line) {
    logInfo("Test002: {}", line);
    setText(said, line);
}

void Test002::onFirstFrame() {
    if (CLogCat* cat = CLogCat::GetInstance()) cat->Init(false, false, true);
    logError("....002");
    // Set before the delay is started, because the delayed step reads it for the package and again
    // for the template.
    gameType_ = kGameType;
    LittleGameAssetsTools::HandleData::Init();
    tell("正在读游戏包目录");
    DelayHandle delay = CDelay::Wait(2);
    // The package is loaded only when the delay ends, after the catalogue's `Init`, and
    // `test_InitGame` follows in the same callback because it asks for the package's prefab.
    delay->onDelayEnd = bind(this, [this] {
        LittleGameAssetsTools::LoadAssetBundle(gameType_);
        logError(".....4..");
        test_InitGame();
    });
}

void Test002::test_InitGame() {
    // Without a parent from the scene, the game is placed under this script's own node.
    Node* parent = gameParent ? gameParent.get() : &node();
    Node* game = nullptr;
    // The outcome of this load is only reported; whether or not it finds the prefab, the game
    // itself comes from the template below.
    if (LittleGameAssetsTools::Load(kPrefab)) { tell("游戏包里的模板不能在这里展开"); }
    // This tree ships its games as templates, not in archives: the game type's template stands in for the prefab.
    if (const Template* t = LittleGameAssets::LoadFile(GameCatalogue::templateFile(gameType_)))
        game = &t->instantiate(parent);
    if (!game) return tell("没有找到天平游戏的模板");
    Node* bg = game->find("BGimage");
    Image* image = bg ? bg->get<Image>() : nullptr;
    // The plain look draws its own backdrop and has no background image to dress.
    if (!image) return tell("天平游戏已加载；这个样子没有 BGimage");
    logInfo("加载图集...........");
    spriteAtlas = UI00::SpriteAtlasUtil::GetSpriteAtlas(kAtlas);
    // A missing atlas and a missing sprite both end as a null sprite and share one message. The
    // background node is activated only after this check, so a failed lookup leaves it as the
    // template made it.
    std::shared_ptr<Sprite> sprite = spriteAtlas ? spriteAtlas->GetSprite(kBackground) : nullptr;
    if (!sprite) return tell("天平游戏已加载；图集里没有 background2");
    bg->setActive(true);
    image->setSprite(std::move(sprite));
    tell("天平游戏已加载，背景换好了");
}

} // namespace pellomar
