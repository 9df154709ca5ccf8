// The instrument jigsaw's rules: reading the material, the layout of each instrument, the progress area, how drops
// are judged and outlines tinted, and the record.
#include "games/puzzles/jigsaw_rules.h"
#include "pellomar_dirs.h"

#include "platform/data/json.h"
#include "platform/io/files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <random>
#include <set>

namespace pellomar::jigsaw {
namespace {

// Checks the jigsaw's rules as plain functions, without a scene. ParseData turns the material into
// lists that run side by side, one entry for each instrument; the layout and the progress area
// follow from names, directions and counts. Drops are judged by comparing object names, and the
// counts of a run end in a JSON record and a verdict. The last test plays random runs over the
// sample material to show that luck does not earn a pass.
constexpr const char* kMaterial = R"([{"material_data":[{"groupName":"弦乐器","instrumentArr":[
  {"id":1,"name":"二胡","direction":0,"wholeImg":"w.svg","completeMusic":"",
   "spices":[{"id":9,"realImg":"p0.svg","audio":"a0.mp3","outlineImg":"o0.svg"},
             {"realImg":"p1.svg","audio":"","outlineImg":"o1.svg"}]},
  {"name":"吉他","direction":"7","wholeImg":"g.svg","completeMusic":"g.mp3","spices":[]}]}]}])";

TEST(JigsawRulesTest, TheMaterialIsReadInstrumentByInstrument) {
    Read read;
    std::string error;
    // The flag tells the two shapes of input apart: true takes the bare array of levels and gives
    // mode 1 with no game id, false takes an object around it and gives mode 0.
    ASSERT_TRUE(ParseData(JsonNode::parse(kMaterial), true, read, error)) << error;
    EXPECT_EQ(read.mode, 1);
    EXPECT_EQ(read.gameId, "");
    const PuzzleGameData& d = read.data;
    EXPECT_EQ(d.groupName, "弦乐器");
    EXPECT_EQ(d.instrumentName, (std::vector<std::string>{"二胡", "吉他"}));
    EXPECT_EQ(d.direction, (std::vector<int>{0, 7})) << "a direction given as text reads as its number";
    // A missing sound stays in the list as an empty text, so index 1 is still the second
    // instrument in every list.
    EXPECT_EQ(d.completeAudioUrl, (std::vector<std::string>{"", "g.mp3"}));
    ASSERT_EQ(d.realUrl.size(), 2u);
    EXPECT_EQ(d.realUrl[0], (std::vector<std::string>{"p0.svg", "p1.svg"}));
    EXPECT_EQ(d.spicesAudioUrl[0], (std::vector<std::string>{"a0.mp3", ""}));
    EXPECT_EQ(d.outLineurl[0], (std::vector<std::string>{"o0.svg", "o1.svg"}));
    // An instrument without pieces still has its own, empty entry; leaving it out would shift the
    // entries of instruments after it.
    EXPECT_TRUE(d.realUrl[1].empty());

    // A lesson hands the resource itself: its game id, and the levels under "game_data".
    const std::string lesson = std::string(R"({"game_id":"g-19","game_data":)") + kMaterial + "}";
    ASSERT_TRUE(ParseData(JsonNode::parse(lesson), false, read, error)) << error;
    EXPECT_EQ(read.mode, 0);
    EXPECT_EQ(read.gameId, "g-19");
    // The same Read is filled a second time, so two names, not four, show that the earlier
    // contents were replaced and not added to.
    EXPECT_EQ(read.data.instrumentName.size(), 2u);
}

TEST(JigsawRulesTest, DataWithoutAnInstrumentIsRefused) {
    // The inputs fail at different depths: no levels at all, a level without material, material
    // that is no object, and an instrument list that is absent, empty or a text.
    for (const char* bad : {"null", "[]", "{}", R"([{"material_data":[]}])", R"([{"material_data":[[]]}])",
                            R"([{"material_data":[{"groupName":"x"}]}])",
                            R"([{"material_data":[{"instrumentArr":[]}]}])",
                            R"([{"material_data":[{"instrumentArr":"二胡"}]}])"}) {
        // Fresh for each input, so a message found below was written by this very call.
        Read read;
        std::string error;
        EXPECT_FALSE(ParseData(JsonNode::parse(bad), true, read, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

// 二胡 gets the same layout for directions 0 and 1, because its name decides. 吉他 has no layout of
// its own, so its direction chooses: 0 gives type 2 and 7 gives type 3.
TEST(JigsawRulesTest, TheLayoutFollowsTheNameThenTheDirection) {
    struct Case {
        const char* name;
        int direction;
        const char* layout;
    };
    for (const Case& c : {Case{"二胡", 0, "PuzzleGameType4"}, Case{"二胡", 1, "PuzzleGameType4"},
                          Case{"马头琴", 7, "PuzzleGameType5"}, Case{"小提琴", 1, "PuzzleGameType1"},
                          Case{"吉他", 0, "PuzzleGameType2"}, Case{"吉他", 7, "PuzzleGameType3"},
                          Case{"鼓", -1, "PuzzleGameType3"}})
        EXPECT_EQ(layoutFor(c.name, c.direction), c.layout) << c.name << " " << c.direction;
}

TEST(JigsawRulesTest, TheProgressAreaGrowsWithTheInstruments) {
    // Two more instruments add 80 to the width, from 170 to 250, while the height stays 75.
    EXPECT_EQ(progressAreaSize(3), glm::vec2(250, 75));
    EXPECT_EQ(progressAreaSize(1), glm::vec2(170, 75));
}

TEST(JigsawRulesTest, ADropIsJudgedByTheExactNameOfTheOutline) {
    struct Case {
        const char* under;
        const char* piece;
        DropKind kind;
        OutlineTint tint;
    };
    // An outline is named with an underscore and then its piece's name, and the whole text must
    // match: "_10" under piece "1" is wrong although it begins alike. A name without the
    // underscore is no outline, so it counts as elsewhere and not as a mistake.
    for (const Case& c : {Case{"_1", "1", DropKind::Correct, OutlineTint::Green},
                          Case{"_10", "1", DropKind::Wrong, OutlineTint::Red},
                          Case{"_0", "1", DropKind::Wrong, OutlineTint::Red},
                          Case{"_1", "10", DropKind::Wrong, OutlineTint::Red},
                          Case{"3", "1", DropKind::Elsewhere, OutlineTint::Off},
                          Case{"", "1", DropKind::Elsewhere, OutlineTint::Off},
                          Case{"Board", "1", DropKind::Elsewhere, OutlineTint::Off}}) {
        EXPECT_EQ(judgeDrop(c.under, c.piece), c.kind) << c.under << " " << c.piece;
        // Judgement and tint run over the same cases, so the colour shown while dragging cannot
        // disagree with the result of the drop.
        EXPECT_EQ(tintFor(c.under, c.piece), c.tint) << c.under << " " << c.piece;
    }
}

TEST(JigsawRulesTest, TheRecordCountsWholeSecondsAndTheCountsInOrder) {
    PuzzleGameResuleDataClass counts;
    // Three different counts, so that two of them exchanged in the record would show: the record
    // writes the errors before the drags.
    counts.clickImageCount = 2;
    counts.dragImageCount = 7;
    counts.dragErrorCount = 1;
    EXPECT_EQ(GetResultData(counts, 12.9f, "g-19", 0),
              R"({"total_time":12,"game_type":19,"game_id":"g-19","mode":0,"clickImageCount":2,)"
              R"("dragErrorCount":1,"dragImageCount":7})");
    EXPECT_EQ(wholeSeconds(12.9f), 12);
    EXPECT_EQ(wholeSeconds(-3), 0);
    // Converting a NaN or an infinity to an integer is undefined in C++, so such times must be
    // caught before the cast; they count as 0.
    EXPECT_EQ(wholeSeconds(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(wholeSeconds(std::numeric_limits<float>::infinity()), 0);
}

TEST(JigsawRulesTest, APieceRightAtItsFirstDropPassesOnlyBeyondWhatRandomDropsPlace) {
    // The three numbers are the pieces, those right at their first drop, and the wrong drops. The
    // two texts are the words for a pass and for a failure, and the verdict carries the one that
    // applies.
    const TriedEnd clean = jigsawEnd({6, 6, 0}, "每一块都放对了！", "lost");
    EXPECT_EQ(clean.status, 0);
    EXPECT_TRUE(clean.verdict.won);
    EXPECT_EQ(clean.verdict.stars, 3);
    EXPECT_EQ(clean.verdict.words, "每一块都放对了！");
    // Five of six at the first drop is what random drops on three-piece outlines reach one run in eight.
    const TriedEnd slip = jigsawEnd({6, 5, 1}, "won", "放错了1次，乐器才拼好");
    // A run that is not passed reports status 2, against 0 for the clean run above.
    EXPECT_EQ(slip.status, 2);
    EXPECT_FALSE(slip.verdict.won);
    EXPECT_EQ(slip.verdict.stars, 0);
    EXPECT_EQ(slip.verdict.words, "放错了1次，乐器才拼好");
    // Fourteen pieces tell a slip from luck; two slips do not.
    const TriedEnd fourteen = jigsawEnd({14, 13, 1}, "拼好了4件乐器，放错了1次", "lost");
    EXPECT_TRUE(fourteen.verdict.won);
    // One slip in fourteen still passes but costs a star: two instead of three.
    EXPECT_EQ(fourteen.verdict.stars, 2);
    EXPECT_FALSE(jigsawEnd({14, 12, 2}, "won", "lost").verdict.won);
}

// A child who drops any piece on any outline of its instrument left open sends a wrong one back and tries again,
// until each instrument of the sample is whole.
TEST(JigsawRulesTest, TheSampleIsNotPassedByPiecesDroppedOnOutlinesAtRandom) {
    const auto text = readTextFile(std::string(PELLOMAR_SOURCE_DIR) + "/samples/games/jigsaw/material.json");
    ASSERT_TRUE(text);
    const JsonNode instruments = JsonNode::parse(*text)["data"]["data"][0]["game_data"][0]["material_data"][0]["instrumentArr"];
    std::vector<int> sizes;
    for (std::size_t i = 0; i < instruments.size(); ++i) sizes.push_back(static_cast<int>(instruments[i]["spices"].size()));
    // Pins the sample at fourteen pieces. The limits below hold for this size, so changed material
    // stops the test here instead of giving a puzzling count later.
    ASSERT_EQ(sizes, (std::vector<int>{3, 3, 4, 4}));
    const int pieces = std::accumulate(sizes.begin(), sizes.end(), 0);
    // A fixed seed repeats the same runs each time with the same standard library.
    std::mt19937 roll(85);
    constexpr int kRuns = 20000;
    int passed = 0;
    for (int run = 0; run < kRuns; ++run) {
        TriedRun tries{pieces, 0, 0};
        for (const int size : sizes) {
            std::vector<int> left(static_cast<std::size_t>(size)), outlines;
            std::iota(left.begin(), left.end(), 0);
            outlines = left;
            // Kept for one instrument only, because piece numbers begin at 0 again in the next
            // one.
            std::set<int> missed;
            while (!left.empty()) {
                const int piece = left[std::uniform_int_distribution<std::size_t>(0, left.size() - 1)(roll)];
                const int outline = outlines[std::uniform_int_distribution<std::size_t>(0, outlines.size() - 1)(roll)];
                // With n pieces left, a random pair matches one time in n: three pieces all go
                // right at once with chance 1/3 * 1/2 * 1 = 1/6. A miss leaves both lists as they
                // were, and the next round draws again.
                if (piece != outline) {
                    ++tries.wrong;
                    missed.insert(piece);
                    continue;
                }
                // A piece that missed once no longer counts as a first try, however it lands
                // later.
                if (!missed.count(piece)) ++tries.firstTry;
                left.erase(std::find(left.begin(), left.end(), piece));
                outlines.erase(std::find(outlines.begin(), outlines.end(), outline));
            }
        }
        passed += jigsawEnd(tries, "won", "lost").verdict.won;
    }
    // Fewer than 20 of the 20000 random runs may pass.
    EXPECT_LT(passed, kRuns / 1000) << passed << " of " << kRuns << " runs passed";
    // The other side of the limit: it must not be so strict that a child with a single wrong drop
    // fails.
    EXPECT_TRUE(jigsawEnd({pieces, pieces - 1, 1}, "won", "lost").verdict.won) << "one slip";
}

} // namespace
} // namespace pellomar::jigsaw
