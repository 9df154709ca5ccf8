// The cursor fish's strip on the strummed "Twinkle" of the samples: what a run counts and reports, which verdicts
// it takes, and what stays in view while it scrolls.
#include "core/nodes/object_pool.h"
#include "engines/score/qvt_parse.h"
#include "engines/score/game_score.h"
#include "notation/fish/fish_pools.h"
#include "notation/fish/fish_strip.h"
#include "platform/scene/engine.h"
#include "support/layer_world.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

namespace pellomar {
namespace {

constexpr const char* kScore = PELLOMAR_SOURCE_DIR "/samples/games/cursor-fish/twinkle_strum.qvt";
/// The song's strummed beats: every beat of the four bars after the lead-in.
constexpr int kChords = 14;

struct Report {
    int status = -1, score = -1, mode = -1;
    std::string json;
    int calls = 0;
};

struct FishStripRun : ::testing::Test {
    testing::LayerWorld<testing::Layer::Notation> world;
    CourseFishGameLayer* strip = nullptr;
    Report report;

    void SetUp() override {
        strip = CourseFishGameLayer::Create();
        ASSERT_NE(strip, nullptr);
        strip->node().setActive(true);
        world.frames(1);
        strip->SetData(kScore, "");
        strip->gameResultCallback = [this](int status, int score, int, int, int, int mode, const std::string& json,
                                           const std::string&, int, int) {
            report = {status, score, mode, json, report.calls + 1};
        };
        world.frames(1);
    }
    void TearDown() override {
        QVTParse::qvt_free();
        GameScoreClass::free();
        ObjectPool::getInstance().clear();
    }

    /// Plays the strip to its end; each beat the strip sends is answered right when `right` says so.
    void run(const std::function<bool(int chord)>& right) {
        strip->Play();
        int answered = 0;
        for (int frame = 0; frame < 60 * 40 && report.calls == 0; ++frame) {
            const int before = strip->collisionIndex;
            world.frames(1);
            for (int beat = before; beat < strip->collisionIndex; ++beat) {
                const BeatRender& b = strip->track()->beatRenderArr[static_cast<std::size_t>(beat)];
                if (b.isEmpty == 1 || b.noteRenderArr.empty()) continue;
                FishStrip::audioCallBack(right(answered++) ? 5 : 0, b.beatRenderIndex, 1, 0, 0, 0);
            }
        }
    }
};

TEST_F(FishStripRun, AllRightPassesWithOneCountPerBeat) {
    ASSERT_TRUE(strip->loaded());
    EXPECT_GT(strip->score().totalTime, 0) << "the strip runs for the score's own length";
    run([](int) { return true; });
    EXPECT_EQ(report.calls, 1);
    EXPECT_EQ(report.status, 0);
    EXPECT_EQ(report.mode, 6);
    EXPECT_EQ(strip->rightBeats().size(), static_cast<std::size_t>(kChords));
    // Three- and four-note chords count once each: the share is of beats, not of the notes in them.
    EXPECT_EQ(strip->rightBeatNum, kChords);
    EXPECT_EQ(report.json, "{\"score\":" + std::to_string(strip->totalScore) + ",\"percentage\":-1,\"time_consumed\":-1}");
}

TEST_F(FishStripRun, AThirdOfTheChordsRightDoesNotPass) {
    // Five chords of fourteen, each of three or four notes: counted by notes they would pass.
    strip->passPercentage = 0.6f;
    run([](int chord) { return chord < 5; });
    EXPECT_EQ(report.status, 3);
    EXPECT_EQ(strip->rightBeatNum, 5);
    EXPECT_EQ(strip->wrongBeats().size(), static_cast<std::size_t>(kChords - 5));
}

TEST_F(FishStripRun, VerdictsForBeatsNotSentAreDropped) {
    // Before the run nothing was sent: a verdict for beat 3 changes nothing.
    FishStrip::audioCallBack(5, 3, 1, 0, 0, 0);
    world.frames(2);
    EXPECT_EQ(strip->rightBeatNum, 0);
    EXPECT_TRUE(strip->rightBeats().empty());
    // A verdict sent twice for one beat counts once.
    run([](int) { return true; });
    FishStrip::audioCallBack(5, 1, 1, 0, 0, 0);
    world.frames(2);
    EXPECT_EQ(strip->rightBeatNum, kChords);
}

TEST_F(FishStripRun, AMissingScorePlaysThePackagedOne) {
    strip->SetData(::testing::TempDir() + "/no_such_score.qvt", "");
    world.frames(1);
    EXPECT_TRUE(strip->loaded()) << "the packaged score stands in";
    run([](int) { return true; });
    EXPECT_EQ(report.calls, 1) << "and its run ends as any other";
}

TEST_F(FishStripRun, NodesThatLeaveTheViewWaitInTheStripsOwnPools) {
    Node* holder = strip->node().find("Pools");
    ASSERT_NE(holder, nullptr);
    CursorFishObjectPool* beats = holder->get<CursorFishObjectPool>();
    ASSERT_NE(beats, nullptr);
    EXPECT_EQ(beats->waiting(), 0u);
    strip->ScrollViewController({1, 0});
    const std::size_t waiting = beats->waiting();
    EXPECT_GT(waiting, 0u) << "the beats that left the view wait, hidden";
    // A second strip (a lesson's demo beside a practice) restarts with pools of its own.
    CourseFishGameLayer* other = CourseFishGameLayer::Create();
    ASSERT_NE(other, nullptr);
    other->node().setActive(true);
    world.frames(1);
    other->SetData(kScore, "");
    world.frames(1);
    EXPECT_EQ(beats->waiting(), waiting);
    EXPECT_EQ(CursorFishObjectPool::Instance(), other->node().find("Pools")->get<CursorFishObjectPool>())
        << "the static names the pool made last";
    strip->ScrollViewController({0, 0});
    EXPECT_LT(beats->waiting(), waiting) << "coming back takes the waiting ones out first";
}

/// The demo strip on the sample, standing at its start.
struct FishDemoStrip : ::testing::Test {
    testing::LayerWorld<testing::Layer::Notation> world;
    CourseFishDemoGameLayer* demo = nullptr;

    void SetUp() override {
        demo = CourseFishDemoGameLayer::Create();
        ASSERT_NE(demo, nullptr);
        demo->node().setActive(true);
        world.frames(1);
        demo->SetData(kScore, "");
        world.frames(1);
    }
    void TearDown() override {
        QVTParse::qvt_free();
        ObjectPool::getInstance().clear();
    }
};

TEST_F(FishDemoStrip, AScrollEventReplayedAfterASeekShowsTheMoveThatIsDue) {
    ZIR::BITEvent scroll;
    scroll.type = ZIR::BITEventType_Scroll;
    scroll.absoluteTime = 5000;
    scroll.obj = ZIR::BITEvent_Scroll{{}, {{1000, 0.1f, 0}, {1000, 0.2f, 0}, {1000, 0.3f, 0}}};
    const auto shown = [&] { return demo->displacement / demo->totalWidth(); };
    struct Case {
        int at;
        float progress;
    };
    for (const Case& c : {Case{7000, 0.2f}, Case{5999, 0}, Case{9000, 0.3f}}) {
        demo->Move(scroll, c.at, false);
        EXPECT_NEAR(shown(), c.progress, 1e-4) << "at " << c.at;
    }
    // Played at 7500 the timed list takes the second move on the next frame and the third at 8000.
    demo->Move(scroll, 7500, true);
    world.frames(1);
    EXPECT_NEAR(shown(), 0.2f, 1e-4);
    world.seconds(0.6f);
    EXPECT_NEAR(shown(), 0.3f, 1e-4);
}

TEST_F(FishDemoStrip, ItsPlayButtonPausesARunAndAScrollViewMovesItWhileItStands) {
    demo->ScrollViewController({0.5f, 0});
    EXPECT_NEAR(demo->displacement, 0.5f * demo->totalWidth(), 1e-3);
    EXPECT_GT(demo->collisionIndex, 0) << "the cursor's beat follows the strip";
    demo->ScrollViewController({0, 0});
    EXPECT_EQ(demo->collisionIndex, 0);

    demo->onPlayClick();
    ASSERT_TRUE(demo->countingIn());
    demo->onPlayClick();
    EXPECT_FALSE(demo->countingIn()) << "a press while it counts in stops it rather than counting in again";
    world.seconds(4);
    EXPECT_FALSE(demo->GetRunStatus());

    demo->onPlayClick();
    world.seconds(3.2f);
    ASSERT_TRUE(demo->GetRunStatus()) << "three, two, one, and the fish swims";
    const float at = demo->displacement;
    // A second press while it runs pauses it where it is; it does not count down again.
    demo->onPlayClick();
    world.seconds(4);
    EXPECT_FALSE(demo->GetRunStatus());
    EXPECT_NEAR(demo->displacement, at, demo->totalWidth() * 0.02f);
}

/// The sample's last three bars again and again: a score far longer than the screen.
std::string longScore(int repeats) {
    std::ifstream in(kScore);
    std::stringstream text;
    text << in.rdbuf();
    const std::string xml = text.str();
    const std::size_t from = xml.find("<measure number=\"2\">");
    const std::size_t to = xml.find("</part>");
    std::string bars = xml.substr(from, to - from);
    // The closing bar line belongs to the very end only.
    const std::size_t close = bars.find("<barline");
    if (close != std::string::npos) bars.erase(close, bars.find("</barline>", close) + 10 - close);
    std::string out = xml.substr(0, from);
    for (int i = 0; i < repeats; ++i) out += bars;
    out += xml.substr(to);
    const std::string path = ::testing::TempDir() + "/long_fish.qvt";
    std::ofstream(path) << out;
    return path;
}

TEST_F(FishStripRun, OnlyTheBeatsInViewHaveNodes) {
    strip->SetData(longScore(20), "");
    world.frames(1);
    strip->Play();
    std::size_t most = 0;
    for (int frame = 0; frame < 60 * 40 && report.calls == 0; ++frame) {
        world.frames(1);
        most = std::max(most, strip->nodesInView());
    }
    const TrackRender& t = *strip->track();
    const std::size_t all = static_cast<std::size_t>(t.beatRenderLength + t.measureRenderLength +
                                                     t.chordRenderLength + t.lyricsRenderLength);
    EXPECT_GT(most, 0u);
    EXPECT_LT(most, all) << "a screen's width of the strip, not the whole score";
}

TEST_F(FishStripRun, ARestartLeavesNoNodesBehind) {
    const auto nodes = [&] {
        std::size_t n = 0;
        strip->node().visit([&](const Node&) {
            ++n;
            return true;
        });
        return n;
    };
    // Scrolled through, the chord diagrams and their marks wait in the pools; a restart builds them anew.
    strip->ScrollViewController({1, 0});
    strip->ScrollViewController({0, 0});
    strip->Restart();
    world.frames(2);
    const std::size_t first = nodes();
    for (int i = 0; i < 3; ++i) {
        strip->ScrollViewController({1, 0});
        strip->ScrollViewController({0, 0});
        strip->Restart();
        world.frames(2);
    }
    EXPECT_EQ(nodes(), first);
}

} // namespace
} // namespace pellomar
