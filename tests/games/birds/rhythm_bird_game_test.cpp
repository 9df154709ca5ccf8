// The rhythm bird game through the framework: shown as a lesson resource, counting the audio engine's stave results
// on the main thread, and laying out a six-eight score with one picture a dotted quarter.
#include "app/wiring/app_start.h"
#include "game_kit/base/little_game_base.h"
#include "games/birds/rhythm_bird_game.h"
#include "platform/base/fault.h"
#include "platform/io/files.h"
#include "platform/render/text.h"
#include "platform/scene/node.h"
#include "platform/script/type.h"
#include "platform/window/systems.h"
#include "support/source_assets.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <filesystem>
#include "pellomar_dirs.h"

namespace pellomar {
namespace {

// The type number passed to SetData, BranchPlay, BranchPause and Remove. It has to agree with the
// "game_type" written in open()'s JSON, and the drum test uses its own number instead.
constexpr int kType = 11;

// Each test gets a freshly built fixture: the constructor prepares process-wide state, open() puts
// a game into the world, and the destructor takes it out again. The game lives in statics of
// LittleGameBase as well as in the world, so destroying the world is not relied on to end it.
class RhythmBirdGame : public ::testing::Test {
protected:
    RhythmBirdGame() {
        testing::useSourceAssets(PELLOMAR_BINARY_DIR);
        // The registry outlives the fixture, so a later test in the same process finds the types
        // already there. Finding LittleGameBase stands for the whole set having been registered.
        if (!Registry::global().find("LittleGameBase")) app::registerAllTypes(Registry::global());
        // The fault count is shared by the whole process. Starting from zero makes the closing
        // caughtFaults() checks speak of this test alone.
        resetCaughtFaults();
    }
    // The body runs before the members are destroyed, so the world and its nodes still exist while
    // the game is removed and the last frame runs.
    ~RhythmBirdGame() override {
        LittleGameBase::Remove(kType, true);
        world.frames(1);
    }

    /// Hands the game the boat song in six-eight, stored where the lesson's files go.
    RhythmBirdGameLayer* open() {
        // The file name must match the "qvt" entry in the JSON below, since that name is how the
        // game is told which score to use.
        const std::filesystem::path stored = LittleGameBase::lessonPath("row-boat.qvt");
        std::filesystem::create_directories(stored.parent_path());
        // Without overwrite_existing the copy would throw as soon as an earlier test or run had
        // left the file behind.
        std::filesystem::copy_file(std::string(PELLOMAR_SOURCE_DIR) + "/samples/games/rhythm-runner-68/row-boat.qvt",
                                   stored, std::filesystem::copy_options::overwrite_existing);
        Node& host = world.scene().addRoot("Host");
        // A null from SetData stays null through the static_cast, so the callers' ASSERT_NE still
        // catches a game that was not created.
        auto* game = static_cast<RhythmBirdGameLayer*>(LittleGameBase::SetData(
            kType,
            R"({"game_data":[{"game_id":"b11","game_type":11,"passRate":60,
                "material_data":[{"qvt":"row-boat.qvt","picture_type":1}]}]})",
            &host, LittleGameMode::Homework));
        // The callers read the counter and the beat count straight after open(), so the frames are
        // run here rather than in each test.
        world.frames(2);
        return game;
    }

    std::string counter(RhythmBirdGameLayer& game) {
        const Text* t = game.node().find<Text>("CountPanel/BirdNumBG/ResuceText");
        // A missing text node gives an empty string, so the comparison with "0/8" fails with a
        // readable message instead of dereferencing null.
        return t ? t->text() : "";
    }

    testing::TestWorld world;
    // Built from the world's engine, so it must be declared after the world. Members are destroyed
    // in reverse order, which also ends it first.
    VisibleSystems systems{world.engine()};
};

TEST_F(RhythmBirdGame, SixEightCountsInForABarAndJudgesEachDottedQuarter) {
    RhythmBirdGameLayer* game = open();
    ASSERT_NE(game, nullptr);
    // Two marks a bar over five bars; the first bar counts in.
    EXPECT_EQ(game->firstMarkToJudge(), 2);
    // Five bars of two marks make 10. The count-in bar takes marks 0 and 1, which leaves 8 to
    // judge, the same 8 as in the counter.
    EXPECT_EQ(game->beatCount, 8);
    EXPECT_EQ(counter(*game), "0/8");
    EXPECT_EQ(caughtFaults(), 0);
}

TEST_F(RhythmBirdGame, StaveResultsCountOnTheMainThreadWhileRunning) {
    RhythmBirdGameLayer* game = open();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(RhythmBirdGameLayer::instance.get(), game);
    // This goes in before BranchPlay. The frame after it matters: without it the zero could just
    // mean that the queue had not had its turn yet.
    RhythmBirdGameLayer::audioCallBack(1, 0, 0, 0, 0, 0);
    world.frames(1);
    EXPECT_EQ(game->correctNum, 0) << "a result before the run counts nothing";

    LittleGameBase::BranchPlay(kType);
    world.seconds(4.5f); // the count-down
    ASSERT_EQ(game->isRun, 1);
    // Kept to show that a counted result raises correctNum without moving the mark, which is
    // compared again after the frame.
    const int mark = game->firstMarkToJudge();
    // The callback only queues its work, so correctNum is read twice: still 0 right after the
    // call, then 1 once a frame has run.
    RhythmBirdGameLayer::audioCallBack(2, 7, 0, 0, 0, 0);
    EXPECT_EQ(game->correctNum, 0) << "handled at the main queue's next turn";
    world.frames(1);
    EXPECT_EQ(game->correctNum, 1);
    EXPECT_EQ(counter(*game), "1/8");
    EXPECT_EQ(game->firstMarkToJudge(), mark) << "the mark to judge stays where the cursor is";

    // Both results are queued before one frame, so the count staying at 1 covers a first argument
    // of 3 and of 0 together.
    RhythmBirdGameLayer::audioCallBack(3, 0, 0, 0, 0, 0);
    RhythmBirdGameLayer::audioCallBack(0, 0, 0, 0, 0, 0);
    world.frames(1);
    EXPECT_EQ(game->correctNum, 1) << "a wrong result and no result count nothing";

    // The game was counting a moment ago, so an unchanged total after this can be put down to the
    // pause.
    LittleGameBase::BranchPause(kType);
    RhythmBirdGameLayer::audioCallBack(1, 0, 0, 0, 0, 0);
    world.frames(1);
    EXPECT_EQ(game->correctNum, 1) << "nothing counts while paused";
    EXPECT_EQ(caughtFaults(), 0);
}

TEST_F(RhythmBirdGame, ShownAndHiddenAsALessonResource) {
    RhythmBirdGameLayer* game = open();
    ASSERT_NE(game, nullptr);
    Node& lesson = world.scene().addRoot("Lesson");
    auto resource = std::make_shared<ZIR::BITResource>();
    resource->sub_type = kType;
    resource->data = ZIR::SampleData{"https://example.invalid/row-boat.json"};

    // Hiding first gives Show something to undo, as the game has already been set up under Host.
    game->Hidden();
    EXPECT_FALSE(game->isShowing());
    game->Show(lesson, resource, ZIR::BITShowMode_Record);
    world.frames(1);
    EXPECT_TRUE(game->isShowing());
    // Show has moved the game's node from Host, where SetData was given its place, to the lesson's
    // node.
    EXPECT_EQ(game->node().parent(), &lesson);
    EXPECT_EQ(&game->GetGameObject(), &game->node());
    // Comparing shared pointers compares addresses, so the game must hand back this very resource,
    // not an equal copy.
    EXPECT_EQ(game->GetBITResource(), resource);
    EXPECT_EQ(counter(*game), "0/8") << "the score is shown again, ready to play";
    EXPECT_FALSE(game->BgMusicOn()) << "shown without its music";

    game->setRecognizeEnable(false);
    EXPECT_FALSE(game->recognizes());
    game->Hidden();
    EXPECT_FALSE(game->isShowing());
    EXPECT_EQ(caughtFaults(), 0);
}

// Play the drum (type 15) with C5 four times, the third tied into the fourth.
constexpr const char* kTiedScore = R"(<?xml version="1.0" encoding="UTF-8"?><score-partwise version="3.1"><part-list>
<score-part id="P1"><part-name>Drum</part-name></score-part></part-list><part id="P1"><measure number="1">
<attributes><divisions>1</divisions><time><beats>4</beats><beat-type>4</beat-type></time><clef><sign>G</sign>
<line>2</line></clef></attributes>
<note><pitch><step>C</step><octave>5</octave></pitch><duration>1</duration><type>quarter</type></note>
<note><pitch><step>C</step><octave>5</octave></pitch><duration>1</duration><type>quarter</type></note>
<note><pitch><step>C</step><octave>5</octave></pitch><duration>1</duration><tie type="start"/><type>quarter</type>
<notations><tied type="start"/></notations></note>
<note><pitch><step>C</step><octave>5</octave></pitch><duration>1</duration><tie type="stop"/><type>quarter</type>
<notations><tied type="stop"/></notations></note>
</measure></part></score-partwise>)";

TEST_F(RhythmBirdGame, ADrumNoteTiedToARightOneTurnsGreenWithoutPointsOrAStar) {
    constexpr int kDrum = 15;
    const std::filesystem::path stored = LittleGameBase::lessonPath("tied-drum.qvt");
    std::filesystem::create_directories(stored.parent_path());
    ASSERT_TRUE(writeFileAtomic(stored.string(), kTiedScore));
    Node& host = world.scene().addRoot("Host");
    auto* game = static_cast<RhythmBirdGameLayer*>(LittleGameBase::SetData(
        kDrum, R"({"game_data":[{"game_id":"b15","game_type":15,"passRate":60,
            "material_data":[{"qvt":"tied-drum.qvt"}]}]})", &host, LittleGameMode::Homework));
    ASSERT_NE(game, nullptr);
    world.frames(2);
    LittleGameBase::BranchPlay(kDrum);
    world.seconds(4.5f); // the count-down
    ASSERT_EQ(game->isRun, 1);
    // Beat 2 was struck right; beat 3 holds it.
    game->curCollisionBeatIndex = 3;
    game->isRight = true;
    // Values are taken just before the single frame and compared as differences, so whatever was
    // counted during the count-down does not matter.
    const int points = game->scores, hits = game->attackNum, right = game->correctNum, judged = game->beatCount;
    const std::string shown = counter(*game);
    world.frames(1);
    // One frame settles the tied note: the index goes from 3 to 4 without any audio result being
    // sent, because isRight was set for the note before it.
    EXPECT_EQ(game->curCollisionBeatIndex, 4);
    EXPECT_EQ(game->scores, points) << "no points for a note that is not struck";
    EXPECT_EQ(counter(*game), shown);
    EXPECT_EQ(game->attackNum, hits + 1);
    // The totals go up by one although the visible counter keeps its text, so the fields and the
    // shown text must not be expected to move together here.
    EXPECT_EQ(game->correctNum, right + 1);
    EXPECT_EQ(game->beatCount, judged + 1);
    const Node* rewards = game->node().find("CheckContentNode");
    ASSERT_NE(rewards, nullptr);
    // Children that are inactive or carry no Text are allowed. Only an active child with a Text
    // would be points on show.
    for (std::size_t i = 0; i < rewards->childCount(); ++i)
        EXPECT_FALSE(rewards->child(i).activeSelf() && rewards->child(i).get<Text>())
            << "no flying points: " << rewards->child(i).name();
    // The fixture's destructor removes type 11 only, so the drum game has to be removed here. The
    // fault check follows it and so covers the removal too.
    LittleGameBase::Remove(kDrum, true);
    EXPECT_EQ(caughtFaults(), 0);
}

} // namespace
} // namespace pellomar
