#include "games/percussion/falling_note_rules.h"

#include <gtest/gtest.h>

#include <string>

namespace pellomar {
namespace {

using namespace percussion;

TEST(FallingNoteRulesTest, LanesByGame) {
    // Hand-catch-monster: version 0 by staff place, 1 by ghost notes, 2 by list; any other never catchable.
    EXPECT_EQ(handCatchLane(0, 4, false, 0), (HandLane{0, true}));
    EXPECT_EQ(handCatchLane(0, 7, true, 1), (HandLane{1, true}));
    EXPECT_EQ(handCatchLane(1, 4, true, 0), (HandLane{0, true}));
    EXPECT_EQ(handCatchLane(1, 4, false, 0), (HandLane{1, true}));
    EXPECT_EQ(handCatchLane(2, 4, false, 0), (HandLane{1, true}));
    EXPECT_EQ(handCatchLane(2, 4, false, 1), (HandLane{0, true}));
    EXPECT_EQ(handCatchLane(3, 4, false, 0), (HandLane{0, false}));
    // Body percussion: 0 stomp, 2 legs, anything else clap.
    for (auto [place, lane] : {std::pair{0, 0}, {2, 1}, {1, 2}, {3, 2}, {9, 2}, {-1, 2}})
        EXPECT_EQ(bodyPercussionLane(place), lane) << place;
    // Rhythm drum: a place over two, held inside the lanes.
    for (auto [place, lane] : {std::pair{0, 0}, {1, 0}, {2, 1}, {9, 4}, {10, 4}, {40, 4}, {-3, 0}})
        EXPECT_EQ(drumLane(place, 5), lane) << place;
    EXPECT_EQ(drumLane(3, 0), std::nullopt);
    // Lanes 0 and 4 high, 1 and 3 middle, 2 low; none beyond.
    using enum E_AudioClip;
    for (auto [lane, sound] :
         {std::pair{0, Drum_high}, {1, Drum_middle}, {2, Drum_Low}, {3, Drum_middle}, {4, Drum_high}})
        EXPECT_EQ(drumSoundOf(lane), sound);
    EXPECT_EQ(drumSoundOf(5), std::nullopt);
    EXPECT_EQ(drumSoundOf(-1), std::nullopt);
}

TEST(FallingNoteRulesTest, NoteVariantsByLength) {
    struct Case {
        int duration;
        bool dotted, right;
        const char* name;
        float height, offset, radius;
    };
    const Case cases[] = {
        {1, false, true, "ar", 600, 250, 300},    {2, true, false, "2l", 450, 175, 225},
        {4, true, true, "4r", 225, 62, 112},      {8, false, false, "8l", 75, 12.5f, 37.5f},
        {8, true, true, "8r", 112, 30.5f, 55.5f},
    };
    for (const Case& c : cases) {
        const auto v = noteVariant(c.duration, c.dotted, c.right);
        ASSERT_TRUE(v) << c.name;
        EXPECT_EQ(v->name, c.name);
        EXPECT_FLOAT_EQ(v->height, c.height) << c.name;
        EXPECT_FLOAT_EQ(v->colliderOffset, c.offset) << c.name;
        EXPECT_FLOAT_EQ(v->colliderRadius, c.radius) << c.name;
    }
    EXPECT_EQ(noteVariant(16, false, true), std::nullopt);
}

TEST(FallingNoteRulesTest, AScoreWithoutTimeOrWidthNeverScrolls) {
    EXPECT_FLOAT_EQ(*trackSpeed(1320, 12), 110);
    for (auto [width, time] : {std::pair{1320.f, 0.f}, {1320.f, -2.f}, {0.f, 12.f}, {1320.f, NAN}, {INFINITY, 3.f}})
        EXPECT_EQ(trackSpeed(width, time), std::nullopt) << width << " over " << time;
}

TEST(FallingNoteRulesTest, NotesArePlacedAScreenAheadAndTakenAwayBelowTheLine) {
    // A note is placed once its beat is less than a screen (less the line's height) above the line.
    EXPECT_TRUE(shouldSpawn(600, 0, 170, 55));
    EXPECT_FALSE(shouldSpawn(700, 0, 170, 55));
    EXPECT_TRUE(shouldSpawn(700, 100, 170, 55));
    // The hand-catch-monster keeps its notes 600 further down than the others.
    const FieldLook& hand = fieldLook(FieldKind::HandCatch);
    const FieldLook& drum = fieldLook(FieldKind::RhythmDrum);
    EXPECT_FALSE(shouldRecycle(hand, 0, 500, 170, 55));
    EXPECT_TRUE(shouldRecycle(hand, 0, 1000, 170, 55));
    EXPECT_TRUE(shouldRecycle(drum, 0, 230, 170, 50));
    EXPECT_FALSE(shouldRecycle(drum, 0, 210, 170, 50));
    EXPECT_FLOAT_EQ(noteHeight(hand, 100, 55), 150);
    EXPECT_FLOAT_EQ(noteHeight(drum, 100, 50), 160);
}

TEST(FallingNoteRulesTest, NotesOfTwoListsNeverShareAName) {
    EXPECT_EQ(noteName("HandCatchMonsterBeatNote", 0, 3), "HandCatchMonsterBeatNote3");
    EXPECT_EQ(noteName("HandCatchMonsterBeatNote", 1, 3), "HandCatchMonsterBeatNote1_3");
    EXPECT_NE(noteName("N", 1, 3), noteName("N", 0, 13));
    EXPECT_NE(noteName("N", 1, 13), noteName("N", 11, 3));
}

TEST(FallingNoteRulesTest, EachLaneJudgesItsOwnNote) {
    // Two notes of a chord inside two lanes: a hit on one leaves the other armed.
    LaneJudge stomp, clap;
    stomp.enter();
    clap.enter();
    EXPECT_EQ(stomp.press(), LanePress::Hit);
    EXPECT_EQ(clap.press(), LanePress::Hit);
    // A hit takes the note: a second press on the lane is wrong, as is a press with nothing in it.
    EXPECT_EQ(clap.press(), LanePress::Wrong);
    LaneJudge empty;
    EXPECT_EQ(empty.press(), LanePress::Wrong);
    // A note that left unhit disarms its lane only.
    stomp.enter();
    clap.enter();
    stomp.exit();
    EXPECT_EQ(stomp.press(), LanePress::Wrong);
    EXPECT_EQ(clap.press(), LanePress::Hit);
}

TEST(FallingNoteRulesTest, ACatchIsALetGoOverANoteOfTheRightKind) {
    LaneJudge hand(LaneJudging::ReleaseCatches);
    EXPECT_EQ(hand.press(), LanePress::Wrong) << "letting go over nothing is wrong";
    hand.enter();
    EXPECT_EQ(hand.press(false), LanePress::None) << "a note of another kind is not caught";
    EXPECT_EQ(hand.press(), LanePress::Hit);
    EXPECT_EQ(hand.press(), LanePress::Wrong) << "a caught note has gone: letting go again is wrong";
}

TEST(FallingNoteRulesTest, PressesOnNothingCostWhatTheyWouldHaveCaught) {
    // Every lane pressed without pause catches every note, and presses on nothing many times more often.
    const RunCounts banging{12, 12, 36};
    EXPECT_EQ(banging.earned(), 0);
    EXPECT_TRUE(handCatchOutcome(banging).failed);
    EXPECT_FALSE(earnedMoreThanHalf(banging));
    EXPECT_EQ(handCatchOutcome(banging).percent, 100) << "the posted share is still of the notes caught";
    // A slip or two does not spoil a good run; three make 8 of 12 into a bare half.
    EXPECT_TRUE(earnedMoreThanHalf({12, 9, 2}));
    EXPECT_FALSE(earnedMoreThanHalf({12, 9, 3}));
    EXPECT_FALSE(earnedMoreThanHalf({}));
    EXPECT_EQ(runWords({12, 6, 0}, "接住了", "个", "小怪兽", true), "接住了6个小怪兽，共12个");
    EXPECT_EQ(runWords({12, 12, 0}, "接住了", "个", "小怪兽", false), "接住了12个小怪兽");
    EXPECT_EQ(runWords({12, 11, 1}, "拍对了", "拍", "", true), "拍对了11拍，共12拍，按错了1次");
}

TEST(FallingNoteRulesTest, HandCatchCountsEveryListTogether) {
    // 15 caught of 20 notes in two lists is 75 %, never more than 100 % and never a negative miss.
    RunCounts two{20, 15, 2, 1, 0};
    EXPECT_EQ(handCatchOutcome(two).percent, 75);
    EXPECT_FALSE(handCatchOutcome(two).failed);
    EXPECT_EQ(two.missed(), 5);
    RunCounts half{10, 5};
    EXPECT_EQ(handCatchOutcome(half).percent, 50);
    EXPECT_TRUE(handCatchOutcome(half).failed);
    RunCounts none;
    EXPECT_EQ(handCatchOutcome(none).percent, 0);
    EXPECT_TRUE(handCatchOutcome(none).failed);
    EXPECT_EQ(RunCounts({3, 5}).missed(), 0);
}

TEST(FallingNoteRulesTest, SharesOfNothingAreZero) {
    EXPECT_EQ(wholePercent(0, 0), 0);
    EXPECT_EQ(wholePercent(7, 10), 70);
    EXPECT_EQ(wholePercent(1, 8), 13);
    EXPECT_DOUBLE_EQ(fractionOf(0, 0), 0);
    EXPECT_DOUBLE_EQ(fractionOf(7, 10), 0.7);
}

TEST(FallingNoteRulesTest, RecordsInTheirHostsOrder) {
    const RunCounts c{10, 7, 2, 1, 3};
    EXPECT_EQ(handCatchRecord(c, 16.5f, 3),
              R"({"playerAmount":0,"total_time":16.5,"isFullComplete":true,"correctNoteNum":7,"wrongNoteNum":2,)"
              R"("missNote":3,"tipsAmount":1,"retryAmount":3,"game_type":81,"littleGameMode":3,"percentage":70})");
    EXPECT_EQ(bodyPercussionRecord(c, 16.5f, "", 1),
              R"({"playerAmount":0,"total_time":16.5,"isFullComplete":true,"correctNoteNum":7,"wrongNoteNum":2,)"
              R"("missNote":3,"tipsAmount":1,"retryAmount":3,"game_type":21,"game_id":"","mode":1,"percentage":0.7})");
    EXPECT_EQ(rhythmDrumRecord(c, 16.5f, "18", 0),
              R"({"total_time":16.5,"game_type":18,"game_id":"18","mode":0,"total_beat":10,"corrent_beat":7,)"
              R"("wrong_beat":2,"retry_times":3,"percentage":0.7,"time_consumed":16.5})");
    EXPECT_NE(rhythmDrumRecord({}, 0, "", 0).find(R"("percentage":0,)"), std::string::npos) << "0 of 0 is 0";
    EXPECT_EQ(HandCatchMonsterGameOverData::of(c).toJson(),
              R"({"playerAmount":0,"total_time":0,"isFullComplete":true,"correctNoteNum":7,"wrongNoteNum":2,)"
              R"("missNote":3,"tipsAmount":1,"retryAmount":3})")
        << "the game-over record leaves the time for the game to write";
    EXPECT_EQ(ZqRhythmDrumGameOverData::of(c, 16.5f).toJson(),
              R"({"playerAmount":0,"total_time":16.5,"totalNote":10,"correctNote":7,"wrongNote":2,"tipsAmount":1,)"
              R"("retryAmount":3})");
}

TEST(FallingNoteRulesTest, TheMaterialReplyNamesItsAccompaniment) {
    EXPECT_EQ(GetJsonData(R"({"data":[{"material_data":[{"bgMusic":"a.mp3"}]}]})").audioUrl, "a.mp3");
    EXPECT_EQ(GetJsonData(R"({"data":[]})").audioUrl, "");
    EXPECT_EQ(GetJsonData("not json").audioUrl, "");
}

} // namespace
} // namespace pellomar
