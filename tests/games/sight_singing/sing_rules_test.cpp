/*
 * Checks the arithmetic of a singing exercise, from grading an attempt to laying out the segments
 * of the score. Counts and timing offsets become shares, a total and a letter, which then go into
 * a JSON report. The segment tests run on a synthetic track whose widths are round numbers, so
 * expected positions can be worked out by hand. The last tests drive a queue that hands out
 * recorded measures one at a time, including calls from several threads.
 */
#include "engines/score/render_tree.h"
#include "games/sight_singing/sing_asr_queue.h"
#include "games/sight_singing/sing_rules.h"
#include "platform/data/json.h"

#include <gtest/gtest.h>

#include <thread>

namespace pellomar::singrules {
namespace {

// The upper end of a band belongs to it: 19 is still C and 19.5 is B, 90 is still A and 90.01 is
// A+.
TEST(SightSingingGrade, BandsOfTheTotal) {
    struct Case {
        float total;
        const char* letter;
        int level;
    } cases[] = {{0, "C", 0},   {19, "C", 0},    {19.5f, "B", 1}, {39, "B", 1},      {59, "B+", 2},
                 {59.5f, "A", 3}, {90, "A", 3}, {90.01f, "A+", 4}, {100, "A+", 4}};
    for (const Case& c : cases) {
        EXPECT_EQ(gradeFor(c.total).letter, c.letter) << c.total;
        EXPECT_EQ(gradeFor(c.total).level, c.level) << c.total;
    }
    EXPECT_FLOAT_EQ(panelTotal(1, 1, 1), 100);
    // Pitch and rhythm at one half give 40, so together they carry 80 of the 100 points and the
    // third share carries 20.
    EXPECT_FLOAT_EQ(panelTotal(0.5f, 0.5f, 0), 40);
}

// Both shares are taken over the ten judged notes, not over the eight offsets. Six offsets lie
// within 4 either way, so rhythm is 6 / 10, while rightCount is 7 because it takes in the late 5
// and leaves out only the −9. The total is 52 + 21 = 73, an A.
TEST(SightSingingGrade, SharesOfAnAttempt) {
    // Ten judged, eight in a status class; offsets: -9 carries no timing, 4 is in time, 5 is not.
    const AttemptGrade g = gradeAttempt({10, 8, {0, 4, -4, 5, -9, 1, 2, 3}});
    EXPECT_FLOAT_EQ(g.pitch, 0.8f);
    EXPECT_EQ(g.rightCount, 7);
    EXPECT_FLOAT_EQ(g.rhythm, 0.6f);
    EXPECT_FLOAT_EQ(g.total, 65 * 0.8f + 35 * 0.6f);
    EXPECT_EQ(g.grade.letter, "A");
}

TEST(SightSingingGrade, NothingJudgedIsZeroEverywhere) {
    const AttemptGrade g = gradeAttempt({0, 0, {}});
    EXPECT_EQ(g.pitch, 0);
    EXPECT_EQ(g.rhythm, 0);
    EXPECT_EQ(g.grade.letter, "C");
    const std::string json = reportJson(g, {});
    // Zero judged notes would make the shares 0 / 0, and NaN has no form in JSON, so the text
    // itself is searched before it is parsed.
    EXPECT_EQ(json.find("nan"), std::string::npos) << json;
    EXPECT_EQ(JsonNode::parse(json)["percentage"].asFloat(), 0);
}

TEST(SightSingingReport, KeysInOrderAndPercentageTotalOverRight) {
    ReportExtras x;
    x.isPlayAll = true;
    x.touchSegment = 1;
    x.teachePlayTimeList = {2.5f};
    x.segMentPercentage = {{0.5f, 1, 0}};
    x.resultArr = 1;
    const AttemptGrade g = gradeAttempt({4, 4, {0, 0, -9, -9}});
    const JsonNode r = JsonNode::parse(reportJson(g, x));
    const std::vector<std::string> keys{"level", "score", "totalCount", "rightCount", "percentage",
                                        "pitchRightPercent", "rhythmRightPercent", "asrRightPercent", "pitchScore",
                                        "rhythmScore", "asrScore", "completionScore", "isPlayAll",
                                        "twoSegmentStandsrd", "touchSegment", "touchTeacher", "game_type",
                                        "teachePlayTimeList", "segMentPercentage", "resultArr"};
    // The order of the keys is compared too, so a new key has to be added at the same place in
    // both lists.
    EXPECT_EQ(r.keys(), keys);
    EXPECT_FLOAT_EQ(r["percentage"].asFloat(), 2); // 4 judged over 2 right
    // The syllable share repeats the pitch share.
    EXPECT_EQ(r["asrRightPercent"].asFloat(), r["pitchRightPercent"].asFloat());
    // One number goes in, but the report wraps it in an array.
    EXPECT_EQ(r["resultArr"].dump(), "[1]");
    EXPECT_EQ(r["segMentPercentage"].dump(), "[[0.5,1,0]]");
    // The trailing space is part of the expected text.
    EXPECT_EQ(liveSummary(g), g.grade.letter + " " + JsonNode(g.total).dump() + " 4 ");
}

TEST(SightSingingCountIn, NumbersSoundsAndRounds) {
    auto shown = [](const std::vector<CountInStep>& steps) {
        std::string s;
        for (const auto& step : steps) s += std::to_string(step.shown);
        return s;
    };
    // With the first argument false the plan is a silent countdown from 4, whatever beats and
    // rounds are given.
    EXPECT_EQ(shown(countInPlan(false, 3, 2, 0.5f, true)), "4321");
    EXPECT_TRUE(countInPlan(false, 3, 2, 0.5f, true)[0].sound.empty());
    const auto four = countInPlan(true, 4, 1, 0.75f, true);
    EXPECT_EQ(shown(four), "1234");
    EXPECT_EQ(four[0].sound, "mp3/number/1.mp3");
    EXPECT_EQ(four[3].sound, "mp3/number/4.mp3");
    EXPECT_FLOAT_EQ(four[2].seconds, 0.75f);
    // In three-beat time the third step plays the sound for 4. Zero rounds still gives steps here,
    // while with the last argument false it gives an empty plan.
    EXPECT_EQ(countInPlan(true, 3, 0, 1, true)[2].sound, "mp3/number/4.mp3");
    // Three rounds asked for come out as two; one stays one.
    EXPECT_EQ(shown(countInPlan(true, 2, 3, 1, false)), "1212");
    EXPECT_EQ(shown(countInPlan(true, 2, 1, 1, false)), "12");
    EXPECT_TRUE(countInPlan(true, 2, 0, 1, false).empty());
    EXPECT_TRUE(countInPlan(true, 4, 1, 1, false)[3].sound.empty());
    // Six beats are counted in as three.
    EXPECT_EQ(countInBeats(6), 3);
    EXPECT_EQ(countInBeats(3), 3);
    EXPECT_EQ(countInBeats(4), 4);
}

// Each result lists group lengths in beats. Four eighths filling one half of a 4/4 bar join into a
// group of 2, while any other half stays in single beats. A metre without a rule, such as 3/4,
// gives an empty list.
TEST(SightSingingBeams, FourFourAndTwoFour) {
    using V = std::vector<int>;
    // The parentheses matter: V(8, 1) is eight ones, while V{8, 1} would be the two numbers 8 and
    // 1.
    EXPECT_EQ(standardGroups(V(8, 1), V(8, 8), 4, 4), (V{2, 2}));
    EXPECT_EQ(standardGroups({1, 1, 1, 1, 1, 1}, {8, 8, 8, 8, 4, 4}, 4, 4), (V{2, 1, 1}));
    // Four eighths in a row, but they straddle the middle of the bar, so nothing is joined.
    EXPECT_EQ(standardGroups({1, 1, 1, 1, 1, 1}, {4, 8, 8, 8, 8, 4}, 4, 4), (V{1, 1, 1, 1}));
    EXPECT_EQ(standardGroups({1, 1, 1, 1, 1, 1}, {4, 4, 8, 8, 8, 8}, 4, 4), (V{1, 1, 2}));
    EXPECT_EQ(standardGroups({1, 1, 1, 1}, {4, 4, 4, 4}, 4, 4), (V{1, 1, 1, 1}));
    EXPECT_EQ(standardGroups({1, 1, 1, 1}, {8, 8, 8, 8}, 2, 4), (V{2}));
    EXPECT_EQ(standardGroups({1, 1}, {4, 4}, 2, 4), (V{1, 1}));
    EXPECT_TRUE(standardGroups({1, 1, 1}, {4, 4, 4}, 3, 4).empty());
}

/// A track of measures of four quarter beats, each `width` wide; `rests` lists beats that are rests.
TrackRender track(int measures, float width, std::vector<int> rests = {}) {
    TrackRender t;
    std::vector<BeatRender> beats;
    std::vector<MeasureRender> ms;
    for (int m = 0; m < measures; ++m) {
        MeasureRender mr;
        mr.measureRenderIndex = m;
        mr.measureWidth = width;
        mr.measureOffsetWidth = m * width;
        // Index of the measure's first beat in the whole track, on which the beat numbers in the
        // tests below rely.
        mr.beatOffsetLength = 4 * m;
        mr.length = 4;
        ms.push_back(mr);
        for (int b = 0; b < 4; ++b) {
            BeatRender br;
            br.beatRenderIndex = 4 * m + b;
            // Both measure indices are the same, as the track has no repeats.
            br.measureRenderIndex = br.measureInforIndex = m;
            br.beatOffsetWidth = m * width + b * width / 4;
            br.isEmpty = std::find(rests.begin(), rests.end(), br.beatRenderIndex) != rests.end() ? 1 : 0;
            beats.push_back(br);
        }
    }
    t.beatRenderArr = Array<BeatRender>(std::move(beats));
    t.measureRenderArr = Array<MeasureRender>(std::move(ms));
    t.totalWidth = measures * width;
    return t;
}

// In beat mode a bound is the beat at which a segment ends, itself not included. The first segment
// starts at beat 4, so it runs from 400 to 800. The last has no following segment to end at: it
// stops 71 past its last beat, 23, at 2300 + 71 = 2371.
TEST(SightSingingSegments, BeatModeWidthsAndStarts) {
    const TrackRender t = track(8, 400); // beats 100 apart
    const SegmentGeometry g = segmentGeometry(t, {8, 16, 24}, true, 4, 0, {});
    EXPECT_EQ(g.widths, (std::vector<float>{400, 800, 700 + 71}));
    EXPECT_EQ(g.starts, (std::vector<float>{400, 800, 1600, 2371}));
}

// In measure mode the bounds are counts of measures. The two silent measures come off the first
// count, turning {4, 4} into {2, 4}.
TEST(SightSingingSegments, MeasureModeCountsFromTheFirstSungMeasure) {
    const TrackRender t = track(8, 400, {0, 1, 2, 3, 4, 5, 6, 7});
    EXPECT_EQ(firstSungMeasure(t), 2);
    // Offsets of the bar lines from the measures' left edges. Measure 4 starts at 1600, so its
    // line is at 1580, and the second segment runs from there to 3200 − 10 = 3190, which is 1610
    // wide.
    std::vector<float> splits(8, -20.f);
    splits[0] = 0;
    const SegmentGeometry g = segmentGeometry(t, {4, 4}, false, 4, 2, splits);
    EXPECT_EQ(g.bounds, (std::vector<int>{2, 4}));
    // Measures 2-3 from bar line to bar line, then 4-7 to the end of the score.
    EXPECT_EQ(g.widths, (std::vector<float>{800, 20 + 1600 - 10}));
    EXPECT_EQ(g.starts.front(), 800 - 20);
    // One more start than there are segments: the last entry is the end of the score.
    EXPECT_EQ(g.starts.size(), 3u);
}

TEST(SightSingingSegments, BoundsFromTheDataAreHeldToTheScore) {
    // Bounds must rise and stay within the 16 beats: 6 comes after 8 and 40 is past the end, so
    // both are dropped, while 12 is kept.
    EXPECT_EQ(heldBounds({8, 6, 40, 12}, true, 4, 16, 4, 0), (std::vector<int>{8, 12}));
    // None of these lies beyond beat 4, where the first segment starts.
    EXPECT_EQ(heldBounds({0, -3, 3}, true, 4, 16, 4, 0), (std::vector<int>{}));
    // Here the entries are measure counts: 1 is dropped, 3 stays, and 9 is cut to the 3 that
    // remain of six measures.
    EXPECT_EQ(heldBounds({1, 3, 9}, false, 4, 16, 6, 1), (std::vector<int>{3, 3}));
    EXPECT_TRUE(heldBounds({}, false, 4, 16, 6, 0).empty());
    EXPECT_TRUE(segmentGeometry(track(2, 400), {}, false, 4, 0, {}).widths.empty());
}

// The pairs are a beat and its status, where 0 is not right and 1, 4 and 5 are. Beat 7 is a rest,
// so its status is ignored and segment 0 scores 2 of 3.
TEST(SightSingingSegments, AccuracyCountsSungBeatsRightOrNot) {
    const TrackRender t = track(4, 400, {0, 1, 2, 3, 7});
    // Measure mode, segment 0 = measure 1 (beats 4-7, of which 7 is a rest).
    std::vector<std::pair<int, int>> statuses{{4, 5}, {5, 1}, {6, 0}, {7, 5}, {8, 4}};
    EXPECT_FLOAT_EQ(segmentAccuracy(t, nullptr, {1, 2}, 0, false, 4, 1, statuses, {}), 2.f / 3);
    // Segment 1 is measures 2 and 3. Only beat 8 has a status, and the seven sung beats without
    // one still count in the divisor.
    EXPECT_FLOAT_EQ(segmentAccuracy(t, nullptr, {1, 2}, 1, false, 4, 1, statuses, {}), 1.f / 8);
    // Beat mode: beats 4..5 of the first part only.
    EXPECT_FLOAT_EQ(segmentAccuracy(t, &t, {6, 16}, 0, true, 4, 1, statuses, statuses), 1);
    // A segment with no sung beat, or one out of range, is 0.
    EXPECT_EQ(segmentAccuracy(track(2, 400, {0, 1, 2, 3, 4, 5, 6, 7}), nullptr, {2}, 0, false, 4, 0, {}, {}), 0);
    EXPECT_EQ(segmentAccuracy(t, nullptr, {1}, 3, false, 4, 1, statuses, {}), 0);
}

// The answer is the index of the first beat that no longer belongs to the segment, or −1 when
// there is none to stop at.
TEST(SightSingingSegments, ARunOfASegmentStopsAtTheFirstBeatAfterIt) {
    const TrackRender t = track(4, 400, {0, 1, 2, 3});
    // Beat mode: the bounds are beats of the first part.
    EXPECT_EQ(beatAfterSegment(t, {6, 16}, 0, true, 4, 1), 6);
    EXPECT_EQ(beatAfterSegment(t, {6, 16}, 1, true, 4, 1), -1) << "nothing follows the last segment";
    // Measure mode: segment 0 is measure 1, so the next starts with measure 2's first beat.
    EXPECT_EQ(beatAfterSegment(t, {1, 2}, 0, false, 4, 1), 8);
    EXPECT_EQ(beatAfterSegment(t, {1, 2}, 1, false, 4, 1), -1);
    // A segment index outside the list, above or below, also gives −1, the same answer as for the
    // last segment.
    EXPECT_EQ(beatAfterSegment(t, {1, 2}, 2, false, 4, 1), -1);
    EXPECT_EQ(beatAfterSegment(t, {1, 2}, -1, false, 4, 1), -1);
}

// Names exist for 1 to 9; other numbers give an empty text.
TEST(SightSingingSegments, Ordinals) {
    EXPECT_EQ(segmentOrdinal(1), "第一段");
    EXPECT_EQ(segmentOrdinal(9), "第九段");
    EXPECT_EQ(segmentOrdinal(0), "");
    EXPECT_EQ(segmentOrdinal(10), "");
}

// Starting at 3 with the music due at 5 leaves a count-in of 2 and the position untouched.
// Starting at 8 is 3 late, so the position moves on by 3 / 60 = 0.05.
TEST(SightSingingTimeline, PlayEvents) {
    TimelineStart a = timelineStart(0.2f, 5, 3, 60);
    EXPECT_EQ(a.countIn, 2);
    EXPECT_FLOAT_EQ(a.position, 0.2f);
    TimelineStart b = timelineStart(0.2f, 5, 8, 60);
    EXPECT_EQ(b.countIn, 0);
    EXPECT_FLOAT_EQ(b.position, 0.25f);
}

// Only one measure is out at a time. An add sends at once when nothing is out, otherwise the
// measure waits, and an answer for the measure that is out sends the next. Answers for another
// measure are refused and change nothing.
TEST(SightSingingSyllables, OneMeasureOutAtATime) {
    std::vector<int> sent;
    SingAsrQueue q([&](int measure, std::vector<std::uint8_t>) { sent.push_back(measure); });
    q.add({1, 0}, 0);
    q.add({2, 0}, 1);
    q.add({3, 0}, 2);
    EXPECT_EQ(sent, (std::vector<int>{0}));
    EXPECT_TRUE(q.waiting());
    EXPECT_FALSE(q.answer(1)); // not out yet
    EXPECT_TRUE(q.answer(0));
    EXPECT_FALSE(q.answer(0)); // a second answer
    EXPECT_EQ(sent, (std::vector<int>{0, 1}));
    EXPECT_TRUE(q.answer(1));
    EXPECT_TRUE(q.answer(2));
    EXPECT_FALSE(q.waiting());
    EXPECT_EQ(q.size(), 0u);
    // The queue is idle again, so this goes out without waiting for an answer.
    q.add({4, 0}, 5);
    EXPECT_EQ(sent.back(), 5);
    // Clearing also forgets the measure that is out, so its late answer is refused.
    q.clear();
    EXPECT_FALSE(q.waiting());
    EXPECT_FALSE(q.answer(5));
}

TEST(SightSingingSyllables, ChunksFromWorkersKeepEveryMeasure) {
    // Atomic because the callback may run on whichever worker thread adds first.
    std::atomic<int> sends{0};
    SingAsrQueue q([&](int, std::vector<std::uint8_t>) { ++sends; });
    std::vector<std::thread> workers;
    for (int m = 0; m < 8; ++m) workers.emplace_back([&q, m] { q.add(SingAsrQueue::toBytes({int16_t(m)}), m); });
    // All workers must have finished before the counts are read, and before the queue they refer
    // to goes away.
    for (auto& w : workers) w.join();
    // The measure already sent still counts until it is answered, so the size is 8 and not 7.
    // Which measure went out first depends on the threads, so only the number of sends is checked.
    EXPECT_EQ(q.size(), 8u);
    EXPECT_EQ(sends.load(), 1);
    // Samples are written low byte first: 0x1234 becomes 34 12, and −1 becomes FF FF.
    EXPECT_EQ(SingAsrQueue::toBytes({0x1234, -1}), (std::vector<std::uint8_t>{0x34, 0x12, 0xFF, 0xFF}));
}

} // namespace
} // namespace pellomar::singrules
