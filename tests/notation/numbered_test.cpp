// Numbered notation: the drawers' rules, and the line on a real score (what it draws, verdicts, the end of a run).
#include "core/nodes/object_pool.h"
#include "engines/score/qvt_parse.h"
#include "notation/numbered/numbered_score_layer.h"
#include "notation/numbered/numbered_score_practice.h"
#include "notation/numbered/ns_nodes.h"
#include "notation/register_types.h"
#include "notation/stave/cc_stave_sprite_set.h"
#include "notation/tablature/cc_glyphs.h"
#include "platform/render/sprite_renderer.h"
#include "platform/script/type.h"
#include "platform/ui/rect_transform.h"
#include "support/layer_world.h"
#include "support/test_world.h"
#include "tune_text.h"

#include <gtest/gtest.h>

#include <cstdio>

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

TEST_F(NumberedLine, UnderlinesSpanTheirGroupOrHalfANotesDisc) {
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
        std::vector<float> spans;
        Node& drawn = *node.getGameObject();
        for (std::size_t i = 0; i < drawn.childCount(); ++i)
            // A sprite node's scale carries the factor 100 of its renderer.
            if (drawn.child(i).name() == "unitBarNode")
                spans.push_back(drawn.child(i).transform().localScale().x / 100 * bar);
        ASSERT_EQ(spans.size(), c.spans.size()) << c.what;
        for (std::size_t i = 0; i < spans.size(); ++i) EXPECT_NEAR(spans[i], c.spans[i], 1e-3f) << c.what;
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
    EXPECT_EQ(discColour(1), (Color{0, 1, 0, 1}));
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

} // namespace
} // namespace pellomar
