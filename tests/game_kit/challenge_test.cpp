#include "bridge/bridge_fixture.h"
#include "bridge/host/native_bridge_helper.h"
#include "core/lua/panel_manager.h"
#include "core/scenes/zq_scene_manager.h"
#include "game_kit/base/little_game_base.h"
#include "game_kit/hosts/game_show_scene.h"
#include "game_kit/hosts/music_challenge_scene.h"
#include "game_kit/register_types.h"
#include "platform/io/settings.h"
#include "platform/render/text.h"
#include "platform/script/template.h"
#include "platform/script/type.h"
#include "standins/server/routes.h"
#include "support/layer_world.h"
#include "support/panel_recorder.h"
#include "support/source_assets.h"

namespace pellomar {
namespace {

/// A game that ends as soon as it is played: a pass with a score of 80, as a record where the host takes one.
class QuickGame : public LittleGameBase {
public:
    void InitData(const JsonNode&) override { ++inits; }
    // Reports from inside the call that starts the game, so a host gets its result before play has
    // returned to it. The fields filled in here are the ones the tests find again in the post: the
    // score as "80", the passed cut as "1" and the JSON text unchanged.
    void BranchPlay() override {
        // A game of a challenge that goes on by itself posts on the newer channel with the challenge's mode.
        GameResult result(goesOn ? ResultChannel::Record2021 : ResultChannel::Record);
        if (goesOn) {
            result.info.mode = 10;
            result.info.isPostToServer = true;
            result.info.isCanNext = false;
        }
        result.info.score = 80;
        result.info.passCut = 1;
        result.info.allCut = 1;
        result.info.jsonData = R"({"right":1})";
        report(std::move(result));
    }
    void BranchBack() override {}
    void BranchPause() override {}
    int inits = 0;
    // Static because the scene makes the game from its template and a test holds no instance
    // before play begins. It outlives a test, so the fixture's destructor sets it back to false.
    static inline bool goesOn = false;
};

// Combines the bridge, which gives sign-in, frames and the data directory, with the recorder,
// which keeps the names of opened panels and the data passed with the last one.
class ChallengeTest : public testing::BridgeTest, public testing::PanelRecorder {
protected:
    ChallengeTest() {
        auto& registry = Registry::global();
        pellomar::testing::registerLayers<pellomar::testing::Layer::GameKit>(registry);
        // The registry is shared by the whole process while the constructor runs for each test, so
        // the type is added only the first time.
        if (!registry.find("QuickGame")) registry.add<QuickGame, LittleGameBase>("QuickGame");
        // Only the choice game's main template is replaced; every other path still reads the real
        // asset. Hosts therefore load game type 63 in their usual way and get QuickGame in its
        // place.
        TemplateLibrary::global().setSources({.read = [](std::string_view path) -> std::optional<std::string> {
            if (path == "ganswer_choicegame/prefabs/choicegamemain.lua")
                return R"(return group "ChoiceGameMain" { script "QuickGame" {} })";
            return testing::sourceAsset(path);
        }});
        // The builder keeps the address of the counter it makes, because the scene is built later,
        // when a test opens it. Until then the counter is null.
        world.engine().scenes().addBuilder("MusicChallengeScene", [this](Scene& scene) {
            Node& container = scene.addRoot("Canvas").addChild("HomeWorkContainer");
            counter = &container.addChild("Counter").add<Text>();
            auto& host = container.add<MusicChallengeScene>();
            host.gameIdText.reset(counter);
            container.add<LoadNextGameData>();
            return true;
        });
        world.engine().scenes().addBuilder("GameShowScene", [](Scene& scene) {
            scene.addRoot("Canvas").addChild("GameShow").add<GameShowScene>();
            return true;
        });
        install();
        // The default for these tests; those that open GameShowScene switch it off after the
        // constructor has run.
        LoadNextGameData::isChallenge = true;
    }
    ~ChallengeTest() override {
        QuickGame::goesOn = false;
        release();
        LittleGameBase::HideAll(true);
        LittleGameBase::gamePool().clear();
        TemplateLibrary::global().setSources(TemplateLibrary::global().defaultSources());
        TemplateLibrary::global().reset();
    }
    // Opens a challenge whose materials are numbered from 501: open(2, 2) lists 501 and 502, both
    // of game type 63 and lesson 7. The count is passed apart from the list so that a test can
    // make the two disagree.
    void open(int materials, int allCount) {
        // Setting GK_ECHO in the environment, to any value, turns the log echo on for a run.
        setLogEcho(getenv("GK_ECHO") != nullptr);
        std::string list;
        for (int i = 0; i < materials; ++i)
            list += std::string(i ? "," : "") + R"({"id":)" + std::to_string(501 + i) +
                    R"(,"lesson_id":"7","game_type":"63","game_group":{"game_data":[{"q":1}]}})";
        ZqSceneManager::Instance()->Open("MusicChallengeScene",
                                         SceneParams{{"jsonData", R"({"data":{"materials":[)" + list + "]}}"},
                                                     {"allCount", std::to_string(allCount)},
                                                     {"type", "3"}});
    }
    // Builds fresh routes over the same directories at each call, so it reads what has been stored
    // by then. An empty result means that nothing was posted for that material.
    std::vector<server::Json> scores(int id) {
        server::Routes routes(root / "samples", root / "data");
        return routes.posts().read("/v1/students/play_score/" + std::to_string(id));
    }
    Text* counter = nullptr;
    std::vector<std::string> counts;
};

// Waits for the post of the last material first, so that the first one's must already be in.
// Exactly one score for 501 also shows that moving on does not post a game twice.
TEST_F(ChallengeTest, TwoGamesCountPostAndEndOnTheResultPanel) {
    signIn();
    open(2, 2);
    ASSERT_TRUE(until([&] { return !scores(502).empty(); }));
    ASSERT_TRUE(until([&] { return std::count(panels.begin(), panels.end(), "ChallengeResultPanel") == 1; }));
    EXPECT_EQ(counter->text(), "2/2");
    ASSERT_EQ(scores(501).size(), 1u);
    const server::Json post = scores(501)[0]["fields"];
    EXPECT_EQ(post["score"], "80");
    EXPECT_EQ(post["completed"], "0");
    EXPECT_EQ(post["lesson_id"], "7");
    EXPECT_EQ(post["score_type"], "3");
    EXPECT_EQ(post["game_type"], "63");
    EXPECT_EQ(post["home_work"], "1");
    EXPECT_EQ(post["pass_cut"], "1");
    EXPECT_EQ(post["game_model"], "1");
    EXPECT_EQ(post["result_data"], R"({"right":1})");
}

// The same two games, but reporting that no next step is offered. The end must look the same as in
// the stepped challenge: one result panel, the counter at 2/2 and one post for the first game.
TEST_F(ChallengeTest, GamesThatGoOnByThemselvesEndOnTheResultPanelAfterTheLast) {
    QuickGame::goesOn = true;
    signIn();
    open(2, 2);
    ASSERT_TRUE(until([&] { return !scores(502).empty(); }));
    ASSERT_TRUE(until([&] { return std::count(panels.begin(), panels.end(), "ChallengeResultPanel") == 1; }));
    EXPECT_EQ(counter->text(), "2/2");
    EXPECT_EQ(scores(501).size(), 1u);
}

// There is no event to wait for when nothing should happen, so a fixed run of frames gives a post
// the time to appear.
TEST_F(ChallengeTest, SignedOutNothingIsPosted) {
    open(1, 1);
    frames(30);
    EXPECT_TRUE(scores(501).empty());
}

TEST_F(ChallengeTest, TheFilmingQuestionsAnswerReachesTheGame) {
    open(1, 1);
    frames(5);
    LittleGameBase* game = LittleGameBase::pooled(63);
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(game->OnRecordTipCallBack) << "the challenge asks the question for its game";
    int begun = 0, refused = 0;
    // Both answers are bound on the game itself, in place of what the host may have set, so that
    // the counters show which of them the panel's functions reach.
    game->OnRecordBeginCallBack = bind(game, [&begun] { ++begun; });
    game->OnThinkAgainCallBack = bind(game, [&refused] { ++refused; });
    game->OnRecordTipCallBack();
    ASSERT_EQ(panels.back(), "RecordTipPanel");
    // Calls each function handed to the panel without relying on its key. One call to each counter
    // then proves that both answers are wired, and neither twice.
    for (const auto& [name, call] : lastData.asTable())
        if (call.kind() == Value::Kind::Function) call.asFunction()->invoke({});
    EXPECT_EQ(begun, 1);
    EXPECT_EQ(refused, 1);
}

// A count of 3 over a list of one material must not leave the challenge waiting for a second game;
// the counter shows the list's own length, 1/1.
TEST_F(ChallengeTest, ACountPastTheListStopsAtItsEnd) {
    signIn();
    open(1, 3);
    ASSERT_TRUE(until([&] { return std::count(panels.begin(), panels.end(), "ChallengeResultPanel") == 1; }));
    EXPECT_EQ(counter->text(), "1/1");
}

TEST_F(ChallengeTest, AShowStepsThroughTheLevelsOfAGroupAndPostsEach) {
    signIn();
    LoadNextGameData::isChallenge = false;
    ZqSceneManager::Instance()->Open(
        "GameShowScene",
        SceneParams{{"jsonData", R"({"data":{"game_type":"63","index":"0","data":[{"game_type":63,"count":2,
            "game_data":[{"level_number":"L1"},{"level_number":"L2"}]}]}})"},
                    {"game_id", "g7"},
                    {"select_index", "0"},
                    {"data_type", "1"}});
    server::Routes routes(root / "samples", root / "data");
    auto posts = [&] { return routes.posts().read("/v1/mini/upload_data/"); };
    // The post and the panel's data may arrive in different frames, so the wait asks for both
    // before either is read.
    ASSERT_TRUE(until([&] { return posts().size() == 1 && !lastData.isNil(); }));
    // Item 2 of the panel's list is the button's text, here "next level"; after the last level it
    // reads "exit". Item 4 is the function the button calls.
    EXPECT_EQ(lastData.asList()[2].asText(), "下一关");
    auto next = lastData.asList()[4].asFunction();
    // Emptied before the step is taken; otherwise the next wait could be satisfied by the first
    // level's data.
    lastData = Value();
    next->invoke(std::vector<Value>{Value(1)});
    ASSERT_TRUE(until([&] { return posts().size() == 2 && !lastData.isNil(); }));
    EXPECT_EQ(lastData.asList()[2].asText(), "退出");
    EXPECT_EQ(lastData.asList()[1].asText(), "亲爱的同学\n恭喜你 已经全部通关了！");
    const server::Json second = posts()[1]["fields"];
    EXPECT_EQ(second["level_id"], "L2");
    EXPECT_EQ(second["index"], "2");
    EXPECT_EQ(second["game_id"], "g7");
    EXPECT_EQ(second["completed_status"], "0");
}

} // namespace
} // namespace pellomar

namespace pellomar {
namespace {

TEST_F(ChallengeTest, AGuideVideoPlaysOnlyTheFirstTime) {
    signIn();
    LoadNextGameData::isChallenge = false;
    // The setting outlives a scene and perhaps a run, so it is removed first to make this the
    // first showing for game type 63.
    Settings::shared().remove("MiniGame_GuideVideo_63");
    const SceneParams show{{"jsonData", R"({"data":{"game_type":"63","index":"0","data":[{"game_type":63,"count":1,
            "guide_video":"guide.mp4","game_data":[{"level_number":"L1"}]}]}})"},
                           {"game_id", "g7"},
                           {"select_index", "0"},
                           {"data_type", "1"}};
    auto videos = [&] { return std::count(panels.begin(), panels.end(), "PlayVideoPanel"); };
    ZqSceneManager::Instance()->Open("GameShowScene", show);
    ASSERT_TRUE(until([&] { return videos() == 1; }));
    ZqSceneManager::Instance()->BackScene();
    world.frames(3);
    ZqSceneManager::Instance()->Open("GameShowScene", show);
    // The recorder keeps the panels of both openings, so a count still at 1 after a second of play
    // means that the reopened show added none.
    world.seconds(1);
    EXPECT_EQ(videos(), 1) << "the second time the game starts without the video";
}

} // namespace
} // namespace pellomar

namespace pellomar {
namespace {

// Runs the pause step registered under the scene's name directly, with the canvas as its root, as
// no second sign-in is needed to reach it. The host is looked up from the counter's root because
// the scene was built out of the test's hands.
TEST_F(ChallengeTest, SignedInElsewhereTheChallengePausesItsGame) {
    open(1, 1);
    ASSERT_TRUE(until([&] { return counter != nullptr; }));
    Node* canvas = &counter->node().root();
    ASSERT_EQ(canvas->name(), "Canvas");
    auto* host = canvas->find("HomeWorkContainer")->get<MusicChallengeScene>();
    const PauseSteps::Step* step = PauseSteps::find("MusicChallengeScene");
    ASSERT_TRUE(step);
    PauseContext context;
    context.sceneRoot = canvas;
    (*step)(context);
    EXPECT_FALSE(host->isPlaying) << "the running game is paused";
}

} // namespace
} // namespace pellomar
