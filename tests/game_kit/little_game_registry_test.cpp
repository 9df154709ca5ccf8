/*
 * Exercises the static side of LittleGameBase: SetData makes or reuses one game per type, hands it
 * its data and shows it, and later calls find that game in the pool by its type. The fixture swaps
 * the template sources for small stubs whose script is ProbeGame, so real pooling and data reading
 * run on a game that only counts calls. Pools, registry, template library and lesson data are
 * shared by the process, so the fixture sets a known state before each test and empties the pools
 * after it. Destroyed games leave the pool only after a frame has run.
 */
#include "content/lessons/lesson_data.h"
#include "core/state/application_data.h"
#include "game_kit/base/game_catalogue.h"
#include "game_kit/base/little_game_assets.h"
#include "game_kit/base/little_game_base.h"
#include "game_kit/register_types.h"
#include "platform/script/template.h"
#include "platform/script/type.h"
#include "support/layer_world.h"
#include "support/source_assets.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

namespace pellomar {
namespace {

constexpr int kChoice = 63; // "ganswer_choicegame/prefabs/choicegamemain"
constexpr int kCard = 3;    // "ganswer_cardgame/prefabs/ganswer_cardgame"

/// A game that remembers what the framework did to it.
class ProbeGame : public LittleGameBase {
public:
    void InitData(const JsonNode& data) override {
        ++inits;
        lastData = data;
    }
    void BranchPlay() override { ++plays; }
    void BranchBack() override { ++backs; }
    void BranchPause() override { ++pauses; }
    void setCallbackDone() override { ++dones; }
    int inits = 0, plays = 0, backs = 0, pauses = 0, dones = 0;
    JsonNode lastData;
};

class Host : public Trackable {
public:
    // Takes all ten values because the result callback passes them, but keeps four: status, score,
    // passCut and allCut, in that order.
    void onResult(int status, int score, int, int passCut, int allCut, int, std::string, std::string, int, int) {
        results.push_back({status, score, passCut, allCut});
    }
    std::vector<std::array<int, 4>> results;
};

class RegistryTest : public ::testing::Test {
protected:
    // Sets up what SetData reads: the registered types, the template sources, an empty lesson id
    // and screen recording switched off. Tests that need other values change them before their own
    // SetData call.
    RegistryTest() {
        auto& registry = Registry::global();
        pellomar::testing::registerLayers<pellomar::testing::Layer::GameKit>(registry);
        // The registry outlives each test, so the type is added only the first time the fixture
        // runs.
        if (!registry.find("ProbeGame")) registry.add<ProbeGame, LittleGameBase>("ProbeGame");
        TemplateLibrary::global().setSources({.read = [](std::string_view path) -> std::optional<std::string> {
            if (path == "ganswer_choicegame/prefabs/choicegamemain.lua")
                return R"(return group "ChoiceGameMain" { script "ProbeGame" {} })";
            if (path == "ganswer_cardgame/prefabs/ganswer_cardgame.lua")
                return R"(return group "CardGame" { script "ProbeGame" {} })";
            // A group without a script: the template loads, but there is no game on it to find.
            if (path == "gsimple_puzzle/prefabs/puzzlegame/puzzlegame.lua") return R"(return group "Bare" {})";
            if (path == "games/probe/probe_game.lua") return R"(return group "Probe" { script "ProbeGame" {} })";
            return testing::sourceAsset(path);
        }});
        LessonData::Instance().lessonId.clear();
        ApplicationData::Instance().openReplayKit = 0;
    }
    // The order matters. HideAll(true) destroys the games on show, and the frame carries that out
    // while the world still stands. Hidden games stay in the pool after that, so it is cleared by
    // hand. Last, the usual template sources come back and reset() drops the stubs, so that later
    // tests don't load them.
    ~RegistryTest() override {
        LittleGameBase::HideAll(true);
        world.frames(1);
        LittleGameBase::gamePool().clear();
        TemplateLibrary::global().setSources(TemplateLibrary::global().defaultSources());
        TemplateLibrary::global().reset();
    }
    ProbeGame* setData(int type, const std::string& json, LittleGameMode mode = LittleGameMode::Homework) {
        // The cast holds because the stub templates carry a ProbeGame and no other game; a null
        // result stays null.
        return static_cast<ProbeGame*>(LittleGameBase::SetData(type, json, &host(), mode));
    }
    // Makes the root on the first call and gives the same one afterwards, so repeated SetData
    // calls share one parent.
    Node& host() { return world.scene().roots().empty() ? world.scene().addRoot("Host") : *world.scene().roots()[0]; }
    testing::TestWorld world;
};

TEST_F(RegistryTest, ReusesOneInstancePerTypeAndKeepsCallbacks) {
    Host listener;
    ProbeGame* first = setData(kChoice, R"({"game_data":[1],"id":7,"name":"选一选"})");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->game_Type, kChoice);
    EXPECT_EQ(LittleGameBase::_tag, "ProbeGame..............");
    EXPECT_EQ(first->node().parent(), &host());
    LittleGameBase::registerGameResultCallback(kChoice, bind(&listener, &Host::onResult));

    // A second SetData for the type gives back the same object and runs InitData again, with the
    // id replaced by 8. The callback registered in between must survive this, which the result
    // sent next proves.
    ProbeGame* second = setData(kChoice, R"({"game_data":[2],"id":8})");
    EXPECT_EQ(second, first);
    EXPECT_EQ(second->inits, 2);
    EXPECT_EQ(second->material_id, 8);
    second->OnResultCallback(0, 90, 3, 2, 2, 0, "{}", "", -1, 5);
    ASSERT_EQ(listener.results.size(), 1u);
    EXPECT_EQ(listener.results[0][1], 90);
}

// The host asks for the verdict from inside its own record callback, so report() has to store the
// verdict before it calls out; storing it afterwards would leave `seen` empty.
TEST_F(RegistryTest, AHostReadsTheVerdictOfTheRunInItsCallback) {
    Host listener;
    ProbeGame* game = setData(kChoice, R"({"game_data":[1]})");
    ASSERT_NE(game, nullptr);
    std::optional<GameVerdict> seen;
    LittleGameBase::registerResultCallbacks(
        kChoice, {.record = bind(&listener, [&seen](GameResultInfo) { seen = LittleGameBase::verdictOf(kChoice); })});
    EXPECT_FALSE(LittleGameBase::verdictOf(kChoice)) << "no report yet";
    GameResult result(ResultChannel::Record);
    result.info.passCut = 1;
    result.info.allCut = 4;
    result.info.score = 0;
    // The verdict carries a score of 25 while the record posts 0. Reading 25 back shows that the
    // game's own verdict was handed on and not one worked out from the record.
    result.verdict = GameVerdict::of(false, 1, 4, 25, "再试一次");
    ASSERT_TRUE(game->report(result));
    ASSERT_TRUE(seen);
    EXPECT_EQ(*seen, GameVerdict::of(false, 1, 4, 25, "再试一次"));
    EXPECT_EQ(LittleGameBase::ownVerdictOf(kChoice), seen) << "the game gave its own";
    GameResult notice(ResultChannel::Record);
    notice.info.mode = 6;
    game->goOn(notice);
    EXPECT_EQ(LittleGameBase::verdictOf(kChoice), GameVerdict::of(false, 1, 4, 25, "再试一次"))
        << "asking to go on leaves the run's verdict";
    // Starting a run clears the last verdict, so a host can't take the previous run's for this
    // one's.
    game->beginRun();
    EXPECT_FALSE(LittleGameBase::verdictOf(kChoice)) << "a new run has no verdict yet";
    result.verdict.reset();
    // Status 0 with four of four and a score of 0 is judged as a win with three stars and no
    // score. verdictOf() gives this derived verdict, while ownVerdictOf() stays empty because the
    // game supplied none.
    result.info.status = 0;
    result.info.passCut = 4;
    ASSERT_TRUE(game->report(result));
    EXPECT_EQ(seen, GameVerdict::of(true, 4, 4)) << "without one, the record's own";
    EXPECT_FALSE(LittleGameBase::ownVerdictOf(kChoice)) << "a card of the game's own numbers has none to show";
    EXPECT_FALSE(LittleGameBase::verdictOf(9999));
}

TEST_F(RegistryTest, AFamilysOwnTemplateMakesItsTypeAndOthersComeFromTheTable) {
    // Type 9000 is in no table; 3 is, and keeps the table's template while no family adds it.
    GameCatalogue::add(9000, "games/probe/probe_game.lua");
    EXPECT_TRUE(GameCatalogue::contains(9000));
    EXPECT_EQ(GameCatalogue::templateFile(kCard), "ganswer_cardgame/prefabs/ganswer_cardgame.lua");
    EXPECT_EQ(GameCatalogue::templateFile(118), "") << "a folder row names no template";
    ProbeGame* probe = setData(9000, R"({"game_data":[1]})");
    ASSERT_NE(probe, nullptr);
    // The instance is named after the template's root group with "(Clone)" added.
    EXPECT_EQ(probe->node().name(), "Probe(Clone)");
    EXPECT_EQ(probe->inits, 1);
    EXPECT_NE(setData(kCard, R"({"game_data":[]})"), nullptr);
}

// There are two pools: one with the games that were made and one with those on show. Showing the
// card switches the choice game off and takes it out of the second pool only, so it can be shown
// again without being rebuilt.
TEST_F(RegistryTest, ShowingOneTypeHidesTheOther) {
    ProbeGame* choice = setData(kChoice, R"({"game_data":[]})");
    ProbeGame* card = setData(kCard, R"({"game_data":[]})");
    ASSERT_TRUE(choice && card);
    EXPECT_FALSE(choice->node().activeSelf());
    EXPECT_TRUE(card->node().activeSelf());
    EXPECT_TRUE(LittleGameBase::gamePool().contains(kChoice));
    EXPECT_FALSE(LittleGameBase::activeGamePool().contains(kChoice));

    LittleGameBase::HideAll(true);
    // The destroyed game leaves the pool when the frame runs, so the checks have to come after it.
    world.frames(1);
    EXPECT_FALSE(LittleGameBase::gamePool().contains(kCard));
    EXPECT_TRUE(LittleGameBase::gamePool().contains(kChoice)) << "pooled but hidden games survive";
}

// A null return does not mean that no game was made. With empty text the game is still built,
// pooled, shown and given its data, which arrives as a text node; a caller that needs the game has
// to ask the pool.
TEST_F(RegistryTest, EmptyDataStillInitialisesButReturnsNone) {
    EXPECT_EQ(setData(kChoice, ""), nullptr);
    auto* game = static_cast<ProbeGame*>(LittleGameBase::pooled(kChoice));
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(game->node().activeSelf());
    EXPECT_EQ(game->inits, 1);
    EXPECT_TRUE(game->lastData.isText());
}

// The material form nests the game's data under `game_group` and its settings under `property`.
// Numbers may come as text or as numbers: "31" gives 31 and "4" gives 4, just as a plain 3 gives
// 3.
TEST_F(RegistryTest, MaterialFormReadsPropertiesAndHandsOnTheGroup) {
    LessonData::Instance().lessonId = "12";
    ProbeGame* game = setData(kChoice, R"({"id":"31","game_id":"g-1","name":"n","suyang_course_type":2,
        "guide_video":"v.mp4","guide_audio":"a.mp3",
        "property":{"is_enter_stageShow":"true","is_job":0,"integral":"4","show_intrgral_time":3},
        "game_group":{"game_data":[{"q":1}]}})",
                              LittleGameMode::In_Class);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->material_id, 31);
    EXPECT_EQ(game->lesson_id, 12);
    EXPECT_EQ(game->game_id, "g-1");
    EXPECT_TRUE(game->isJob) << "a numeric 0 reads true";
    EXPECT_TRUE(game->isNeedAloneVideo) << "forced while screen recording is off";
    EXPECT_EQ(game->integral, 4);
    EXPECT_EQ(game->showIntegralTime, 3);
    EXPECT_EQ(game->guide_video_url, "v.mp4");
    EXPECT_TRUE(game->isInCourse);
    // InitData gets the group and not the whole material, so `game_data` sits at the top of what
    // the game sees.
    EXPECT_EQ(game->lastData["game_data"][0]["q"].asInt(), 1);
}

TEST_F(RegistryTest, MaterialFormWithoutPropertyAndWithABadLessonId) {
    // A lesson id that is no number reads as 0 and does not stop the game from being set up.
    LessonData::Instance().lessonId = "abc";
    ApplicationData::Instance().openReplayKit = 1;
    ProbeGame* game = setData(kChoice, R"({"id":5,"property":{"is_enter_stageShow":true}})");
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->lesson_id, 0);
    EXPECT_FALSE(game->isNeedAloneVideo);

    // The pooled game is reused here, so settings from the call before must be put back to their
    // defaults when `property` is missing; otherwise the stage-show flag would carry over from the
    // last material.
    game = setData(kChoice, R"({"id":5})");
    EXPECT_FALSE(game->isEnterStageShow || game->isJob || game->isHideEmpty);
    EXPECT_EQ(game->integral, 0);
    EXPECT_EQ(game->showIntegralTime, 0);
}

TEST_F(RegistryTest, UnknownTypesAndBrokenTemplatesGiveNone) {
    EXPECT_EQ(setData(118, R"({"game_data":[]})"), nullptr) << "no such type";
    EXPECT_EQ(setData(5, R"({"game_data":[]})"), nullptr) << "a row without a template";
    EXPECT_EQ(setData(77, R"({"game_data":[]})"), nullptr) << "a path of one space";
    EXPECT_EQ(setData(19, R"({"game_data":[]})"), nullptr) << "a template without a game";
    // None of the four failures may leave an entry behind, or a later call would take it for a
    // usable game.
    EXPECT_TRUE(LittleGameBase::gamePool().empty());
    // No game of this type is pooled, so both calls have nothing to act on and must simply return.
    LittleGameBase::BranchPlay(118);
    LittleGameBase::registerThinkAgainCallBack(118);
}

TEST_F(RegistryTest, StaticOperationsReachThePooledGame) {
    ProbeGame* game = setData(kChoice, R"({"game_data":[]})");
    ASSERT_NE(game, nullptr);
    LittleGameBase::SetGuideAudioType(kChoice, true);
    LittleGameBase::setCallbackDone(kChoice);
    LittleGameBase::BranchPlay(kChoice);
    LittleGameBase::BranchPause(kChoice);
    LittleGameBase::BranchBack(kChoice);
    EXPECT_TRUE(game->ishaveGuideAudio);
    EXPECT_EQ(game->dones + game->plays + game->pauses + game->backs, 4);

    int thinks = 0;
    Host owner;
    game->OnThinkAgainCallBack = bind(&owner, [&thinks] { ++thinks; });
    // Despite its name this call runs the game's think-again callback at once: the count is 1
    // right after it.
    LittleGameBase::registerThinkAgainCallBack(kChoice);
    EXPECT_EQ(thinks, 1);

    game->setIsHomeWork(false);
    EXPECT_TRUE(game->isHomeWork());
}

// Once the frame has run, `game` points to a destroyed object and must not be read again. The new
// game shows one InitData call, not two, so it was built afresh and not taken from the pool.
TEST_F(RegistryTest, ADestroyedGameIsDroppedAndMadeAgain) {
    ProbeGame* game = setData(kChoice, R"({"game_data":[]})");
    ASSERT_NE(game, nullptr);
    destroy(game->node());
    world.frames(1);
    EXPECT_FALSE(LittleGameBase::gamePool().contains(kChoice));
    ProbeGame* again = setData(kChoice, R"({"game_data":[]})");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->inits, 1);
}

// One type can draw on several folders, and a negative type has folders too. A type without a
// template gives an empty list. File names are put in lower case and given the ".lua" ending, so
// "GAnswer_X/Prefabs/Y" becomes "ganswer_x/prefabs/y.lua".
TEST(LittleGameAssetsTest, FoldersOfAType) {
    EXPECT_EQ(LittleGameAssets::folders(111),
              (std::vector<std::string>{"gwait_singlepianobeat", "gwait_playbellspiritlolo"}));
    EXPECT_EQ(LittleGameAssets::folders(63), (std::vector<std::string>{"ganswer_choicegame"}));
    EXPECT_EQ(LittleGameAssets::folders(-2), (std::vector<std::string>{"musicchallengescene"}));
    EXPECT_TRUE(LittleGameAssets::folders(118).empty());
    EXPECT_EQ(LittleGameAssets::templateFile("GAnswer_X/Prefabs/Y"), "ganswer_x/prefabs/y.lua");
}

} // namespace
} // namespace pellomar
