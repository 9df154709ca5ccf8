#include "engines/score/render_tree.h"
#include "notation/gamenodes/mn_measure_node.h"
#include "notation/transport/score_transport.h"
#include "notation/window/node_window.h"
#include "notation/window/score_items.h"

#include <gtest/gtest.h>

namespace pellomar {
namespace {

std::vector<std::size_t> ids(std::initializer_list<std::size_t> l) { return l; }

TEST(NodeWindow, ItemsEnterAndLeaveAsTheWindowMoves) {
    NodeWindow w;
    // Three measures side by side and one long span across the last two.
    w.setItems({{0, 0, 0, 0, 100}, {0, 1, 0, 100, 200}, {0, 2, 0, 200, 300}, {4, 0, 0, 150, 290}});
    std::vector<std::size_t> enter, leave;

    w.move(0, 50, enter, leave);
    EXPECT_EQ(enter, ids({0}));
    EXPECT_TRUE(leave.empty());

    w.move(100, 160, enter, leave); // touching counts as inside
    EXPECT_EQ(enter, ids({1, 3}));
    EXPECT_TRUE(leave.empty());

    w.move(250, 400, enter, leave);
    EXPECT_EQ(enter, ids({2}));
    EXPECT_EQ(leave, ids({0, 1}));
    EXPECT_EQ(w.visibleCount(), 2u);

    w.move(250, 400, enter, leave); // standing still changes nothing
    EXPECT_TRUE(enter.empty() && leave.empty());

    w.clear(leave);
    EXPECT_EQ(leave, ids({2, 3}));
    EXPECT_EQ(w.visibleCount(), 0u);
    EXPECT_FALSE(w.isVisible(2));
}

TEST(NodeWindow, AWindowPastTheEndOrBeforeTheStartHoldsNothing) {
    NodeWindow w;
    w.setItems({{0, 0, 0, 0, 100}});
    std::vector<std::size_t> enter, leave;
    w.move(-500, -1, enter, leave);
    EXPECT_TRUE(enter.empty());
    w.move(101, 900, enter, leave);
    EXPECT_TRUE(enter.empty());
    NodeWindow none;
    none.move(0, 10, enter, leave);
    EXPECT_TRUE(enter.empty() && leave.empty());
}

TEST(NodeWindow, AFollowerIsDrawnWithTheItemItFollows) {
    NodeWindow w;
    // Four beats of 100 in a row, each bringing the next; a measure under them that brings nothing.
    w.setItems({{1, 0, 0, 0, 100, 1}, {1, 1, 0, 100, 200, 2}, {1, 2, 0, 200, 300, 3}, {1, 3, 0, 300, 400, -1},
                {0, 0, 0, 0, 400}});
    std::vector<std::size_t> enter, leave;
    struct Case {
        float left, right;
        std::vector<std::size_t> enter, leave;
    } cases[] = {
        {10, 50, {0, 1, 4}, {}},   // the first beat, one beat past the right edge, and the measure
        {150, 180, {2}, {0}},      // the second beat and the third behind it
        {320, 380, {3}, {1, 2}},   // the last beat brings nothing more
        {-500, -10, {}, {3, 4}},   // a window before everything holds nothing, followers neither
    };
    for (const Case& c : cases) {
        w.move(c.left, c.right, enter, leave);
        EXPECT_EQ(enter, c.enter) << c.left;
        EXPECT_EQ(leave, c.leave) << c.left;
    }
}

TEST(ScoreItems, TheBeatAtAnXIsTheLastThatStartsByIt) {
    auto beatsAt = [](std::initializer_list<float> offsets) {
        std::vector<BeatRender> beats;
        for (float x : offsets) {
            BeatRender b;
            b.beatOffsetWidth = x;
            beats.push_back(b);
        }
        return Array<BeatRender>(std::move(beats));
    };
    const Array<BeatRender> three = beatsAt({0, 100, 250});
    struct Case {
        float x;
        int beat;
    } cases[] = {{-1, -1}, {0, 0}, {99.5f, 0}, {100, 1}, {249, 1}, {250, 2}, {10000, 2}};
    for (const Case& c : cases) EXPECT_EQ(lastBeatStartingBy(three, c.x), c.beat) << "at x " << c.x;
    EXPECT_EQ(lastBeatStartingBy(Array<BeatRender>(), 50), -1);
    // A beat of no width shares its place with the next: the later one is under the x.
    EXPECT_EQ(lastBeatStartingBy(beatsAt({0, 100, 100, 200}), 150), 2);
}

TEST(ScoreItems, ABeatOfNoLengthHasNoSpeed) {
    std::vector<BeatRender> beats(3);
    beats[0].beatWidth = 120, beats[0].beatTime = 0.5f;
    beats[1].beatWidth = 40, beats[1].beatTime = 0;
    beats[2].beatWidth = 0, beats[2].beatTime = 1;
    EXPECT_EQ(beatSpeeds(Array<BeatRender>(beats)), (std::vector<float>{240, 0, 0}));
    EXPECT_TRUE(beatSpeeds(Array<BeatRender>()).empty());
}

TEST(ScoreTransport, TimeAndPositionFollowTheOnsets) {
    ScoreTransport t;
    t.setOnsets({0, 1, 2}, {0, 100, 150}, 4, 350);
    struct Case {
        float time, x;
    } cases[] = {{-1, 0}, {0, 0}, {0.5f, 50}, {1, 100}, {1.5f, 125}, {3, 250}, {4, 350}, {9, 350}};
    for (auto c : cases) {
        EXPECT_FLOAT_EQ(t.positionAt(c.time), c.x) << c.time;
        if (c.time >= 0 && c.time <= 4) EXPECT_NEAR(t.timeAt(c.x), c.time, 1e-4) << c.x;
    }
    EXPECT_EQ(t.onsetAt(-0.1f), -1);
    EXPECT_EQ(t.onsetAt(1.2f), 1);
}

TEST(ScoreTransport, OnsetsAtOneTimeOrPlaceDoNotDivideByZero) {
    ScoreTransport t;
    t.setOnsets({0, 1, 1}, {0, 50, 50}, 1, 50);
    EXPECT_FLOAT_EQ(t.positionAt(1), 50);
    EXPECT_FLOAT_EQ(t.positionAt(5), 50);
    EXPECT_FLOAT_EQ(t.timeAt(50), 1);
    ScoreTransport empty;
    EXPECT_FLOAT_EQ(empty.positionAt(3), 0);
    EXPECT_FLOAT_EQ(empty.timeAt(3), 0);
}

BeatRender beat(bool rest) {
    BeatRender b;
    b.noteRenderLinearArr = Array<NoteRender>(rest ? std::vector<NoteRender>{} : std::vector<NoteRender>{NoteRender{}});
    b.isEmpty = rest;
    return b;
}

TEST(MNMeasureNode, BeamGroupsSplitAroundRestsAtTheirEnds) {
    struct Case {
        const char* beats; // n a note, r a rest
        std::vector<int> groups, runs;
    } cases[] = {
        {"nnnn", {4}, {4}},    {"nrrn", {4}, {4}}, // rests inside a group do not split it
        {"rnnn", {4}, {1, 3}},                     // a rest in front stands alone
        {"nnnr", {4}, {3, 1}}, {"rnnr", {2, 2}, {1, 1, 1, 1}},
        {"nn", {4}, {2}}, // a group longer than the measure stops at its end
        {"nnnn", {}, {}},
    };
    for (const auto& c : cases) {
        std::vector<BeatRender> beats;
        for (const char* p = c.beats; *p; ++p) beats.push_back(beat(*p == 'r'));
        MeasureRender m;
        m.length = static_cast<int>(beats.size());
        m.lineGroupArr = Array<int>(c.groups);
        m.lineGroupLength = static_cast<int>(c.groups.size());
        EXPECT_EQ(MusicalNotation::MNMeasureNode::beamRuns(0, Array<BeatRender>(beats), m), c.runs) << c.beats;
    }
}

} // namespace
} // namespace pellomar
