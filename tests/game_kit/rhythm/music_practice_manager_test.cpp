/*
 * Runs the practice engine frame by frame on small scores written as text, and records the events
 * it raises. Each test loads a score, starts play, moves the clock to a chosen moment and taps or
 * waits there. The callbacks append to the fixture's lists, which the checks then read.
 * Recognition results enter through static callbacks, and Reset clears the beat offsets gathered
 * from them.
 */
#include "game_kit/rhythm/music_practice_manager.h"

#include "engines/score/qvt_parse.h"
#include "support/test_world.h"
#include "tune_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace pellomar {
namespace {

// Four beats a second apart at 60 quarters a minute, the third a rest; then a note tied over into a second measure.
const char* kSteps = "title: Steps\ntempo: 60\n| C4/4 D4/4 r/4 E4/4 | F4/2~ F4/2 |";

// In the recorded tap pairs the first number is the verdict, 1 for on the beat and 0 for off it,
// and the second is the index of the beat or metronome position.
struct EngineTest : ::testing::Test {
    testing::TestWorld world;
    MusicPracticeManager* engine = nullptr;
    std::vector<int> collisions, checks;
    std::vector<std::pair<int, int>> beatTaps, tempoTaps;
    int ends = 0;
    Trackable owner;

    void SetUp() override {
        Node& root = world.scene().addRoot("game");
        engine = &root.add<MusicPracticeManager>();
        // Switched off before the first frame runs, so the engine has the setting by the time it
        // is first updated.
        engine->outoInitAudioProcess = false;
        engine->onBeatCollisionCallback = bind(&owner, [this](int i) { collisions.push_back(i); });
        engine->onSingIngCurrentCheckCallBack = bind(&owner, [this](int i) { checks.push_back(i); });
        engine->onBeatTapCallback = bind(&owner, [this](int r, int i) { beatTaps.emplace_back(r, i); });
        engine->onTempoTapCallback = bind(&owner, [this](int r, int i) { tempoTaps.emplace_back(r, i); });
        engine->onTempoTapGameOverCallBack = bind(&owner, [this] { ++ends; });
        world.frames(1);
    }
    // The parsed score is released through a static call, not through the engine, so each test has
    // to do it before the next one loads.
    void TearDown() override { QVTParse::qvt_freeQvtInfor(); }
    // Each tune goes to the same path, so a second load in one test replaces the first file.
    std::string writeScore(const char* tune) {
        const std::string path = ::testing::TempDir() + "/engine.qvt";
        FILE* f = std::fopen(path.c_str(), "w");
        const std::string xml = score::tuneToMusicXml(tune);
        std::fwrite(xml.data(), 1, xml.size(), f);
        std::fclose(f);
        return path;
    }
    // A failed ASSERT inside a helper leaves only the helper; the calling test carries on with
    // whatever state the engine has.
    void load(MusicPracticeManager::PlayMode mode, const char* tune = kSteps) {
        ASSERT_TRUE(engine->setData(mode, 0, 100, writeScore(tune), "", false));
    }
    // Stops at the first frame at or past t, so the clock may overshoot by up to a frame. The
    // runStatus check ends the loop when the engine stops, and makes a call before Play return at
    // once.
    void playTo(float t) {
        while (engine->CurPlayTime() < t && engine->runStatus()) world.frames(1);
    }
};

TEST_F(EngineTest, ReachedBeatsRaiseTheirEventsAndTheEndComesOnce) {
    // Four quarters of one second and two half notes of two make 8 seconds. The beats fall at 0,
    // 1, 2, 3, 4 and 6, so 3.5 has reached beats 0 to 3, with the rest at index 2.
    load(MusicPracticeManager::PlayMode::BeatMode);
    EXPECT_NEAR(engine->getTotalTime(), 8, 0.01f);
    engine->Play();
    playTo(3.5f);
    EXPECT_EQ(checks, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(collisions, (std::vector<int>{0, 1, 3})) << "the rest raises no collision";
    // Runs on to about 9.5 s, well past the end, to show that the end event is not repeated.
    world.seconds(6);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(engine->gameEnded());
    EXPECT_FALSE(engine->runStatus());
    // The next Play starts again from the top.
    checks.clear();
    engine->Play();
    world.frames(2);
    EXPECT_EQ(checks, (std::vector<int>{0}));
    EXPECT_LT(engine->CurPlayTime(), 0.1f);
}

TEST_F(EngineTest, ATapIsJudgedAtOnceAgainstTheBeats) {
    load(MusicPracticeManager::PlayMode::BeatMode);
    engine->onBeatTap();
    EXPECT_TRUE(beatTaps.empty()) << "a stopped engine judges nothing";
    engine->Play();
    playTo(1.1f);
    engine->onBeatTap();
    ASSERT_EQ(beatTaps.size(), 1u);
    EXPECT_EQ(beatTaps[0], std::make_pair(1, 1)) << "0.1 s after beat 1";
    // Beat 2 is the rest. It raises no collision, yet a tap near it still counts as on the beat.
    playTo(1.75f);
    engine->onBeatTap();
    EXPECT_EQ(beatTaps[1], std::make_pair(1, 2)) << "a quarter of a second early for beat 2";
    playTo(5.0f);
    engine->onBeatTap();
    EXPECT_EQ(beatTaps[2], std::make_pair(0, 4)) << "in the middle of the half note, a second from either beat";
}

TEST_F(EngineTest, AtAQuickTempoTheMiddleOfABeatIsStillOnNoBeat) {
    // At 72 a minute a quarter lasts 0.83 s: a window of half a second either side of each beat takes in every moment.
    load(MusicPracticeManager::PlayMode::BeatMode, "title: Quick\ntempo: 72\n| C4/4 D4/4 E4/4 F4/4 |");
    engine->Play();
    // A beat lasts about 0.833 s. The second tap is 0.42 s after beat 1 and 0.41 s before beat 2,
    // so the window has to be narrower than that here and still take in 0.2 s.
    const float beat = 60.0f / 72;
    playTo(beat + 0.2f);
    engine->onBeatTap();
    playTo(beat + 0.42f);
    engine->onBeatTap();
    playTo(2 * beat - 0.2f);
    engine->onBeatTap();
    ASSERT_EQ(beatTaps.size(), 3u);
    EXPECT_EQ(beatTaps[0], std::make_pair(1, 1)) << "0.2 s late for beat 1";
    EXPECT_EQ(beatTaps[1], std::make_pair(0, 1)) << "halfway between beats 1 and 2";
    EXPECT_EQ(beatTaps[2], std::make_pair(1, 2)) << "0.2 s early for beat 2";
}

TEST_F(EngineTest, TempoModeJudgesAgainstTheMetronomePositions) {
    // The metronome positions are a second apart. A tap between them reports -1 as its index,
    // unlike beat mode, which reports the beat being played, and the cursor stays on position 2.
    load(MusicPracticeManager::PlayMode::TempoMode);
    engine->Play();
    playTo(0.1f);
    engine->onTempoTap();
    playTo(2.05f);
    engine->onTempoTap();
    playTo(2.5f);
    engine->onTempoTap();
    ASSERT_EQ(tempoTaps.size(), 3u);
    EXPECT_EQ(tempoTaps[0], std::make_pair(1, 0));
    EXPECT_EQ(tempoTaps[1], std::make_pair(1, 2));
    EXPECT_EQ(tempoTaps[2], std::make_pair(0, -1));
    EXPECT_EQ(engine->cursor().curTempoIndex, 2);
}

TEST_F(EngineTest, PauseHoldsThePlaceAndResetRewinds) {
    load(MusicPracticeManager::PlayMode::BeatMode);
    engine->Play();
    playTo(1.5f);
    engine->Pause();
    // The held time must survive two seconds of running frames unchanged, and Play must then
    // continue from it. Only Reset goes back to 0.
    const float held = engine->CurPlayTime();
    world.seconds(2);
    EXPECT_FLOAT_EQ(engine->CurPlayTime(), held);
    engine->Play();
    world.frames(3);
    EXPECT_GT(engine->CurPlayTime(), held);
    engine->Reset();
    EXPECT_FALSE(engine->runStatus());
    EXPECT_EQ(engine->CurPlayTime(), 0);
    EXPECT_EQ(engine->cursor().nextBeatIndex, 0);
}

TEST_F(EngineTest, ATiedBeatIsKnown) {
    // The score has six beats, numbered 0 to 5 with the rest included, so the two tied F notes are
    // 4 and 5.
    load(MusicPracticeManager::PlayMode::BeatMode);
    EXPECT_TRUE(engine->CheckIsBieBeat(5)) << "the second F is tied to the first";
    EXPECT_FALSE(engine->CheckIsBieBeat(4));
    EXPECT_FALSE(engine->CheckIsBieBeat(1)) << "beats below 2 are never asked";
    EXPECT_FALSE(engine->CheckIsBieBeat(6)) << "past the end";
}

TEST_F(EngineTest, AScoreWithNothingToPlayStartsNothing) {
    // After a failed setData, Play must be harmless: no beat is checked and no end is raised.
    EXPECT_FALSE(engine->setData(MusicPracticeManager::PlayMode::BeatMode, 0, 3, "/no/such/score.qvt", "", false));
    engine->Play();
    world.seconds(1);
    EXPECT_FALSE(engine->runStatus());
    EXPECT_TRUE(checks.empty());
    EXPECT_EQ(ends, 0);
}

TEST_F(EngineTest, ATapGameThatHearsNothingShowsNoResultWait) {
    load(MusicPracticeManager::PlayMode::BeatMode);
    EXPECT_FALSE(engine->listening());
    engine->Play();
    // Nine seconds take play past the 8-second score, so the end is due within the wait.
    world.seconds(9);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(engine->recording());
}

TEST_F(EngineTest, RecognitionResultsFeedTheBeatOffsets) {
    load(MusicPracticeManager::PlayMode::BeatMode);
    // The second argument is the beat and the fourth its result, so these calls store 2 for beat 3
    // and -9 for beat 4. Both are kept whether the first argument is 1 or 0.
    MusicPracticeManager::audioCallBack(1, 3, 0, 2, 0, 0);
    MusicPracticeManager::audioCallBack(0, 4, 0, -9, 0, 0);
    EXPECT_EQ(engine->beatPitchResults(), (std::map<int, int>{{3, 2}, {4, -9}}));
    engine->Reset();
    EXPECT_TRUE(engine->beatPitchResults().empty());
}

TEST_F(EngineTest, SungSyllablesOfAMeasureBecomeNameResults) {
    load(MusicPracticeManager::PlayMode::BeatMode);
    // Measure 0 sounds C D E (degrees 1 2 3); the recognizer heard "1 9" for it.
    MusicPracticeManager::baiduAsrCallback(R"({"index":0,"guess_list":[1,9]})");
    // The callback has to come first, as this call turns the answers already received into results
    // per beat.
    engine->dealASRResult();
    // Beats 0 and 1 get 1, although 9 is not the degree of D, and beat 3 gets 0. Reading with at()
    // also requires an entry to exist, so an unanswered measure must be filled with 0 and not
    // skipped.
    const std::map<int, int>& names = engine->beatNameResults();
    EXPECT_EQ(names.at(0), 1);
    EXPECT_EQ(names.at(1), 1);
    EXPECT_EQ(names.at(3), 0);
    EXPECT_EQ(names.at(4), 0) << "measure 1 had no answer";
}

} // namespace
} // namespace pellomar
