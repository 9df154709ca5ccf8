/*
 * Checks the rules of the instrument synthesis game by calling them with small literal inputs; no
 * scene is built. Material text goes through read, which parses it and lets readSynthesisMaterial
 * fill a data object and a list of drag counts owned by the test, while the returned value tells
 * what was skipped. Counts of the same kind feed the end of the game: summarise turns them into a
 * band summary, from which bandWords and bandVerdict make the closing text and the judgement, and
 * synthesisResultJson writes them as the record. Each test builds its own inputs, so their order
 * does not matter.
 */
#include "games/instruments/synthesis/synthesis_rules.h"

#include <gtest/gtest.h>

namespace pellomar::instruments {
namespace {

// The prefix shows which paths went through the resolver: p.mp3 becomes /lesson/p.mp3, while an
// empty url has to stay empty instead of becoming /lesson/.
std::string local(const std::string& url) { return "/lesson/" + url; }

// Both data and counts are filled in place and not reset here, so reading twice into the same
// objects shows what a second material replaces and what it leaves.
MaterialRead read(const char* text, MusicSynthesisJsonData& data, DragCounts& counts) {
    return readSynthesisMaterial(JsonNode::parse(text), data, counts, local);
}

// Type names get a leading capital in the music list and in the default list alike (drum and Drum
// both give Drum), so the two can be compared as text. The count-down is accepted as text here and
// as a number in a later test.
TEST(SynthesisRules, AMaterialGivesTypesTitledPathsFramesAndZeroCountsInItsOrder) {
    MusicSynthesisJsonData data;
    DragCounts counts;
    const MaterialRead r = read(R"({"position":["1-1","2-3"],"defaultInstrucments":["drum"],"defaultPosition":["2-3"],
        "musicArr":[{"music":{"type":"piano","url":"p.mp3","spriteArr":["a.png","b.png"]}},
                    {"music":{"type":"Drum","url":""}}],
        "bg":"bg.png","countDown":"90","speed":0.2})",
                                data, counts);
    EXPECT_TRUE(r.skipped.empty());
    EXPECT_EQ(data.StagesPosList, (std::vector<std::string>{"1-1", "2-3"}));
    EXPECT_EQ(data.defultInstrList, (std::vector<std::string>{"Drum"}));
    ASSERT_EQ(data.musicTypeUrlDic.size(), 2u);
    EXPECT_EQ(data.musicTypeUrlDic[0], (std::pair<std::string, std::string>{"Piano", "/lesson/p.mp3"}));
    EXPECT_EQ(data.musicTypeUrlDic[1], (std::pair<std::string, std::string>{"Drum", ""})) << "no address, no path";
    EXPECT_EQ(data.framesOf("Piano"), (std::vector<std::string>{"a.png", "b.png"}));
    EXPECT_TRUE(data.framesOf("Drum").empty());
    EXPECT_EQ(counts, (DragCounts{{"Piano", 0}, {"Drum", 0}}));
    EXPECT_EQ(data.imageUrl, "bg.png");
    EXPECT_EQ(countDownSeconds(data.countDownTimes), 90);
    EXPECT_EQ(r.speed, 0.2f);
}

TEST(SynthesisRules, FaultyEntriesAreLeftOutWithALineEach) {
    MusicSynthesisJsonData data;
    DragCounts counts;
    const MaterialRead r = read(R"({"musicArr":[{"music":{"type":"piano","url":"p.mp3"}},
                                                 {"music":{"url":"x.mp3"}},
                                                 {"music":{"type":"Piano","url":"q.mp3"}}],
                                     "countDown":"soon","speed":0})",
                                data, counts);
    // The repeat is found after the capital is put on: piano and Piano are one type, so q.mp3 is
    // dropped although the two texts differ.
    EXPECT_EQ(r.skipped.size(), 4u) << "no type, a repeated type, the count-down and the speed";
    ASSERT_EQ(data.musicTypeUrlDic.size(), 1u);
    EXPECT_EQ(data.musicTypeUrlDic[0].second, "/lesson/p.mp3") << "the first of a repeated type stays";
    EXPECT_EQ(counts.size(), 1u);
    EXPECT_EQ(countDownSeconds(data.countDownTimes), kDefaultSynthesisSeconds);
    EXPECT_FALSE(r.speed);
}

TEST(SynthesisRules, AnEmptyMaterialClearsTheListsButKeepsTheBackgroundAndTheClock) {
    MusicSynthesisJsonData data;
    DragCounts counts;
    read(R"({"position":["1-1"],"musicArr":[{"music":{"type":"drum","url":"d.mp3"}}],"bg":"bg.png","countDown":30})",
         data, counts);
    read("", data, counts);
    EXPECT_TRUE(data.StagesPosList.empty());
    EXPECT_TRUE(data.musicTypeUrlDic.empty());
    EXPECT_TRUE(counts.empty());
    EXPECT_EQ(data.imageUrl, "bg.png");
    EXPECT_EQ(countDownSeconds(data.countDownTimes), 30);
}

TEST(SynthesisRules, SlotTexts) {
    struct Case {
        const char* text;
        std::optional<glm::vec2> at;
    };
    // Row and column are joined by a dash and a place is relative to the centre. Row 1 steps by
    // 300, which is why column 0 still gets a place at -150 - 300 = -450, yet column 3 is refused.
    // Row 4 lands on the places of row 3.
    const Case cases[] = {
        {"1-1", glm::vec2(-150, 150)}, {"1-2", glm::vec2(150, 150)}, {"2-1", glm::vec2(-400, 40)},
        {"2-2", glm::vec2(0, 10)},     {"2-3", glm::vec2(400, 40)},  {"3-1", glm::vec2(-200, -80)},
        {"3-2", glm::vec2(200, -80)},  {"4-1", glm::vec2(-200, -80)}, {"1-0", glm::vec2(-450, 150)},
        {"1-3", std::nullopt},         {"3-3", std::nullopt},         {"2-4", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<StageSlot> slot = parseSlot(c.text);
        // Reading and placing are separate steps: a text such as 1-3 is well formed and must
        // parse, and slotPlace then refuses it with a reason and no place.
        ASSERT_TRUE(slot) << c.text;
        const SlotPlace place = slotPlace(*slot);
        EXPECT_EQ(place.at, c.at) << c.text;
        EXPECT_EQ(place.refusal.empty(), c.at.has_value()) << c.text;
    }
    for (const char* bad : {"", "2", "2-", "-2", "a-b", "2-3-1", "2 -3", "1.5-2"}) EXPECT_FALSE(parseSlot(bad)) << bad;
}

TEST(SynthesisRules, StartingInstrumentsFollowTheSlotsNotThePairing) {
    // Default positions act as a set, and instruments are handed out in stage order: 1-1 is in the
    // set and takes Drum, 1-2 is not and stays empty, 2-2 takes Piano. Pairing by index would have
    // put Piano on 1-1.
    EXPECT_EQ(startingInstruments({"1-1", "1-2", "2-2"}, {"2-2", "1-1"}, {"Drum", "Piano"}),
              (std::vector<std::string>{"Drum", "", "Piano"}));
    EXPECT_EQ(startingInstruments({"1-1", "1-1"}, {"1-1"}, {"Drum", "Piano"}), (std::vector<std::string>{"Drum", ""}))
        << "a position is used once";
    EXPECT_EQ(startingInstruments({"1-1"}, {"1-1"}, {}), (std::vector<std::string>{""}));
}

TEST(SynthesisRules, TheClockShowsWholeSecondsAndNeverBelowNothing) {
    EXPECT_EQ(timeLabel(60), "60s");
    // Fractions are cut, not rounded, and anything under zero is held at 0, so a last frame that
    // overshoots shows no minus sign.
    EXPECT_EQ(timeLabel(59.99f), "59s");
    EXPECT_EQ(timeLabel(0.4f), "0s");
    EXPECT_EQ(timeLabel(-0.3f), "0s");
    EXPECT_EQ(timeLabel(-2.5f), "0s");
}

TEST(SynthesisRules, FigureFilesAreNamedOnlyByPlainTypes) {
    EXPECT_EQ(figureFile("band/", "Piano"), "band/piano.lua");
    EXPECT_EQ(figureFile("band/", "Bass_2"), "band/bass_2.lua");
    // The type becomes part of a file path, so slashes, dots, spaces and an empty text yield no
    // path at all.
    for (const char* bad : {"", "../kit", "a/b", "Piano.lua", "Dr um"}) EXPECT_EQ(figureFile("band/", bad), "") << bad;
}

TEST(SynthesisRules, DrawingOrderFollowsTheSlotsRow) {
    EXPECT_EQ(spriteLayerFor("Stage1"), -2);
    EXPECT_EQ(spriteLayerFor("Stage2"), -1);
    EXPECT_EQ(spriteLayerFor("Stage3"), 0);
    EXPECT_EQ(spriteLayerFor("Stage4"), std::nullopt);
}

TEST(SynthesisRules, TheRecordNamesEveryInstrumentAndTheFixedTimeAndType) {
    EXPECT_EQ(synthesisResultJson("7", 1, {{"Piano", 2}, {"Drum", 0}}),
              R"({"total_time":180,"game_type":23,"game_id":"7","mode":1,)"
              R"("dragCountArr":[{"type":"Piano","count":2},{"type":"Drum","count":0}]})");
    EXPECT_EQ(synthesisResultJson("", 0, {}), R"({"total_time":180,"game_type":23,"game_id":"","mode":0,"dragCountArr":[]})");
}

TEST(SynthesisRules, TheEndCardCountsWhatCameOnStage) {
    const BandSummary s = summarise({{"Piano", 2}, {"Drum", 0}, {"Violin", 1}});
    // Only types with a count above zero are instruments on stage (Piano and Violin), while drops
    // is the sum 2 + 0 + 1 = 3.
    EXPECT_EQ(s.instruments, 2);
    EXPECT_EQ(s.drops, 3);
    EXPECT_EQ(bandWords(s), "你请了2种乐器上台，一共放了3次！");
    EXPECT_EQ(summarise({}).drops, 0);
    EXPECT_NE(bandWords(summarise({{"Piano", 0}})).find("没有乐器上台"), std::string::npos);
}

TEST(SynthesisRules, ABandPutOnTheStageIsNotJudgedAndAnEmptyStageIsNoWin) {
    // Every instrument dropped at random is still the child's own band: no stars for how many kinds came on.
    const GameVerdict band = bandVerdict(summarise({{"Piano", 2}, {"Drum", 1}, {"Violin", 1}}));
    EXPECT_FALSE(band.judged);
    EXPECT_EQ(band.stars, 0);
    EXPECT_FALSE(band.score);
    EXPECT_EQ(band.words, "你请了3种乐器上台，一共放了4次！");
    // A list that names an instrument with count 0 is as empty as no list: the verdict turns from
    // unjudged to judged and lost.
    const GameVerdict empty = bandVerdict(summarise({{"Piano", 0}}));
    EXPECT_TRUE(empty.judged);
    EXPECT_FALSE(empty.won);
    EXPECT_EQ(empty.stars, 0);
}

} // namespace
} // namespace pellomar::instruments
