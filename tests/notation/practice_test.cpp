#include "core/nodes/object_pool.h"
#include "engines/score/qvt_parse.h"
#include "notation/gamelayer/musical_notation_game_layer.h"
#include "notation/practice/musical_notation_game_practice.h"
#include "platform/ui/rect_transform.h"
#include "support/test_world.h"
#include "tune_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace pellomar {
namespace {

// One lead-in rest, then four notes a second apart at 60 quarters a minute.
const char* kOnePart = "title: Steps\ntempo: 60\n| r/4 C4/4 D4/4 r/4 | E4/4 F4/4 G4/2 |";
// D4 held over the bar line: beat 3 only goes on sounding the note struck on beat 2.
const char* kTied = "title: Held\ntempo: 60\n| r/4 C4/4 D4/2~ | D4/4 E4/4 G4/2 |";
const char* kTwoParts = "title: Hands\ntempo: 60\npart: Right\n| r/4 C5/4 D5/4 E5/4 |\npart: Left\n| r/4 C3/2 G2/4 |";

struct PracticeTest : ::testing::Test {
    testing::TestWorld world;
    MusicalNotationGameLayer* layer = nullptr;
    MusicalNotationGamePractice* practice = nullptr;
    std::vector<std::pair<int, int>> keys; // (hand, beat)
    std::vector<int> judged;

    void load(const char* tune) {
        Node& root = world.scene().addRoot("score");
        root.add<RectTransform>().setSizeDelta({1000, 400});
        layer = &root.add<MusicalNotationGameLayer>();
        Node& game = world.scene().addRoot("game");
        practice = &game.add<MusicalNotationGamePractice>();
        practice->mnLayer.reset(layer);
        practice->initUI(48, 16);
        ASSERT_TRUE(practice->initData(writeScore(tune)));
        practice->setEnableMidiPlay(false);
        practice->onKeyDownEvent = [this](int hand, int beat, const std::vector<int>&) {
            keys.emplace_back(hand, beat);
        };
        practice->onGameAudioCallBackEvent = [this](int status, int) { judged.push_back(status); };
        world.frames(1);
    }
    std::string writeScore(const char* tune) {
        const std::string path = ::testing::TempDir() + "/practice.qvt";
        FILE* f = std::fopen(path.c_str(), "w");
        const std::string xml = score::tuneToMusicXml(tune);
        std::fwrite(xml.data(), 1, xml.size(), f);
        std::fclose(f);
        return path;
    }
    void TearDown() override {
        MusicalNotationGamePractice::needAudioCallBack = true;
        QVTParse::qvt_freeQvtInfor();
        QVTParse::qvt_free();
        ObjectPool::getInstance().clear();
    }
    /// Plays until the play time passes t.
    void playTo(float t) {
        while (layer->CurPlayTime() < t && layer->IsRun()) world.frames(1);
    }
    int keyOfBeat(int beat, int part = 0) const {
        for (auto& [key, entry] : practice->beatKeys()) {
            const auto dash = entry.find('-');
            if ((part == 0 ? entry.substr(0, dash) : entry.substr(dash + 1)) == std::to_string(beat)) return key;
        }
        return -1;
    }
};

TEST_F(PracticeTest, ReachedBeatsBecomeExpectedSoundsWithKeysBackToTheirBeats) {
    load(kOnePart);
    practice->Play();
    EXPECT_EQ(layer->IsRun(), 1);
    playTo(1.5f);
    // The lead-in rest is beat 0 and raises nothing; beat 1 (C4) is the first expected sound.
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0], std::make_pair(0, 1));
    EXPECT_EQ(practice->lastAudioEvent().sfft_isFirst, 1);
    ASSERT_EQ(practice->lastAudioEvent().sfft_referFreArr.size(), 1u);
    EXPECT_NEAR(practice->lastAudioEvent().sfft_referFreArr[0], 261.63f, 0.05f);
    const int key = keyOfBeat(1);
    ASSERT_GE(key, 0);
    EXPECT_EQ(practice->beatKeys().at(key), "1-null");
    EXPECT_EQ(practice->getBeatRenderWithCombineIndex(0, key).beatRenderIndex, 1);

    playTo(3.5f);
    // D4 at 2 s; the rest at 3 s reaches no event.
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[1].second, 2);
    EXPECT_EQ(practice->lastAudioEvent().sfft_isFirst, 0);
}

TEST_F(PracticeTest, JudgementsColourExactlyTheirBeatsAndAreCountedAndScored) {
    load(kOnePart);
    practice->pitchChangeEvent = [](int) { return 12; };
    practice->Play();
    playTo(6.5f);
    EXPECT_NEAR(practice->lastAudioEvent().sfft_referFreArr[0], 2 * 392.f, 0.5f); // G4 an octave up
    const int c = keyOfBeat(1), d = keyOfBeat(2), e = keyOfBeat(4), f = keyOfBeat(5), g = keyOfBeat(6);
    ASSERT_TRUE(c >= 0 && d >= 0 && e >= 0 && f >= 0 && g >= 0);

    struct Case {
        int key, status, offset, expected;
    };
    for (Case k : {Case{c, 1, 0, 5}, Case{d, 1, 6, 4}, Case{e, 0, 0, 0}, Case{f, 1, 3, 5}, Case{g, 1, -4, 1}})
        MusicalNotationGamePractice::audioCallBack(k.status, k.key, 0, k.offset, 0, 0);
    // Judgements reach the scene from the main-thread queue.
    EXPECT_TRUE(judged.empty());
    world.frames(1);
    EXPECT_EQ(judged, (std::vector<int>{5, 4, 0, 5, 1}));
    const int track = layer->CurTrackIndex();
    EXPECT_EQ(layer->beatStatus(track, 1), 5);
    EXPECT_EQ(layer->beatStatus(track, 2), 4);
    EXPECT_EQ(layer->beatStatus(track, 3), -1); // the rest
    EXPECT_EQ(layer->beatStatus(track, 4), 0);
    EXPECT_EQ(practice->judge().count(5), 2);
    EXPECT_EQ(practice->judge().count(4), 1);
    EXPECT_EQ(practice->judge().count(0), 1);
    EXPECT_EQ(practice->judge().totalPoints(), 60 + 40 + 0 + 60 + 20);

    // Unknown keys are ignored; with judgements off nothing colours or counts.
    MusicalNotationGamePractice::audioCallBack(1, 99999, 0, 0, 0, 0);
    MusicalNotationGamePractice::needAudioCallBack = false;
    MusicalNotationGamePractice::audioCallBack(0, c, 0, 0, 0, 0);
    world.frames(1);
    EXPECT_EQ(practice->judge().judged(), 5);
    EXPECT_EQ(layer->beatStatus(track, 1), 5);

    // Reset starts over: score zeroed, colours gone.
    practice->Reset();
    EXPECT_EQ(practice->judge().judged(), 0);
    EXPECT_EQ(layer->beatStatus(track, 2), -1);
    // A judgement of the run before that arrives after the reset has no beat of this run to colour.
    MusicalNotationGamePractice::needAudioCallBack = true;
    MusicalNotationGamePractice::audioCallBack(0, d, 0, 0, 0, 0);
    world.frames(1);
    EXPECT_EQ(practice->judge().judged(), 0);
    EXPECT_EQ(layer->beatStatus(track, 2), -1);
}

TEST_F(PracticeTest, EventsNoJudgementReachedAreJudgedNotHeardAndALateOneIsDropped) {
    load(kOnePart);
    practice->Play();
    playTo(6.5f);
    const int c = keyOfBeat(1), d = keyOfBeat(2), e = keyOfBeat(4);
    ASSERT_TRUE(c >= 0 && d >= 0 && e >= 0);
    MusicalNotationGamePractice::audioCallBack(1, c, 0, 0, 0, 0);
    world.frames(1);
    ASSERT_EQ(practice->judge().judged(), 1);
    // Five sounding beats reached the cursor and one was answered.
    EXPECT_EQ(practice->judgeUnanswered(), 4);
    const int track = layer->CurTrackIndex();
    EXPECT_EQ(layer->beatStatus(track, 1), 5) << "the answered beat keeps its judgement";
    EXPECT_EQ(layer->beatStatus(track, 2), 0);
    EXPECT_EQ(layer->beatStatus(track, 3), -1) << "a rest is no note to sing";
    EXPECT_EQ(practice->judge().judged(), 5);
    EXPECT_EQ(practice->judge().count(0), 4);
    EXPECT_EQ(practice->judgeUnanswered(), 0) << "each event is judged once";
    // The engine's answer for a beat already judged not heard comes too late to count.
    MusicalNotationGamePractice::audioCallBack(1, e, 0, 0, 0, 0);
    world.frames(1);
    EXPECT_EQ(practice->judge().judged(), 5);
    EXPECT_EQ(layer->beatStatus(track, 4), 0);
    // A new run starts with nothing judged.
    practice->Reset();
    EXPECT_EQ(practice->judgeUnanswered(), 0);
}

TEST_F(PracticeTest, EventsPastAStopAreForgottenAndTheirLateJudgementsDropped) {
    load(kOnePart);
    practice->Play();
    // A run meant to stop at 4 s (E4), carried into E4 by a long frame.
    playTo(4.5f);
    const int c = keyOfBeat(1), d = keyOfBeat(2), e = keyOfBeat(4);
    ASSERT_TRUE(c >= 0 && d >= 0 && e >= 0);
    MusicalNotationGamePractice::audioCallBack(1, c, 0, 0, 0, 0);
    world.frames(1);
    practice->Pause();
    EXPECT_EQ(practice->forgetEventsFrom(4.f), 1) << "only E4 lies past the stop";
    EXPECT_EQ(keyOfBeat(4), -1);
    MusicalNotationGamePractice::audioCallBack(0, e, 0, 0, 0, 0);
    world.frames(1);
    const int track = layer->CurTrackIndex();
    EXPECT_EQ(layer->beatStatus(track, 4), -1) << "a note past the stop is not coloured";
    EXPECT_EQ(practice->judge().judged(), 1);
    // D4, before the stop and not answered yet, is still judged.
    EXPECT_EQ(practice->judgeUnanswered(), 1);
    EXPECT_EQ(practice->judge().judged(), 2);
    EXPECT_EQ(practice->forgetEventsFrom(0.f), 0) << "judged events are kept";
    EXPECT_EQ(layer->beatStatus(track, 1), 5);
}

struct TiedNoteTest : PracticeTest, ::testing::WithParamInterface<int> {};

TEST_P(TiedNoteTest, ANoteTiedOverTheBarLineTakesTheVerdictOfTheNoteItHoldsOn) {
    const int verdict = GetParam();
    load(kTied);
    practice->Play();
    playTo(2.5f);
    const int struck = keyOfBeat(2);
    ASSERT_GE(struck, 0);
    MusicalNotationGamePractice::audioCallBack(verdict, struck, 0, 0, 0, 0);
    world.frames(1);
    const int judged = practice->judge().judged();
    playTo(4.5f);
    // The held half of D4 is judged at once, as the D4 it continues, and nothing is asked of the engine for it.
    ASSERT_GE(keyOfBeat(3), 0);
    EXPECT_EQ(layer->beatStatus(0, 3), verdict ? 5 : 0);
    EXPECT_EQ(practice->judge().judged(), judged + 1);
    EXPECT_EQ(practice->judge().count(verdict ? 5 : 0), 2);
    EXPECT_EQ(practice->lastAudioEvent().beatIndex, struck);
    EXPECT_EQ(practice->judgeUnanswered(), 1) << "only C4 went unanswered";
}

INSTANTIATE_TEST_SUITE_P(RightOrWrong, TiedNoteTest, ::testing::Values(1, 0));

TEST_F(PracticeTest, ATiedNoteWhoseFirstHalfIsNotJudgedYetIsAskedOfTheEngine) {
    load(kTied);
    practice->Play();
    playTo(4.5f);
    const int held = keyOfBeat(3);
    ASSERT_GE(held, 0);
    EXPECT_EQ(practice->lastAudioEvent().beatIndex, held);
    EXPECT_EQ(layer->beatStatus(0, 3), -1);
    EXPECT_EQ(practice->judgeUnanswered(), 3);
}

TEST_F(PracticeTest, AGameLeftWithJudgementsOffDoesNotDeafenTheNextPractice) {
    // The game before switched judgements off for its waiting part and was closed before it switched them on.
    MusicalNotationGamePractice::needAudioCallBack = false;
    load(kOnePart);
    practice->Play();
    playTo(2.5f);
    const int c = keyOfBeat(1);
    ASSERT_GE(c, 0);
    MusicalNotationGamePractice::audioCallBack(1, c, 0, 0, 0, 0);
    world.frames(1);
    EXPECT_EQ(judged, (std::vector<int>{5}));
    EXPECT_EQ(practice->judge().judged(), 1);
}

TEST_F(PracticeTest, TwoPartsReachingTogetherMakeOneEventAndTwoKeyDowns) {
    load(kTwoParts);
    ASSERT_EQ(layer->CombineTrackIndex(), 1);
    practice->Play();
    playTo(1.5f);
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0], std::make_pair(0, 1));
    EXPECT_EQ(keys[1], std::make_pair(1, 1));
    const AudioEvent& ev = practice->lastAudioEvent();
    EXPECT_EQ(ev.sfft_referFreArr.size(), 2u);
    EXPECT_FLOAT_EQ(ev.duration, 1.f); // the shorter of a quarter and a half
    const int key = keyOfBeat(1, 1);
    EXPECT_EQ(practice->beatKeys().at(key), "1-1");
    // The second part reads the combined track, whatever its number.
    EXPECT_EQ(practice->getBeatRenderWithCombineIndex(1, key).pitchArr[0], 48);

    MusicalNotationGamePractice::audioCallBack(1, key, 0, 0, 0, 0);
    world.frames(1);
    EXPECT_EQ(layer->beatStatus(0, 1), 5);
    EXPECT_EQ(layer->beatStatus(1, 1), 5);

    playTo(2.5f); // only the right hand moves on
    EXPECT_EQ(keys.back(), std::make_pair(0, 2));
}

TEST_F(PracticeTest, TheEndOfTheScoreHandsTheLastScoreToTheGame) {
    load(kOnePart);
    int overs = 0;
    practice->onGameOverEvent = [&](const GameScore&) { ++overs; };
    practice->Play();
    playTo(100);
    EXPECT_EQ(layer->IsRun(), 0);
    EXPECT_EQ(overs, 1);
}

} // namespace
} // namespace pellomar
