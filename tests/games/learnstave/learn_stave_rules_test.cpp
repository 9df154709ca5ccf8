/*
 * Checks the rules behind both stave games as plain functions, with no scene, host or frames. The
 * first tests feed small JSON texts and tables of cases to the reader, the clock and the report.
 * The lamp tests follow one path: dpType gives a mode, the mode a panel layout, the layout's lamp
 * count the size of a TriedRun, and lampEnd turns that run into a status and stars. The last test
 * takes this path with a sample material and random drops, so a change to the pass mark shows in
 * the table and in the simulated runs.
 */
#include "games/learnstave/learn_stave_rules.h"

#include "pellomar_dirs.h"
#include "platform/data/json.h"
#include "platform/io/files.h"

#include <gtest/gtest.h>

#include <random>

namespace pellomar {
namespace {

constexpr const char* kBody =
    R"({"game_data":[{"material_data":[{"window":[0,2,6],"sprite":[1,0],"spriteUrlArr":[],
        "musicList":[{"audio":"g4.mp3","name":"2"},{"audio":"c4.mp3","name":"0"}]}]}]})";

TEST(LearnStaveRules, TheExerciseComesFromTheRootOrItsGroup) {
    const std::string direct = kBody;
    // The root's empty game_data stands beside the filled one in the group, so an empty list at
    // the root must not end the search.
    const std::string material = std::string(R"({"game_group":)") + kBody + R"(,"game_data":[]})";
    for (const std::string& text : {direct, material}) {
        auto read = readStaveWindowExercise(JsonNode::parse(text));
        ASSERT_TRUE(read) << text;
        EXPECT_EQ(read->roomList, (std::vector<int>{0, 2, 6}));
        EXPECT_EQ(read->spriteNumList, (std::vector<int>{1, 0}));
        EXPECT_EQ(read->spriteNameList, (std::vector<std::string>{"2", "0"}));
        EXPECT_EQ(read->spriteAudioList, (std::vector<std::string>{"g4.mp3", "c4.mp3"}));
        EXPECT_FALSE(read->isUseUrlSprite) << "an empty picture list uses the built-in pictures";
    }
    EXPECT_FALSE(readStaveWindowExercise(JsonNode::parse(R"({"game_type":29})")));
    EXPECT_FALSE(readStaveWindowExercise(JsonNode::parse("not json")));
    // A sprite without its music entry keeps the lists parallel, with nothing to play and no window.
    auto shortMusic = readStaveWindowExercise(
        JsonNode::parse(R"({"game_data":[{"material_data":[{"sprite":[0,1],"musicList":[{"name":"3"}]}]}]})"));
    ASSERT_TRUE(shortMusic);
    EXPECT_EQ(shortMusic->spriteNameList, (std::vector<std::string>{"3", ""}));
    // Both names are empty and so equal; a bare comparison would let this sprite in.
    EXPECT_FALSE(windowTakesSprite("", shortMusic->spriteNameList[1])) << "a sprite without a window fits none";
}

TEST(LearnStaveRules, PictureIndexesFromTheDataAreChecked) {
    EXPECT_EQ(pictureIndex(0, 4), 0u);
    EXPECT_EQ(pictureIndex(3, 4), 3u);
    EXPECT_FALSE(pictureIndex(4, 4));
    EXPECT_FALSE(pictureIndex(-1, 4));
    EXPECT_FALSE(pictureIndex(0, 0));
}

TEST(LearnStaveRules, TheClockStandsOnceItPassedTenMinutes) {
    // The limit is tested before the frame is added: 599.9 plus 0.5 gives 600.4 with no time-out,
    // and the step after that would leave the timer standing and report it.
    struct Case {
        float timer, frame;
        float after;
        bool timedOut;
    } cases[] = {
        {0, 0.5f, 0.5f, false},
        {599.9f, 0.5f, 600.4f, false}, // the frame that passes the limit still counts
        {600, 0.1f, 600.1f, false},    // exactly at the limit is not past it
        {600.1f, 0.1f, 600.1f, true},
        {10, -1, 10, false},           // a clock never runs back
    };
    for (const Case& c : cases) {
        const StaveClockStep step = stepStaveClock(c.timer, c.frame);
        EXPECT_FLOAT_EQ(step.timer, c.after) << c.timer;
        EXPECT_EQ(step.timedOut, c.timedOut) << c.timer;
    }
}

TEST(LearnStaveRules, TheReportCarriesTheTimePlayedAndTheGamesType) {
    const JsonNode report = JsonNode::parse(staveGameReport(29, 83.5f));
    EXPECT_DOUBLE_EQ(report["total_time"].asDouble(), 83.5);
    EXPECT_DOUBLE_EQ(report["time_consumed"].asDouble(), 83.5);
    EXPECT_EQ(report["game_type"].asInt(), 29);
    EXPECT_EQ(report["game_id"].asString(), "");
}

TEST(LearnStaveRules, LampModesPanelsAndNames) {
    // The values below 1 become mode 1, but a large one isn't capped: 7 stays 7, and it's
    // lampPanelLayout that turns down a mode without a panel, as it does 5 below.
    for (auto [dpType, mode] : {std::pair{0, 1}, {1, 1}, {-3, 1}, {2, 2}, {4, 4}, {7, 7}}) EXPECT_EQ(lampModeOf(dpType), mode);
    struct Case {
        int mode, lastRoom, firstLine, lastLine, offset, lamps;
    } cases[] = {{1, 4, 5, 9, 9, 9}, {2, 4, 5, 7, 7, 7}, {3, 1, 2, 3, 3, 3}, {4, 2, 3, 3, 3, 3}};
    for (const Case& c : cases) {
        auto layout = lampPanelLayout(c.mode);
        ASSERT_TRUE(layout) << c.mode;
        EXPECT_EQ(layout->lastRoom, c.lastRoom);
        EXPECT_EQ(layout->firstLine, c.firstLine);
        EXPECT_EQ(layout->lastLine, c.lastLine);
        EXPECT_EQ(layout->homeOffset, c.offset);
        EXPECT_EQ(layout->lamps, c.lamps);
    }
    EXPECT_FALSE(lampPanelLayout(5));
    EXPECT_TRUE(isLampTarget("m1_line3"));
    EXPECT_TRUE(isRoomTarget("m1_room2"));
    EXPECT_FALSE(isLampTarget("line3")) << "a target's name holds an underscore";
    EXPECT_FALSE(isLampTarget("m1_home"));
    EXPECT_TRUE(lampFits("m1_line3", "line3"));
    EXPECT_FALSE(lampFits("m1_line3", "line2"));
    // An empty string is part of any name, so it needs its own refusal.
    EXPECT_FALSE(lampFits("m1_line3", ""));
}

TEST(LearnStaveRules, AllLampsLitPassOnlyBeyondWhatDroppingAnywhereGets) {
    // A run is the lamps, those right at the first drop, and the misses. A lamp dropped blindly
    // lands at once with a chance of one in the number of places: with three lamps, two or more do
    // so in 7 of 27 runs; with seven, five or more in 799 of 823543.
    struct Case {
        TriedRun tries;
        int status, stars;
    } cases[] = {
        {{3, 3, 0}, 0, 3},
        {{3, 2, 1}, 2, 0}, // two of three places: one run in four by chance
        {{7, 6, 1}, 0, 2}, // one slip on the lower staff
        {{7, 5, 2}, 0, 2}, // two: dropping anywhere gets as far fewer than one run in a thousand
        {{7, 4, 3}, 2, 0}, // three: about one run in a hundred
        {{9, 8, 1}, 0, 2}, // one slip on the whole staff
        {{9, 4, 6}, 2, 0},
    };
    for (const Case& c : cases) {
        const LampEnd end = lampEnd(0, c.tries.items, c.tries);
        EXPECT_EQ(end.status, c.status) << c.tries.firstTry << " of " << c.tries.items;
        EXPECT_EQ(end.verdict.stars, c.stars) << c.tries.firstTry << " of " << c.tries.items;
    }
    EXPECT_EQ(lampEnd(1, 2, {9, 2, 0}).status, 1) << "out of time";
}

TEST(LearnStaveRules, TheSampleStaffIsNotLitByLampsDroppedOnAnyPlace) {
    // A child who drops each lamp on any place of the staff, lit or not: a lamp on another's place goes home.
    for (const char* sample : {"stave-lamps"}) {
        const auto text = readTextFile(std::string(PELLOMAR_SOURCE_DIR) + "/samples/games/" + sample + "/material.json");
        ASSERT_TRUE(text) << sample;
        const int dpType = JsonNode::parse(*text)["data"]["data"][0]["game_data"][0]["material_data"][0]["dpType"].asInt();
        const auto panel = lampPanelLayout(lampModeOf(dpType));
        ASSERT_TRUE(panel) << sample;
        std::mt19937 roll(85);
        constexpr int kRuns = 20000;
        int passed = 0;
        for (int run = 0; run < kRuns; ++run) {
            TriedRun tries{panel->lamps, 0, 0};
            for (int lamp = 0; lamp < panel->lamps; ++lamp) {
                bool first = true;
                // Drawn from all places, lit ones too, so each drop hits with a chance of one in
                // the number of lamps, and a lamp may miss many times.
                while (std::uniform_int_distribution<int>(0, panel->lamps - 1)(roll) != lamp) {
                    first = false;
                    ++tries.wrong;
                }
                tries.firstTry += first ? 1 : 0;
            }
            if (lampEnd(0, panel->lamps, tries).verdict.won) ++passed;
        }
        // At most 20 of the 20000 runs may pass.
        EXPECT_LE(passed, kRuns / 1000) << sample << ": " << passed << " of " << kRuns << " runs passed";
        // This needs a panel of more than three lamps, since one slip of three doesn't pass.
        EXPECT_TRUE(lampEnd(0, panel->lamps, {panel->lamps, panel->lamps - 1, 1}).verdict.won) << sample << ": one slip";
    }
}

} // namespace
} // namespace pellomar
