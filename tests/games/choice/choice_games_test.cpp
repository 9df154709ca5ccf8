// The choice game and the gramophone under the game show's host, driven through their data and their own handlers.
#include "app/wiring/app_start.h"
#include "core/audio/audio_manager.h"
#include "game_kit/base/little_game_base.h"
#include "games/choice/choice_game_layer.h"
#include "games/choice/choice_game_main.h"
#include "games/choice/gramophone_game.h"
#include "platform/anim/tween.h"
#include "platform/audio/audio_source.h"
#include "platform/io/files.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/scene/node.h"
#include "platform/script/template.h"
#include "platform/script/type.h"
#include "platform/ui/controls/selectable.h"
#include "platform/ui/rect_transform.h"
#include "support/source_assets.h"
#include "support/test_world.h"
#include "ui/input/listeners.h"

#include <gtest/gtest.h>

#include <filesystem>
#include "pellomar_dirs.h"

namespace pellomar {
namespace {

// Hears the reports of both games: the choice game's tests read the JSON and the last values, the
// gramophone's read the records. Lists are kept, not just the latest entry, so that a test can
// show that a run reported once.
class Host : public Trackable {
public:
    void onResult(int status, int score, int, int passCut, int allCut, int, std::string json, std::string, int time,
                  int integral) {
        // The JSON and the three last values come from the same call, so after a report they
        // describe the same run.
        reports.push_back(json);
        lastStatus = status;
        lastTime = time;
        lastIntegral = integral;
    }
    void onRecord(GameResultInfo info) { records.push_back(info); }
    std::vector<std::string> reports;
    std::vector<GameResultInfo> records;
    // The status starts at -1 because 0 stands for a pass: a test that reads it before a report
    // cannot mistake silence for success.
    int lastStatus = -1, lastTime = 0, lastIntegral = 0;
};

class ChoiceGamesTest : public ::testing::Test {
protected:
    // The registry is global while gtest builds a new fixture for each test, so the types are
    // registered only when the choice game is not yet known. They are in place before the show's
    // scene is instantiated.
    ChoiceGamesTest() {
        testing::useSourceAssets(PELLOMAR_BINARY_DIR);
        if (!Registry::global().find("ChoiceGameMain")) app::registerAllTypes(Registry::global());
        screen = &TemplateLibrary::global().instantiate("game_kit/game_show_scene.lua");
        world.frames(1);
    }
    // Games are looked up by type through static calls and so can outlast a test. Both types are
    // removed whichever one was started, and the frame after that runs while world and host still
    // exist, since members are destroyed after this body.
    ~ChoiceGamesTest() override {
        LittleGameBase::Remove(63, true);
        LittleGameBase::Remove(67, true);
        world.frames(1);
    }
    // Hands data over and plays it in the order the tests rely on: data, then both result
    // callbacks, then play, so that a report made as soon as play begins is heard. Calling it
    // again with the same type gives the running game new data; some tests keep pointers to its
    // nodes or layer across that second call.
    LittleGameBase* start(int type, const std::string& data) {
        auto* game = LittleGameBase::SetData(type, data, screen->find("Host"), LittleGameMode::Homework);
        LittleGameBase::registerGameResultCallback(type, bind(&host, &Host::onResult));
        LittleGameBase::registerGameResultCallbackNormal(type, bind(&host, &Host::onRecord));
        LittleGameBase::BranchPlay(type);
        world.frames(2);
        return game;
    }
    /// Steps the tweens with the frames; this world has no visible systems.
    void run(float seconds) {
        // A frame and a tween step of the same length go together, so world time and tween time
        // stay level: run(0.7f) is about 42 of each.
        for (float t = 0; t < seconds; t += 1.f / 60) {
            world.frames(1);
            tween::step(1.f / 60, 1.f / 60);
        }
    }
    testing::TestWorld world;
    Node* screen = nullptr;
    Host host;
};

// Makes a question whose labels are one higher than their indexes: answer 1 means the option "2个".
// The answer is not checked against the option count, which lets a test ask for index 7 among four
// options.
std::string textQuestion(int answer, int options = 4) {
    std::string list;
    for (int i = 0; i < options; ++i) list += std::string(i ? "," : "") + "\"" + std::to_string(i + 1) + "个\"";
    return R"({"game_id":1,"material_data":[{"topic_request":"几个？","testPoint":"数数","options":[)" + list +
           R"(],"answer":")" + std::to_string(answer) + R"("}]})";
}
// Wraps finished question objects as game data of type 63. The strings go in as they are, so each
// must already be valid JSON.
std::string group(const std::vector<std::string>& questions) {
    std::string list;
    for (std::size_t i = 0; i < questions.size(); ++i) list += (i ? "," : "") + questions[i];
    return R"({"game_type":63,"game_group":{"game_data":[)" + list + "]}}";
}

// Answers are fed straight to the game without the view. The first pass gives [0,0,1], one of
// three, so questions 0 and 1 come again. The repeat gives right and wrong, which makes [1,0,1]:
// two of three is about 67 per cent, above sixty, and the run ends.
TEST_F(ChoiceGamesTest, ReviewPassesUntilMoreThanSixtyPerCentAndOneReport) {
    auto* game = static_cast<ChoiceGameMain*>(start(63, group({textQuestion(0), textQuestion(1), textQuestion(2)})));
    ASSERT_TRUE(game);
    ASSERT_EQ(game->choiceQuestionList.size(), 3u);
    game->OnSeletOver(3); // wrong
    game->OnSeletOver(3); // wrong
    game->OnSeletOver(2); // right: 1/3, so the two wrong come again
    EXPECT_TRUE(game->isReview);
    EXPECT_TRUE(host.reports.empty());
    game->OnSeletOver(0); // right
    game->OnSeletOver(0); // wrong again: 2/3 passes
    ASSERT_EQ(host.reports.size(), 1u);
    // The array holds the latest answer to each question in the data's order, so the repeat pass
    // overwrites entries and adds none.
    EXPECT_NE(host.reports[0].find(R"("resultArr":[1,0,1])"), std::string::npos) << host.reports[0];
    // One of three right in the first pass: through the review passes, not passed, and no points shown.
    EXPECT_EQ(host.lastStatus, 2);
    EXPECT_EQ(host.lastIntegral, 0);
    EXPECT_FALSE(game->verdict().won);
    // The words count the first pass, one right of three, and the wrong answers of both passes:
    // two in the first and one in the repeat.
    EXPECT_EQ(game->verdict().words, "第一遍对了1题，共3题，答错了3次");
    // These answers come after the end and must neither start another pass nor report again.
    game->OnSeletOver(0);
    game->OnSeletOver(1);
    EXPECT_EQ(host.reports.size(), 1u) << "a run reports once";
}

TEST_F(ChoiceGamesTest, AFirstPassAboveTheMarkPassesAndShowsItsPoints) {
    auto* game = static_cast<ChoiceGameMain*>(start(63, group({textQuestion(0), textQuestion(1), textQuestion(2)})));
    ASSERT_TRUE(game);
    game->OnSeletOver(0);
    game->OnSeletOver(1);
    game->OnSeletOver(2);
    ASSERT_EQ(host.reports.size(), 1u);
    EXPECT_EQ(host.lastStatus, 0);
    EXPECT_EQ(host.lastTime, 1);
    // One point for each of the three questions right in the first pass; the test above gets 0
    // because it passed only through the repeat.
    EXPECT_EQ(host.lastIntegral, 3);
    EXPECT_TRUE(game->verdict().won);
    EXPECT_EQ(game->verdict().stars, 3);
}

// Three of the four questions are dropped: index 7 lies outside four options, one has no options,
// and "x" is not a number. The rest of the group stays playable.
TEST_F(ChoiceGamesTest, UnusableQuestionsAreLeftOutAndEmptyDataReportsNothing) {
    auto* game = static_cast<ChoiceGameMain*>(
        start(63, group({textQuestion(0), textQuestion(7), R"({"material_data":[{"options":[],"answer":"0"}]})",
                         R"({"material_data":[{"options":["a","b"],"answer":"x"}]})"})));
    ASSERT_TRUE(game);
    EXPECT_EQ(game->choiceQuestionList.size(), 1u);
    game->OnSeletOver(0);
    EXPECT_EQ(host.reports.size(), 1u);
    // Dropped questions leave no gap in the result: one playable question gives one entry.
    EXPECT_NE(host.reports[0].find(R"("resultArr":[1])"), std::string::npos);

    // Cleared so that the last check sees only what the empty data causes.
    host.reports.clear();
    start(63, "");
    // Taken from the pool, not from the return value of start, so the check does not depend on
    // what handing over empty data returns.
    game = static_cast<ChoiceGameMain*>(LittleGameBase::pooled(63));
    ASSERT_TRUE(game);
    EXPECT_TRUE(game->choiceQuestionList.empty());
    // With no question to answer, the call must do nothing, not index into the empty list.
    game->OnSeletOver(0);
    EXPECT_TRUE(host.reports.empty());
}

// Both questions have the same right answer on purpose: if the second press leaked through with
// the old choice, it would count as right and end the run, which the index and the empty report
// list would show.
TEST_F(ChoiceGamesTest, OneAnswerAQuestionHoweverOftenNextIsPressed) {
    auto* game = static_cast<ChoiceGameMain*>(start(63, group({textQuestion(1), textQuestion(1)})));
    ASSERT_TRUE(game);
    auto* view = game->node().find("ChoiceGameLayer")->get<ChoiceGameLayer>();
    ASSERT_TRUE(view);
    world.frames(2);
    ASSERT_EQ(view->currentItems().size(), 4u);
    Node* right = nullptr;
    // The card is found by its label, so the test does not depend on the order in which the cards
    // lie.
    for (const Ref<Node>& item : view->currentItems())
        if (item->find("Text")->get<Text>()->text() == "2个") right = item.get();
    ASSERT_TRUE(right);
    right->get<Toggle>()->setIsOn(true);
    // The selection is the option's index in the data, 1 for "2个", not its label.
    EXPECT_EQ(view->currentSelect, 1);
    view->OnNextClick();
    view->OnNextClick();
    EXPECT_EQ(game->currentIndex, 1) << "the second press does not answer the next question";
    EXPECT_TRUE(host.reports.empty());
    world.frames(2);
    // The items are fetched again because the cards now belong to the second question; the pointer
    // found above is not used for it.
    for (const Ref<Node>& item : view->currentItems())
        if (item->find("Text")->get<Text>()->text() == "2个") item->get<Toggle>()->setIsOn(true);
    view->OnNextClick();
    EXPECT_EQ(host.reports.size(), 1u);
    EXPECT_FALSE(game->node().find("ChoiceGameLayer/next")->activeSelf()) << "nothing to press once reported";
}

TEST_F(ChoiceGamesTest, TapsWhilePausedChooseNothing) {
    auto* game = static_cast<ChoiceGameMain*>(start(63, group({textQuestion(1)})));
    auto* view = game->node().find("ChoiceGameLayer")->get<ChoiceGameLayer>();
    LittleGameBase::BranchPause(63);
    view->currentItems().front()->get<Toggle>()->setIsOn(true);
    // -1 means that nothing is chosen. The toggle is also checked, since a card left looking
    // chosen would not match the selection.
    EXPECT_EQ(view->currentSelect, -1);
    EXPECT_FALSE(view->currentItems().front()->get<Toggle>()->isOn());
}

// The address goes into the JSON without escaping, so it must hold no quotes or backslashes. An
// empty one stands for a game without music.
std::string music(const std::string& url) {
    return R"({"game_type":67,"game_group":{"game_data":[{"material_data":[{"bgMusic":")" + url + R"("}]}]}})";
}

struct Record {
    Node* node;
    DragListener* drag;
};
// A missing record gives two null pointers, so a test can assert on drag before dropping.
Record recordOf(LittleGameBase& game) {
    Node* record = game.node().find("point/record");
    return {record, record ? record->get<DragListener>() : nullptr};
}
/// Drops the record at an offset from the gramophone's record place.
void dropAt(Record r, glm::vec2 offset) {
    // The handlers are called directly, without a pointer event. The position is set between them
    // so that it is the one in force when the end of the drag is judged.
    r.drag->onBeginDrag(*r.node);
    RectTransform::of(*r.node)->setAnchoredPosition(offset);
    r.drag->onEndDrag(*r.node);
}

TEST_F(ChoiceGamesTest, GramophoneWithoutMusicEndsWhenTheRecordIsPlaced) {
    LittleGameBase* game = start(67, music(""));
    ASSERT_TRUE(game);
    Record record = recordOf(*game);
    ASSERT_TRUE(record.drag);
    // 150 units from the place is too far. The later drop at (40, 30) lies 50 away, as 40 and 30
    // are the short sides of a 50 triangle, and is accepted.
    dropAt(record, {150, 0});
    run(0.7f);
    EXPECT_TRUE(host.records.empty()) << "too far: the record goes back";
    dropAt(record, {40, 30});
    // Time for the record's movement to finish before the result is checked.
    run(0.7f);
    ASSERT_EQ(host.records.size(), 1u);
    EXPECT_EQ(host.records[0].status, 0);
    EXPECT_EQ(host.records[0].mode, 6);
    EXPECT_TRUE(host.records[0].isCanNext);
    EXPECT_FALSE(host.records[0].isShowDefaultPanel);
    dropAt(record, {0, 0});
    run(0.7f);
    EXPECT_EQ(host.records.size(), 1u) << "a placed record stays placed";
}

TEST_F(ChoiceGamesTest, GramophoneWhoseMusicCannotBeLoadedStillEnds) {
    LittleGameBase* game = start(67, music("http://127.0.0.1:1/missing.mp3"));
    // The load has these frames to fail in before the record is dropped; the game must end even
    // though no clip ever arrives.
    world.frames(5);
    dropAt(recordOf(*game), {0, 0});
    run(0.7f);
    EXPECT_EQ(host.records.size(), 1u);
}

TEST_F(ChoiceGamesTest, GramophonePausedTwiceResumesWhereTheMusicStopped) {
    const std::string file = std::string(PELLOMAR_BINARY_DIR) + "/samples/games/gramophone/twinkle_twinkle.mp3";
    ASSERT_TRUE(fileExists(file)) << "the build makes the sample music: " << file;
    auto* game = static_cast<GramophoneGame*>(start(67, music("file:///" + file.substr(1))));
    // This reference is read again after the second start below, so it relies on the layer being
    // reused for new data.
    GramophoneGameLayer& layer = *game->layer;
    world.frames(2);
    ASSERT_TRUE(layer.mp3BgClip);
    dropAt(recordOf(*game), {0, 0});
    run(2.5f);
    ASSERT_TRUE(layer.isPlayingEnjoyAudio);
    LittleGameBase::BranchPause(67);
    // Copied before the second pause, so that the comparison is with the first pause's value and
    // not with the field itself.
    const float at = layer.pauseTime;
    EXPECT_GT(at, 1.0f);
    LittleGameBase::BranchPause(67);
    EXPECT_FLOAT_EQ(layer.pauseTime, at) << "a second pause keeps the place";
    LittleGameBase::BranchPlay(67);
    // Long enough for the rest of the sample to play out.
    run(30);
    ASSERT_EQ(host.records.size(), 1u) << "the music played to its end";

    // New data brings its own music and a new run.
    start(67, music(""));
    EXPECT_TRUE(layer.mp3Path.empty());
    EXPECT_FALSE(layer.isSet);
}

// Checked a little to either side of the limit: at about 24 seconds the first prompt is still the
// source's clip, at about 26 the second has replaced it. Clips are compared by pointer, so the
// same object must be handed to the source.
TEST_F(ChoiceGamesTest, GramophoneRemindsAfterTwentyFiveIdleSeconds) {
    auto* game = static_cast<GramophoneGame*>(start(67, music("")));
    AudioSource* source = game->node().get<AudioSource>();
    ASSERT_TRUE(source);
    GramophoneGameLayer& layer = *game->layer;
    ASSERT_EQ(layer.audios.size(), 2u);
    EXPECT_EQ(source->clip(), layer.audios[0].get()) << "the first prompt";
    world.seconds(24);
    EXPECT_EQ(source->clip(), layer.audios[0].get());
    world.seconds(2);
    EXPECT_EQ(source->clip(), layer.audios[1].get()) << "the reminder";
}

} // namespace
} // namespace pellomar

namespace pellomar {
namespace {

TEST_F(ChoiceGamesTest, TheHeadphoneMarkerBecomesAnIconInTheTitle) {
    const std::string question =
        R"({"material_data":[{"topic_request":"请戴上耳机图标，听一听这是哪个乐器的声音","options":["钢琴","小号"],"answer":"0"}]})";
    auto* game = static_cast<ChoiceGameMain*>(start(63, group({question})));
    ASSERT_TRUE(game);
    world.frames(2);
    Node* title = game->node().find("ChoiceGameLayer/bookbg/titleText");
    ASSERT_TRUE(title);
    // The two characters of the marker become two ideographic spaces, each as wide as a character,
    // so the rest of the title keeps its place and the icon has room.
    EXPECT_EQ(title->get<Text>()->text(), "请戴上\u3000\u3000图标，听一听这是哪个乐器的声音");
    EXPECT_TRUE(title->find("erji")->activeSelf());

    // The title node found above is used again after this start, so the icon must be switched off
    // for the new title and not merely left unset.
    start(63, group({textQuestion(0)}));
    world.frames(2);
    EXPECT_FALSE(title->find("erji")->activeSelf()) << "a title without the marker shows no icon";
}

} // namespace
} // namespace pellomar

namespace pellomar {
namespace {

// The first question's picture exists and the second's does not, so one run covers both the box
// being shown and the same box being hidden again.
TEST_F(ChoiceGamesTest, ATitlePictureShowsInItsBoxAndAMissingOneLeavesItOut) {
    const std::string picture = "file://" + std::string(PELLOMAR_SOURCE_DIR) + "/samples/games/choice/note_half.svg";
    auto titled = [](const std::string& url) {
        return R"({"material_data":[{"topic_request":"这是什么音符？","topic_main":")" + url +
               R"(","options":["全音符","二分音符","四分音符","八分音符"],"answer":"1"}]})";
    };
    auto* game = static_cast<ChoiceGameMain*>(start(63, group({titled(picture), titled("file:///no/such.png")})));
    ASSERT_TRUE(game);
    world.frames(3);
    Node* box = game->node().find("ChoiceGameLayer/bookbg/titleimgPratent");
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->activeSelf());
    EXPECT_TRUE(box->find("Image")->get<Image>()->sprite());
    auto* view = game->node().find("ChoiceGameLayer")->get<ChoiceGameLayer>();
    // The item type follows the options, which are words here; the title's picture does not change
    // it.
    EXPECT_EQ(view->itemType, ChoiceRules::TextItem);
    EXPECT_EQ(view->currentItems().size(), 4u);

    game->OnSeletOver(1);
    world.frames(3);
    EXPECT_EQ(game->currentIndex, 1);
    EXPECT_FALSE(box->activeSelf()) << "a picture that failed to load is left out";
    EXPECT_EQ(view->currentItems().size(), 4u) << "the question is still shown and can be answered";
}

} // namespace
} // namespace pellomar
