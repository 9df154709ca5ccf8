// Numbered notation: the drawers' rules, and the line on a real score (what it draws, verdicts, the end of a run).
#include "core/nodes/object_pool.h"
#include "engines/score/qvt_parse.h"
#include "lesson/model/lesson_records.h"
#include "notation/numbered/numbered_score_layer.h"
#include "notation/numbered/numbered_score_practice.h"
#include "notation/numbered/ns_nodes.h"
#include "notation/register_types.h"
#include "notation/stave/cc_stave_sprite_set.h"
#include "notation/tablature/cc_glyphs.h"
#include "platform/anim/tween.h"
#include "platform/render/sprite_renderer.h"
#include "platform/script/type.h"
#include "platform/ui/rect_transform.h"
#include "support/layer_world.h"
#include "support/test_world.h"
#include "tune_text.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

namespace pellomar {
namespace {

TEST(NumberedNodes, DashesUnderlinesAndChordOrder) {
    struct Case {
        int duration;
        bool dotted, doubleDotted;
        int dashes;
    };
    for (const Case& c : std::vector<Case>{{4, false, false, 0}, {2, false, false, 1}, {2, true, false, 2},
                                           {2, true, true, 3}, {1, false, false, 3}, {1, true, false, 5},
                                           {1, false, true, 6}})
        EXPECT_EQ(NSBeatNode::dashCount(c.duration, c.dotted, c.doubleDotted), c.dashes) << c.duration;
    EXPECT_EQ(NSMeasureNode::underlineCount(4), 0);
    EXPECT_EQ(NSMeasureNode::underlineCount(8), 1);
    EXPECT_EQ(NSMeasureNode::underlineCount(16), 2);
    EXPECT_EQ(NSMeasureNode::underlineCount(32), 3);
    EXPECT_EQ(NSMeasureNode::underlineCount(64), 4);

    // Notes arriving high to low are drawn low to high; equal keys keep their order.
    std::vector<NoteRender> notes(3);
    notes[0].octave = 1, notes[0].numbered1 = 1, notes[0].index = 0;
    notes[1].octave = 0, notes[1].numbered1 = 5, notes[1].index = 1;
    notes[2].octave = 0, notes[2].numbered1 = 5, notes[2].index = 2;
    NSBeatNode::sortNotes(notes);
    EXPECT_EQ(notes[0].index, 1);
    EXPECT_EQ(notes[1].index, 2);
    EXPECT_EQ(notes[2].index, 0);
}

TEST(NumberedRun, ARunWithNothingJudgedHasNothingToDivide) {
    GameScore none;
    const BeatCounts c = countsOf(none);
    EXPECT_EQ(c.judged, 0);
    EXPECT_EQ(c.early + c.late + c.perfect, 0);
}

const char* kTune = "title: Tigers\ntempo: 120\n| C4/4\"两\" D4/4\"只\" E4/4\"老\" C4/4\"虎\" | E4/4 F4/4 G4/2 |"
                    " G4/8 A4/8 G4/8 F4/8 E4/4 C4/4 | C4/4 G3/4 C4/2 |";

struct NumberedLine : ::testing::Test {
    testing::TestWorld world;
    NumberedScoreLayer* layer = nullptr;
    NumberedLine() {
        pellomar::testing::registerLayers<pellomar::testing::Layer::Notation>();
    }
    void TearDown() override {
        QVTParse::qvt_free();
        ObjectPool::getInstance().clear();
    }
    void load() {
        const std::string path = ::testing::TempDir() + "/numbered.qvt";
        FILE* f = std::fopen(path.c_str(), "w");
        const std::string xml = score::tuneToMusicXml(kTune);
        std::fwrite(xml.data(), 1, xml.size(), f);
        std::fclose(f);
        Node& root = world.scene().addRoot("line");
        root.add<RectTransform>().setSizeDelta({1334, 400});
        layer = &root.add<NumberedScoreLayer>();
        layer->enableMIDIPlay = false;
        world.frames(1);
        layer->initData(path, "");
        world.frames(1);
    }
    Color discColour(int beat) const {
        Node* n = layer->beatRow()->find("ccNode-" + std::to_string(beat));
        Node* disc = n ? n->find("backNode1") : nullptr;
        auto* r = disc ? disc->get<SpriteRenderer>() : nullptr;
        return r ? r->color : Color{0, 0, 0, 0};
    }
};

TEST_F(NumberedLine, UnderlinesStartUnderTheFirstDiscAndSpanTheirGroupOrHalfADisc) {
    load();
    CCStaveSpriteSet* set = CCStaveSpriteSet::Instance();
    ASSERT_TRUE(set && set->unitBarSprite && set->noteBackgroundSprite);
    const float bar = tabglyph::width(set->unitBarSprite), radius = tabglyph::width(set->noteBackgroundSprite) / 2;
    const auto beat = [](int duration, float x) {
        BeatRender b;
        b.duration = duration;
        b.beatOffsetMeasureWidth = x;
        return b;
    };
    struct Case {
        const char* what;
        std::vector<BeatRender> beats;
        std::vector<int> groups;
        std::vector<float> spans; // of the underlines drawn, in order; numWidth stands for the digit's width
    };
    NSMeasureNode drawer;
    drawer.spriteSet = set;
    drawer.measureCount = 4;
    drawer.initMeasureNode();
    const float digit = drawer.numWidth;
    const Case cases[] = {
        {"a lone eighth: half the disc", {beat(8, 0)}, {1}, {radius}},
        {"a lone sixteenth: two lines of half the disc", {beat(16, 0)}, {1}, {radius, radius}},
        {"two eighths: one line over both", {beat(8, 0), beat(8, 60)}, {2}, {60 + digit}},
        {"a group of two quarters is underlined as any group", {beat(4, 0), beat(4, 60)}, {2}, {60 + digit}},
        {"a quarter alone has none", {beat(4, 0)}, {1}, {}},
    };
    for (const Case& c : cases) {
        const Array<BeatRender> beats(c.beats);
        NSMeasureNode node;
        node.spriteSet = set;
        node.measureCount = 4;
        node.beatRenderArr = &beats;
        node.measureRender.measureRenderIndex = 1;
        node.measureRender.lineGroupArr = Array<int>(c.groups);
        node.measureRender.lineGroupLength = static_cast<int>(c.groups.size());
        node.initMeasureNode();
        ASSERT_NE(node.getGameObject(), nullptr) << c.what;
        node.drawNoteBar();
        std::vector<float> spans, starts;
        Node& drawn = *node.getGameObject();
        for (std::size_t i = 0; i < drawn.childCount(); ++i)
            // A sprite node's scale carries the factor 100 of its renderer.
            if (drawn.child(i).name() == "unitBarNode") {
                spans.push_back(drawn.child(i).transform().localScale().x / 100 * bar);
                starts.push_back(drawn.child(i).transform().localPosition().x - spans.back() / 2);
            }
        ASSERT_EQ(spans.size(), c.spans.size()) << c.what;
        for (std::size_t i = 0; i < spans.size(); ++i) {
            EXPECT_NEAR(spans[i], c.spans[i], 1e-3f) << c.what;
            // Under the first digit's disc, wherever the line's length puts its middle.
            EXPECT_NEAR(starts[i], radius, 1e-3f) << c.what;
        }
        destroyNow(drawn);
    }
}

TEST_F(NumberedLine, DrawsTheBeatsInViewAndColoursThemByVerdict) {
    load();
    ASSERT_TRUE(layer->loaded());
    ASSERT_GT(layer->beatRow()->childCount(), 2u);
    EXPECT_EQ(discColour(1), (Color{1, 1, 1, 1}));
    AudioEvent e;
    e.beatIndex = 1;
    layer->dispatchGameAudioEvent(e);
    NumberedScoreLayer::audioCallBack(5, 1, 0, 0, 0, 0);
    world.frames(1);
    EXPECT_EQ(discColour(1), palette::grass);
    // A verdict nobody asked for is dropped.
    NumberedScoreLayer::audioCallBack(0, 2, 0, 0, 0, 0);
    world.frames(1);
    EXPECT_EQ(layer->beatResult(2), -1);
    layer->Reset();
    EXPECT_EQ(discColour(1), (Color{1, 1, 1, 1}));
}

TEST_F(NumberedLine, TeacherPlayMarksEveryBeatAndTheRunEndsOnce) {
    load();
    layer->isTeacherPlayMode = true;
    int overs = 0;
    layer->onGameOverEvent.add(detached([&](const GameScore&) { ++overs; }));
    layer->Play();
    world.seconds(layer->totalTime + 1);
    EXPECT_EQ(overs, 1);
    EXPECT_EQ(layer->isRun, 0);
    EXPECT_GT(layer->getTotalScore(), 0);
}

// The practice as a lesson sees it, over a loaded line; the lesson's callbacks are counted.
struct NumberedInLesson : NumberedLine {
    NumberedScorePractice* practice = nullptr;
    int plays = 0, pauses = 0, clears = 0, overs = 0;
    std::vector<float> pausedAt;

    void SetUp() override {
        load();
        practice = &layer->node().add<NumberedScorePractice>();
        practice->numberedScoreLayer.reset(layer);
        world.frames(1);
        practice->registerPlayCallback(detached([this](ZIR::IBITResourceObject&, float, int, float, int) { ++plays; }));
        practice->registerPauseCallback(detached([this](ZIR::IBITResourceObject&, float) { ++pauses; }));
        practice->setOnClearDataEventCallback(detached([this](ZIR::IBITResourceObject&) { ++clears; }));
        practice->setOnGameOverEventCallback(detached([this](ZIR::IBITResourceObject&) { ++overs; }));
        practice->setOnPauseEventCallback(detached([this](ZIR::IBITResourceObject&, const ZIR::BITEvent& e, float x) {
            EXPECT_EQ(e.type, ZIR::BITEventType_Pause);
            pausedAt.push_back(x);
        }));
    }
    static ZIR::BITEvent scroll(std::vector<float> xs) {
        ZIR::BITEvent e;
        e.type = ZIR::BITEventType_Scroll;
        e.absoluteTime = 1000;
        ZIR::BITEvent_Scroll s;
        for (float x : xs) s.children.push_back({.time = 100, .x = x});
        e.obj = s;
        return e;
    }
};

TEST_F(NumberedInLesson, ThePlayButtonAsksTheLessonOrTheClassroom) {
    // Alone in a lesson the practice plays itself and tells the lesson.
    practice->onPlayClick();
    EXPECT_EQ(layer->isRun, 1);
    EXPECT_EQ(plays, 1);
    practice->onPlayClick();
    EXPECT_EQ(layer->isRun, 0);
    EXPECT_EQ(pauses, 1);
    // In a live lesson that listens to everyone, the classroom starts the play: the practice only asks.
    practice->setInLiveMode(2);
    practice->setRecognizeMode(1);
    practice->onPlayClick();
    EXPECT_EQ(layer->isRun, 0);
    EXPECT_EQ(plays, 2);
    EXPECT_EQ(clears, 1);
    // A student who follows another's play only reports where the line stands.
    practice->setInSyncFlag(true);
    practice->onPlayClick();
    EXPECT_EQ(pauses, 2);
    EXPECT_EQ(plays, 2);
    // Listening to oneself, the practice plays at once and clears the classroom's marks.
    practice->setInSyncFlag(false);
    practice->setRecognizeMode(2);
    practice->onPlayClick();
    EXPECT_EQ(layer->isRun, 1);
    EXPECT_EQ(plays, 2);
    EXPECT_EQ(clears, 2);
}

TEST_F(NumberedInLesson, ALiveRunEndsWithAPauseAtTheEndAndNoResult) {
    practice->setInLiveMode(2);
    practice->OnGameOverEvent(layer->gameScore());
    ASSERT_EQ(pausedAt.size(), 1u);
    EXPECT_FLOAT_EQ(pausedAt[0], 1.0f);
    EXPECT_EQ(overs, 1);
    EXPECT_TRUE(practice->gameOver());
    // Outside a live lesson the end goes to the result, not to the classroom.
    practice->setInLiveMode(0);
    practice->OnGameOverEvent(layer->gameScore());
    EXPECT_EQ(overs, 1);
}

TEST_F(NumberedInLesson, AClassroomsResultsColourTheirBeatsOnlyInALiveLesson) {
    ZIR::BITEvent e;
    e.type = ZIR::BITEventType_StaveData;
    ZIR::BITEvent_StaveData data;
    data.children.push_back({.beatIndex = 1, .status = 5});
    e.obj = data;
    practice->PlaybackData(e, 0, false);
    EXPECT_EQ(discColour(1), (Color{1, 1, 1, 1}));
    practice->setInLiveMode(2);
    practice->PlaybackData(e, 0, false);
    EXPECT_EQ(discColour(1), palette::grass);
    EXPECT_EQ(layer->beatStatusResultDict[0].at(1), 5);
    practice->clearStaveData(true);
    EXPECT_TRUE(layer->beatStatusResultDict[0].empty());
    EXPECT_EQ(discColour(1), (Color{1, 1, 1, 1}));
}

TEST_F(NumberedInLesson, ALessonsScrollMovesTheLineWhileItStands) {
    // Stopped: the position the lesson has reached at once; 1150 ms is past the first move only.
    practice->Move(scroll({0.25f, 0.5f}), 1150, false);
    EXPECT_NEAR(layer->progress(), 0.25f, 0.01f);
    // Playing: the moves come as the lesson's clock reaches them.
    practice->Move(scroll({0.25f, 0.5f}), 1000, true);
    world.seconds(0.25f);
    EXPECT_NEAR(layer->progress(), 0.5f, 0.01f);
    // In a live lesson the line glides to the last move, and a move to the end means the run is over.
    practice->setInLiveMode(1);
    practice->Move(scroll({0.1f, 0.3f}), 0, false);
    for (int i = 0; i < 30; ++i) tween::step(1.f / 60, 1.f / 60);
    EXPECT_NEAR(layer->progress(), 0.3f, 0.01f);
    EXPECT_FALSE(practice->gameOver());
    practice->Move(scroll({1.0f}), 0, false);
    EXPECT_TRUE(practice->gameOver());
}

} // namespace
} // namespace pellomar
