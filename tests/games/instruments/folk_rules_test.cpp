/*
 * Reads a folk game's data and checks the rules that drive it: the clock, the playhead, the box a
 * piece moves in and the words on the end card. The functions are called directly, with no scene
 * and no timer. The playhead is passed by reference and carries over from one call to the next.
 * The seconds it stands for are a separate matter from the seconds played, which decide the end
 * card: a whole second or more is playing along, less is silence.
 */
#include "games/instruments/folk/folk_rules.h"

#include <gtest/gtest.h>

namespace pellomar::instruments {
namespace {

TEST(FolkRules, AMaterialNamesItsMusicItsInstrumentAndItsTime) {
    struct Case {
        const char* data;
        const char* url;
        bool mp3;
        float countDown;
        AnalogInstrumentType type;
        bool error;
    };
    // The countdown may be a number or a string, and the instrument a name or a number in a
    // string: "5" gives yangqin. The mp3 ending is found in capitals too. A missing countdown
    // reads as 0, and so does -4, which sets no error.
    const Case cases[] = {
        {R"({"game_data":[{"countdown":90,"material_data":[{"qvt":"a/Jasmine.MP3","instrument":"pipa"}]}]})",
         "a/Jasmine.MP3", true, 90, AnalogInstrumentType::pipa, false},
        {R"({"game_data":[{"countdown":"30","material_data":[{"qvt":"x.qvt","instrument":"5"}]}]})", "x.qvt", false,
         30, AnalogInstrumentType::yangqin, false},
        {R"({"game_data":[{"material_data":[{"qvt":"x.qvt","instrument":"Erhu"}]}]})", "x.qvt", false, 0,
         AnalogInstrumentType::erhu, true},
        {R"({"game_data":[{"material_data":[{"instrument":"7"}]}]})", "", false, 0, AnalogInstrumentType::erhu, true},
        {R"({"game_data":[{"countdown":-4,"material_data":[{"instrument":"dizi"}]}]})", "", false, 0,
         AnalogInstrumentType::dizi, false},
    };
    for (const Case& c : cases) {
        std::string error;
        const GameJson g = readFolkGame(JsonNode::parse(c.data), &error);
        EXPECT_TRUE(g.hasMaterial) << c.data;
        EXPECT_EQ(g.QvtUrl, c.url) << c.data;
        EXPECT_EQ(g.IsMp3, c.mp3) << c.data;
        EXPECT_EQ(g.CountDown, c.countDown) << c.data;
        EXPECT_EQ(g.InstrumentType, c.type) << c.data;
        // Only whether an error was written is compared, not its wording, so the messages can
        // change freely.
        EXPECT_EQ(!error.empty(), c.error) << c.data;
    }
    // An empty material list and data without game_data both end as no material. The error
    // argument can be left out.
    EXPECT_FALSE(readFolkGame(JsonNode::parse(R"({"game_data":[{"material_data":[]}]})")).hasMaterial);
    EXPECT_FALSE(readFolkGame(JsonNode::parse("{}")).hasMaterial);
}

TEST(FolkRules, TheClockCountsDownInWholeSeconds) {
    EXPECT_EQ(clockText(90), "01:30");
    EXPECT_EQ(clockText(0), "00:00");
    EXPECT_EQ(clockText(-3), "00:00");
    // The first argument is the share of the time that is gone, from 0 to 1. At 0.999 of 90
    // seconds 0.09 is left, which is cut to 0.
    EXPECT_EQ(secondsLeft(0, 90), 90);
    EXPECT_EQ(secondsLeft(0.5f, 90), 45);
    EXPECT_EQ(secondsLeft(0.999f, 90), 0);
    EXPECT_EQ(secondsLeft(1, 90), 0);
}

TEST(FolkRules, ThePlayheadMovesOnlyByPlayingAndStartsOverAtTheEnd) {
    // One variable runs through all the calls: 0 + 2 = 2, the step of -1 is ignored, and 2 + 8
    // reaches the length of 10, which returns true and sets it back to 0.
    float played = 0;
    EXPECT_FALSE(advancePlayhead(played, 2, 10));
    EXPECT_FALSE(advancePlayhead(played, -1, 10)) << "no moment backwards";
    EXPECT_EQ(played, 2);
    EXPECT_TRUE(advancePlayhead(played, 8, 10));
    EXPECT_EQ(played, 0);
    EXPECT_FALSE(advancePlayhead(played, 3, 0)) << "music of no length never starts over";
    EXPECT_EQ(played, 3);
}

TEST(FolkRules, APieceStaysInsideItsBox) {
    const glm::vec3 min{-100, -20, 0}, max{100, 20, 0};
    // Each axis is clamped by itself: 150 to 100, -40 to -20, and 5 to 0 because the box is flat
    // in z. With the last argument false the point passes through unchanged.
    EXPECT_EQ(followFinger({150, -40, 5}, min, max, true), glm::vec3(100, -20, 0));
    EXPECT_EQ(followFinger({10, 5, 0}, min, max, true), glm::vec3(10, 5, 0));
    EXPECT_EQ(followFinger({150, -40, 5}, min, max, false), glm::vec3(150, -40, 5));
}

TEST(FolkRules, TheEndCardSaysHowLongTheChildPlayed) {
    // Part seconds are dropped, not rounded: 12.7 reads as 12. Below one second the card says that
    // the instrument did not sound.
    EXPECT_EQ(folkWords(AnalogInstrumentType::erhu, 12.7f), "你用二胡演奏了12秒！");
    EXPECT_NE(folkWords(AnalogInstrumentType::guzheng, 0.4f).find("古筝没有响"), std::string::npos);
    // A second's play summed from its sixty frames falls just short of 1 in single precision: it still sounded.
    float second = 0;
    for (int i = 0; i < 60; ++i) second += 1.f / 60;
    EXPECT_EQ(folkWords(AnalogInstrumentType::erhu, second), "你用二胡演奏了1秒！");
    EXPECT_FALSE(folkVerdict(AnalogInstrumentType::erhu, second).judged);
}

TEST(FolkRules, PlayingAlongIsNotScoredAndSilenceIsNoWin) {
    // A hand held on the bow the whole game is still only playing along: no stars for how long it sounded.
    const GameVerdict played = folkVerdict(AnalogInstrumentType::erhu, 25.5f);
    EXPECT_FALSE(played.judged);
    // Silence below has 0 stars as well, so judged is what tells playing along from a lost game.
    EXPECT_EQ(played.stars, 0);
    EXPECT_FALSE(played.score);
    EXPECT_EQ(played.words, "你用二胡演奏了25秒！");
    const GameVerdict silent = folkVerdict(AnalogInstrumentType::dizi, 0.4f);
    EXPECT_TRUE(silent.judged);
    EXPECT_FALSE(silent.won);
    EXPECT_EQ(silent.stars, 0);
}

} // namespace
} // namespace pellomar::instruments
