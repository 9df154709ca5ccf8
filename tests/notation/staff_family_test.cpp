/*
 * Builds render data by hand and checks how notation is laid out from it. The first tests call
 * free rule functions, which turn beats into flags, dynamics, arcs and heights without any node.
 * The others share a fixture with a scene, a sprite set and object pools: a node gets its inputs
 * as fields, an init call gives it a pooled object, and draw calls add children to that object.
 * The tests then read back the children's count, order, names, sprites and positions. Fields have
 * to be set before init, and init has to run again after the render data changes.
 */
#include "core/nodes/game_object_panel_extend.h"
#include "core/nodes/object_pool.h"
#include "notation/glyphs/mn_sprite_set.h"
#include "notation/glyphs/music_notation_config.h"
#include "notation/multitrack/jd_beat_node.h"
#include "notation/nodes/mn_beat_node.h"
#include "notation/nodes/mn_measure_node.h"
#include "notation/nodes/mn_span_nodes.h"
#include "notation/rules/notation_rules.h"
#include "platform/register_types.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/render/texture.h"
#include "platform/script/type.h"
#include "platform/ui/rect_transform.h"
#include "support/layer_world.h"
#include "support/test_world.h"
#include "ui/effects/skew_image.h"
#include "ui/register_types.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pellomar {
namespace {

using G = GameObjectPanelExtend;
namespace rules = notationrules;

// Makes a beat that is index-th in both the track and its measure, with one note per position. No
// positions make a rest: isEmpty is 1, the note arrays are empty and the position limits keep
// their defaults. Beats stand 40 apart, so index 2 is at x 80. A direction of 1 is a stem up, -1 a
// stem down.
BeatRender beat(int index, int duration, std::vector<int> positions, int direction = 1) {
    BeatRender b;
    b.beatRenderIndex = b.beatInMeasureIndex = index;
    b.duration = duration;
    b.direction = static_cast<int8_t>(direction);
    std::vector<NoteRender> notes;
    for (int p : positions) {
        NoteRender n;
        n.positionIndex = static_cast<int8_t>(p);
        notes.push_back(n);
    }
    b.isEmpty = positions.empty() ? 1 : 0;
    b.length = static_cast<int>(notes.size());
    // Both arrays start with the same notes; tests that alter a note afterwards do so through
    // noteRenderLinearArr.
    b.noteRenderArr = Array<NoteRender>(notes);
    b.noteRenderLinearArr = Array<NoteRender>(notes);
    // On an empty vector max_element and min_element return end(), which must not be dereferenced,
    // so rests skip this block.
    if (!positions.empty()) {
        b.maxPositionIndex = static_cast<int8_t>(*std::max_element(positions.begin(), positions.end()));
        b.minPositionIndex = static_cast<int8_t>(*std::min_element(positions.begin(), positions.end()));
    }
    b.beatWidth = 40;
    b.beatOffsetWidth = 40.f * static_cast<float>(index);
    return b;
}

// ---- Rules shared by both families ----

TEST(NotationRules, FlagsGoToBeatsThatNoBeamJoins) {
    // groups holds the number of beats in each beam group, and empty has one entry per beat, 1 for
    // a rest. The group sizes have to add up to at least the number of beats, or the loop below
    // reads past the last group.
    struct Case {
        const char* name;
        std::vector<int> groups, empty;
        int beatIndex;
        bool flag;
    };
    const Case cases[] = {
        {"alone in its group", {1, 1}, {0, 0}, 0, true},
        {"beamed with its neighbour", {2}, {0, 0}, 0, false},
        {"its only neighbour is a rest ending the group", {2}, {0, 1}, 0, true},
        {"the one sounding beat of a group of three", {3}, {1, 0, 1}, 1, true},
    };
    for (const Case& c : cases) {
        std::vector<BeatRender> beats;
        // left counts the beats still to be placed in the current group. With groups {1, 1}, beat
        // 0 gets group 0 and brings left to 0, so beat 1 first moves on to group 1.
        int g = 0, left = c.groups[0], gi = 0;
        for (size_t i = 0; i < c.empty.size(); ++i) {
            // The comma joins both updates into the one statement under the if, so the group
            // number and the size index advance together.
            if (left == 0) left = c.groups[static_cast<size_t>(++gi)], ++g;
            BeatRender b = beat(static_cast<int>(i), 8, c.empty[i] ? std::vector<int>{} : std::vector<int>{4});
            b.groupNum = g;
            --left;
            beats.push_back(b);
        }
        MeasureRender m;
        m.lineGroupArr = Array<int>(c.groups);
        m.lineGroupLength = static_cast<int>(c.groups.size());
        // The context takes the addresses of the beats and the measure, so both are named locals
        // that outlive the call.
        const Array<BeatRender> arr(beats);
        const rules::BeamContext ctx{&arr, arr.count(), &m, false};
        EXPECT_EQ(rules::drawsFlag(ctx, c.beatIndex), c.flag) << c.name;
    }
}

TEST(NotationRules, ADynamicShowsWhereItChanges) {
    // A sounding beat with a single note that carries dynamic d; the note has to exist before its
    // dynamic can be written.
    auto dyn = [](int d) {
        BeatRender b = beat(0, 4, {4});
        b.noteRenderLinearArr[0].dynamic = static_cast<uint8_t>(d);
        return b;
    };
    BeatRender rest = beat(0, 4, {});
    const Array<BeatRender> beats(std::vector<BeatRender>{dyn(5), dyn(6), rest, dyn(6), dyn(3)});
    EXPECT_EQ(rules::dynamicToShow(beats, 0), 0); // a first mf is what an unmarked score means
    EXPECT_EQ(rules::dynamicToShow(beats, 1), 6);
    EXPECT_EQ(rules::dynamicToShow(beats, 2), 0);     // rests carry none
    EXPECT_EQ(rules::dynamicToShow(beats, 3), 6 * 0); // the same as the last sounding beat, over the rest
    EXPECT_EQ(rules::dynamicToShow(beats, 4), 3);
    // The first beat is measured against mf, which is 5 here: the 5 above shows nothing, while
    // this 7 is shown.
    const Array<BeatRender> loudStart(std::vector<BeatRender>{dyn(7)});
    EXPECT_EQ(rules::dynamicToShow(loudStart, 0), 7);
}

TEST(NotationRules, SlursPickTheirArcByWhatLiesBetweenTheEnds) {
    // The higher the inner stems reach, the higher the arc number: 30 gives 1, 60 gives 2 and 120
    // gives 3. With nothing between the ends the arc is 0.
    struct Case {
        float inner; // height of the inner beats' stem ends, NaN for none
        int arc;
    };
    const float sp = 16;
    for (auto [inner, arc] : {Case{std::nanf(""), 0}, Case{60, 2}, Case{120, 3}, Case{30, 1}}) {
        std::vector<BeatRender> beats;
        for (int i = 0; i < 3; ++i) {
            // Stems point down in all four cases, which is why the slur is expected above the
            // notes each time.
            BeatRender b = beat(i, 4, {4}, -1);
            b.startY = b.endY = 0;
            beats.push_back(b);
        }
        // The height is turned back into the stem value that yields it: 60 - 8 + 12 = 64 for a
        // space of 16. NaN compares unequal even to itself, so isnan has to tell the case without
        // an inner beat.
        if (!std::isnan(inner)) beats[1].startY = beats[1].endY = inner - sp / 2 + 0.75f * sp;
        else beats.erase(beats.begin() + 1);
        SpanRender span;
        span.value = 1;
        span.beatRenderStartIndex = 0;
        // The clamp gives index 2 with three beats, and index 1 once the inner beat has been
        // erased.
        span.beatRenderEndIndex = 5; // past the track: clamped to its last beat
        span.width = 80;
        const auto shape = rules::slurShape(Array<BeatRender>(beats), span, sp, 20);
        EXPECT_TRUE(shape.above);
        EXPECT_EQ(shape.arc, arc) << inner;
    }
}

// The second argument is the side: 1 looks for the highest stem end in the range, -1 for the
// lowest, and 0 gives a plain 0. Above, the highest of 10, 90, -30 and 20 is 90, and a gap of 5
// makes 95. Below, the lowest is -30, and the same gap makes -35.
TEST(NotationRules, SpanMarksClearTheStaffAndTheStems) {
    BeatRender a = beat(0, 4, {4}), b = beat(1, 4, {4});
    a.startY = 10, a.endY = 90;
    b.startY = -30, b.endY = 20;
    const Array<BeatRender> beats(std::vector<BeatRender>{a, b});
    EXPECT_FLOAT_EQ(rules::spanHeight(beats, 1, 0, 1, 16, 10), 95);
    // Beat 1 alone reaches only 20, so the top line at 4 * 16 = 64 takes over.
    EXPECT_FLOAT_EQ(rules::spanHeight(beats, 1, 1, 1, 16, 10), 64 + 5); // at least the top line
    EXPECT_FLOAT_EQ(rules::spanHeight(beats, -1, 0, 1, 16, 10), -35);
    EXPECT_FLOAT_EQ(rules::spanHeight(beats, 0, 0, 1, 16, 10), 0);
    EXPECT_FLOAT_EQ(rules::spanHeight(beats, 1, -4, 9, 16, 10), 95); // indexes outside the track are left out
}

// ---- The staff node family ----

struct StaffFamily : ::testing::Test {
    testing::TestWorld world;
    MNSpriteSet& set = MNSpriteSet::Instance();
    Node* holder = nullptr;

    StaffFamily() {
        pellomar::testing::registerLayers<pellomar::testing::Layer::Notation>();
        Node& root = world.scene().addRoot("staff");
        root.add<RectTransform>();
        holder = &root;
        // Each template carries the components that its drawn nodes are later asked for, such as
        // the Text that the lyric test reads. A pool's name also becomes the start of its nodes'
        // names, which the tests search by.
        Node& templates = root.addChild("templates");
        Node& cc = templates.addChild("ccNode");
        cc.add<RectTransform>();
        Node& image = templates.addChild("skimageNode");
        image.add<RectTransform>();
        image.add<UISkewImage>();
        Node& text = templates.addChild("lyricsNode");
        text.add<RectTransform>();
        text.add<Text>();
        ObjectPool& pools = ObjectPool::getInstance();
        pools.createPool("ccNode", 8, cc);
        pools.createPool("skimageNode", 64, image);
        pools.createPool("lyricsNode", 4, text);
        // The scale is static and outlives a test, so it is set anew for each one instead of
        // depending on which test ran before.
        MusicNotationConfig::globalScale = 0.53f;
    }
    ~StaffFamily() override { ObjectPool::getInstance().clear(); }

    template <class N>
    void fill(N& n) {
        n.spriteSet = &set;
        n.spaceHeight = 16;
    }
    // Looks at direct children only and keeps their order. The match is exact, so asking for
    // "skimageNode" leaves out "skimageNode-doColor".
    static std::vector<Node*> named(Node& n, const std::string& name) {
        std::vector<Node*> out;
        for (size_t i = 0; i < n.childCount(); ++i)
            if (n.child(i).name() == name) out.push_back(&n.child(i));
        return out;
    }
    static glm::vec2 at(Node& n) { return G::getPosition(n); }
    /// The node set to draw measure `index` of these measures.
    void ready(MNMeasureNode& node, const Array<MeasureRender>& measures, int index) {
        fill(node);
        // The node keeps a pointer to the whole array but takes the measure itself by assignment.
        // The array therefore has to outlive the drawing, and index has to lie below its count.
        node.measureRenderArr = &measures;
        node.measureCount = measures.count();
        node.measureRender = measures[static_cast<size_t>(index)];
        node.initMeasureNode(-1);
    }
};

TEST_F(StaffFamily, DynamicsAreWrittenWithAllTheirLetters) {
    ASSERT_TRUE(set.dynamic_f && set.dynamic_ff && set.dynamic_fff && set.dynamic_mp);
    // The longer marks are measured against a single f: two letters should be about twice as wide
    // and three letters three times, give or take 1 for rounding.
    const float f = StaffNode::w(set.dynamic_f);
    EXPECT_NEAR(StaffNode::w(set.dynamic_fff), 3 * f, 1);
    EXPECT_NEAR(StaffNode::w(set.dynamic_ff), 2 * f, 1);
    EXPECT_GT(StaffNode::w(set.dynamic_mp), StaffNode::w(set.dynamic_p));
    // The letters are inked, not blank.
    const Texture& t = set.dynamic_ff->texture();
    // Alpha runs from 0 to 1, so the sum counts fully inked pixels; a blank image of the right
    // width would pass the width checks but fail here.
    float ink = 0;
    for (int y = 0; y < static_cast<int>(set.dynamic_ff->rect().height); ++y)
        for (int x = 0; x < static_cast<int>(set.dynamic_ff->rect().width); ++x) ink += t.pixel(x, y).a;
    EXPECT_GT(ink, 10);
}

TEST_F(StaffFamily, BeatsDrawHeadsLedgerLinesAndRests) {
    MNBeatNode node;
    fill(node);
    // An array without beats still gives the node a valid address to hold, and it has to live as
    // long as the node draws.
    const Array<BeatRender> none(std::vector<BeatRender>{});
    node.beatRenderArr = &none;

    node.beatRender = beat(0, 4, {});
    node.beatRender.noteRenderLinearArr = Array<NoteRender>(); // absent: not even a rest
    node.initBeatNode(-1);
    node.drawBeatNoteGroup();
    EXPECT_EQ(node.getGameObject()->childCount(), 0u);
    EXPECT_EQ(node.getGameObject()->name(), "ccNode-0");

    // An array built from an empty vector means a rest, unlike the default-constructed one above,
    // which draws nothing. The rest lands at two spaces, 2 * 16 = 32.
    node.beatRender = beat(0, 2, {}); // a half rest sits on the middle line
    node.initBeatNode(-1);
    node.drawBeatNoteGroup();
    ASSERT_EQ(node.getGameObject()->childCount(), 1u);
    EXPECT_FLOAT_EQ(at(node.getGameObject()->child(0)).y, 32);

    // Ledger lines: none for the top line, one at 5 sp for p 10, one at -sp for p -3.
    for (auto [p, lines, y] : std::vector<std::tuple<int, int, float>>{{8, 0, 0}, {10, 1, 80}, {-3, 1, -16}}) {
        // A new beat needs a new init, which hands the node an object without the children of the
        // previous round; otherwise the counts would add up over the loop.
        node.beatRender = beat(0, 4, {p});
        node.initBeatNode(-1);
        node.drawBeatNoteGroup();
        std::vector<float> ys;
        // Ledger lines share their pool name with other glyphs, so they are told apart by their
        // height of 1. Position 10 lies on its line at 10 * 8 = 80. Position -3 hangs below the
        // line of position -2, which is at -16.
        for (Node* c : named(*node.getGameObject(), "skimageNode"))
            if (G::getContentSize(*c).y == 1) ys.push_back(at(*c).y);
        ASSERT_EQ(static_cast<int>(ys.size()), lines) << p;
        if (lines) EXPECT_FLOAT_EQ(ys[0], y) << p;
        // The note head is the one child with the colour suffix, which keeps it out of the list
        // above.
        EXPECT_EQ(named(*node.getGameObject(), "skimageNode-doColor").size(), 1u);
    }
}

TEST_F(StaffFamily, DotsMoveOffLinesAndAccidentalsStandSideBySide) {
    MNBeatNode node;
    fill(node);
    const Array<BeatRender> none(std::vector<BeatRender>{});
    node.beatRenderArr = &none;
    // Two notes on the same position are the tightest case: each still gets its own dot, and their
    // accidentals would cover each other if they were not set apart.
    node.beatRender = beat(0, 1, {4, 4});
    node.beatRender.isDotted = 1;
    node.beatRender.noteRenderLinearArr[0].isAsc1 = 1;
    node.beatRender.noteRenderLinearArr[1].isAsc1 = 1;
    node.initBeatNode(-1);
    node.drawBeatNoteGroup();
    std::vector<Node*> glyphs = named(*node.getGameObject(), "skimageNode");
    std::vector<float> dotYs, accidentalXs;
    for (Node* g : glyphs) {
        // Dots and accidentals have the same node name, so the sprite's address is what identifies
        // them.
        const Sprite* s = G::getSprite(*g);
        if (s == set.dotted.get()) dotYs.push_back(at(*g).y);
        if (s == set.inflexionAsc.get()) accidentalXs.push_back(at(*g).x);
    }
    ASSERT_EQ(dotYs.size(), 2u);
    EXPECT_FLOAT_EQ(dotYs[0], 5 * 16 / 2.f); // a head on a line: its dot in the space above
    ASSERT_EQ(accidentalXs.size(), 2u);
    // Only the width matters here, so the height stays 0. It is scaled the way drawn glyphs are,
    // and the second sharp has to stand exactly that far to the left of the first.
    QVTSize sharp{StaffNode::w(set.inflexionAsc), 0};
    MusicNotationConfig::reScaleRectSize(sharp);
    EXPECT_FLOAT_EQ(accidentalXs[0] - accidentalXs[1], sharp.width);
}

TEST_F(StaffFamily, ASlideToTheBottomLineIsDrawn) {
    // The target is position 0, a valid place on the staff that must not be mistaken for a missing
    // one.
    BeatRender from = beat(0, 4, {4}), to = beat(1, 4, {0});
    to.beatOffsetWidth = 120;
    // The slide is marked before the beats are copied into the array, so the array and beatRender
    // describe the same beat.
    from.noteRenderLinearArr[0].slide = 1;
    const Array<BeatRender> beats(std::vector<BeatRender>{from, to});
    MNBeatNode node;
    fill(node);
    node.beatRenderArr = &beats;
    node.beatCount = 2;
    node.beatRender = from;
    node.initBeatNode(-1);
    node.drawSlide();
    ASSERT_EQ(node.getGameObject()->childCount(), 1u);
    // Angles read back from 0 to 360, so a fall shows as a large angle. Dropping from 32 to 0 over
    // a distance of 120 is about -15 degrees, read as about 345.
    EXPECT_GT(G::getRotation(node.getGameObject()->child(0)), 180); // turned downwards, to position 0
}

TEST_F(StaffFamily, FingersShowOneMoreThanStoredAndNoneIsSkipped) {
    BeatRender b = beat(0, 4, {2, 6});
    // Of the four stored entries only the 0 names a finger, since -1 stands for none. One child is
    // therefore expected, and it shows the glyph "1".
    b.noteRenderLinearArr[0].fingerArr = Array<int8_t>(std::vector<int8_t>{0, -1});
    b.noteRenderLinearArr[1].fingerArr = Array<int8_t>(std::vector<int8_t>{-1, -1});
    const Array<BeatRender> beats(std::vector<BeatRender>{b});
    MNBeatNode node;
    fill(node);
    node.beatRenderArr = &beats;
    node.beatRender = b;
    node.initBeatNode(-1);
    node.drawHandFlag();
    ASSERT_EQ(node.getGameObject()->childCount(), 1u);
    EXPECT_EQ(G::getSprite(node.getGameObject()->child(0)), set.indexSpriteMap.at("1").get());
}

TEST_F(StaffFamily, MeasuresNumberFromOneAndCloseTheLastOnly) {
    std::vector<MeasureRender> ms(2);
    for (int i = 0; i < 2; ++i) {
        ms[static_cast<size_t>(i)].measureRenderIndex = ms[static_cast<size_t>(i)].measureInforIndex = i;
        ms[static_cast<size_t>(i)].numerator = ms[static_cast<size_t>(i)].denominator = 4;
        ms[static_cast<size_t>(i)].clef = 1;
        ms[static_cast<size_t>(i)].measureWidth = 200;
    }
    const Array<MeasureRender> arr(ms);
    MNMeasureNode node;
    fill(node);
    node.measureRenderArr = &arr;
    node.measureCount = 2;
    for (int i = 0; i < 2; ++i) {
        node.measureRender = ms[static_cast<size_t>(i)];
        node.initMeasureNode(-1);
        node.drawSplit(0, false);
        const auto lines = named(*node.getGameObject(), "skimageNode");
        // The last measure closes the score with a thin and a thick line.
        ASSERT_EQ(lines.size(), i == 0 ? 1u : 3u) << i;
        // Both measures have this first line, but it is transparent inside the score and opaque at
        // its end. The two lines after it exist for the last measure only, the thick one more than
        // four times as wide as the thin one.
        EXPECT_FLOAT_EQ(G::getColor(*lines[0]).a, i == 0 ? 0.f : 1.f) << i;
        if (i == 1) EXPECT_GT(G::getContentSize(*lines[2]).x, 4 * G::getContentSize(*lines[1]).x);
    }
    // Going back to the first measure shows the offset in numbering: stored index 0 is drawn as
    // the glyph "1".
    node.measureRender = ms[0];
    node.initMeasureNode(-1);
    node.drawMeasureRenderIndex(0);
    ASSERT_EQ(node.getGameObject()->childCount(), 1u);
    EXPECT_EQ(G::getSprite(node.getGameObject()->child(0)), set.indexSpriteMap.at("1").get());
}

// An end repeat that ends the score closes the staff as the final bar does: its dots, thin and thick lines all stand
// within the measure, none past the end of the staff's lines.
TEST_F(StaffFamily, AnEndRepeatAtTheEndStandsWithinTheStaff) {
    std::vector<MeasureRender> ms(1);
    ms[0].measureWidth = 200;
    ms[0].endRepeatNum = 2;
    ms[0].numerator = ms[0].denominator = 4;
    const Array<MeasureRender> arr(ms);
    MNMeasureNode node;
    ready(node, arr, 0);
    // Both calls add to the same object, so the loop below sees the bar lines and the repeat marks
    // together.
    node.drawSplit(0, false);
    node.drawRepeat(0);
    Node& o = *node.getGameObject();
    int drawn = 0;
    for (size_t i = 0; i < o.childCount(); ++i) {
        Node& n = o.child(i);
        const auto* rt = RectTransform::of(n);
        // Nodes without a rectangle have no edge to measure, and the text is not part of the bar,
        // so neither is counted.
        if (!rt || n.get<Text>()) continue;
        ++drawn;
        // The right edge is the position plus the part of the width that lies right of the pivot:
        // at x 198, a centred node 4 wide ends at 200. The extra 0.01 allows for float rounding.
        EXPECT_LE(at(n).x + (1 - rt->pivot().x) * G::getContentSize(n).x, 200.01f) << n.name() << " " << i;
    }
    // Without this count the test would pass when nothing is drawn, as the loop would have no edge
    // to check.
    EXPECT_GE(drawn, 4) << "two lines and two dots";
}

// On a small staff a volta bracket stands over the chord names' row (5 spaces up, 60 to 100 higher): its hook hangs
// from its line and its number stands under the line, both clear of that row.
TEST_F(StaffFamily, AVoltaBracketStandsOverTheChordNames) {
    std::vector<MeasureRender> ms(1);
    ms[0].measureWidth = 200;
    ms[0].alternateNumArr = Array<uint8_t>(std::vector<uint8_t>{1});
    ms[0].alternateNumLength = 1;
    const Array<MeasureRender> arr(ms);
    MNMeasureNode node;
    ready(node, arr, 0);
    node.drawAlternate(0);
    Node& o = *node.getGameObject();
    // The order of the children is fixed: the number comes first, then the line and its hook.
    ASSERT_EQ(o.childCount(), 3u);
    const float chordTop = 5 * 16 + 100;
    EXPECT_EQ(o.child(0).get<Text>()->text(), "1. ");
    EXPECT_GE(at(o.child(0)).y + 17, chordTop) << "the number's letters over the chord names";
    for (size_t i = 1; i < 3; ++i) EXPECT_GT(at(o.child(i)).y, chordTop) << i;
    EXPECT_FLOAT_EQ(at(o.child(1)).y, at(o.child(2)).y) << "the hook hangs from the line";
}

TEST_F(StaffFamily, AKeyChangeCancelsWhatTheNewKeyDoesNotAlter) {
    struct Case {
        // The sign of a key tells the kind of accidental and its size how many there are. From 2
        // to -1 the kind changes, so both old ones are cancelled and one new one is drawn. From 2
        // to 3 the old ones stay valid, so no naturals appear.
        int from, to, naturals, accidentals;
    };
    for (auto [from, to, naturals, accidentals] : {Case{2, -1, 2, 1}, Case{2, 3, 0, 3}, Case{0, 2, 0, 2}}) {
        std::vector<MeasureRender> ms(2);
        ms[0].key = static_cast<int8_t>(from), ms[1].key = static_cast<int8_t>(to);
        // The index tells the node that it is the second measure. The old key stands only in the
        // first one, which the node reaches through the array.
        ms[1].measureRenderIndex = 1;
        ms[0].clef = ms[1].clef = 1;
        const Array<MeasureRender> arr(ms);
        MNMeasureNode node;
        ready(node, arr, 1);
        node.drawKeySignature();
        ASSERT_EQ(node.getGameObject()->childCount(), 1u);
        // The whole signature hangs under one box, so the glyphs are counted there. Whatever is
        // not a natural counts as an accidental.
        Node& box = node.getGameObject()->child(0);
        int n = 0, a = 0;
        for (size_t i = 0; i < box.childCount(); ++i) {
            const Sprite* s = G::getSprite(box.child(i));
            if (s == set.inflexionReset.get()) ++n;
            else ++a;
        }
        EXPECT_EQ(n, naturals) << from << " to " << to;
        EXPECT_EQ(a, accidentals) << from << " to " << to;
    }
}

TEST_F(StaffFamily, SpanMarksAreNamedByKindAndEmptyWhenUnmarked) {
    const Array<BeatRender> beats(std::vector<BeatRender>{beat(0, 4, {4}), beat(1, 4, {6})});
    MNEffectNode node;
    fill(node);
    node.beatRenderArr = &beats;
    // The node's x is the cursor offset plus the mark's own offset: 10 + 30 = 40.
    node.cursorOffsetWidth = 10;
    OctaveABRender octave;
    octave.offsetWidth = 30;
    node.effectRender = octave; // value 0: no mark
    node.effectIndex = 2;
    node.initEffectNode(-1);
    EXPECT_EQ(node.getGameObject()->name(), "ccNode-OctaveABRender2");
    EXPECT_EQ(node.getGameObject()->childCount(), 0u);
    EXPECT_FLOAT_EQ(at(*node.getGameObject()).x, 40);

    octave.value = 2; // width 0: the sign alone
    // The node holds its own copy of the mark, so a change to octave reaches it only through a new
    // assignment, followed by a new init. For span marks init also does the drawing.
    node.effectRender = octave;
    node.initEffectNode(-1);
    ASSERT_EQ(node.getGameObject()->childCount(), 1u);
    EXPECT_EQ(G::getSprite(node.getGameObject()->child(0)), set.octave8vb.get());
    octave.width = 120; // with a width: the line and its end hook
    node.effectRender = octave;
    // The lead pulls the end hook back from the span's end: 120 - 20 - 8 = 92.
    node.beatLead = 20;
    node.initEffectNode(-1);
    ASSERT_EQ(node.getGameObject()->childCount(), 3u);
    // The end hook stands before the span's end (the next beat's x), clear of the lead before the next head.
    EXPECT_FLOAT_EQ(at(node.getGameObject()->child(2)).x, 120 - 20 - node.spaceHeight / 2);
    node.beatLead = 0;

    // With no mark held, the name has only the index, and x stays 0 although the cursor offset is
    // still 10.
    node.effectRender = std::monostate{};
    node.effectIndex = 4;
    node.initEffectNode(-1);
    EXPECT_EQ(node.getGameObject()->name(), "ccNode-4");
    EXPECT_FLOAT_EQ(at(*node.getGameObject()).x, 0);
}

TEST_F(StaffFamily, LyricsAreTrimmedAndChordNamesStandAboveTheStaff) {
    MNLyricsNode lyric;
    fill(lyric);
    // Blanks go from both ends, but the comma belongs to the word and stays.
    lyric.lyricsRender.data = "  row, ";
    lyric.lyricsRender.lyricsOffsetWidth = 50;
    lyric.initLyricsNode();
    lyric.drawLyricsNode(true, false); // clear mode without results: transparent
    ASSERT_EQ(lyric.getGameObject()->childCount(), 1u);
    Node& t = lyric.getGameObject()->child(0);
    EXPECT_EQ(t.get<Text>()->text(), "row,");
    EXPECT_FLOAT_EQ(at(t).y, -100);
    EXPECT_FLOAT_EQ(t.get<Text>()->color().a, 0);

    // The fixture has no pool for chord names, so this test makes its own, and does so before the
    // first name is drawn.
    Node& chordText = holder->addChild("mnChordNameNode");
    chordText.add<RectTransform>();
    chordText.add<Text>();
    ObjectPool::getInstance().createPool("mnChordNameNode", 2, chordText);
    MNChordNode chord;
    fill(chord);
    chord.chordRender.chordOffsetWidth = 20;
    chord.initChordNode();
    chord.drawChordNode(false); // no name: the node alone
    EXPECT_EQ(chord.getGameObject()->childCount(), 0u);
    EXPECT_FLOAT_EQ(at(*chord.getGameObject()).y, 5 * 16);
    // The name comes from the argument, as chordRender still has none. Its 60 is relative to the
    // node, which itself stands at 80, so the text is 140 above the bottom line.
    chord.drawChordName("G7");
    ASSERT_EQ(chord.getGameObject()->childCount(), 1u);
    EXPECT_FLOAT_EQ(at(chord.getGameObject()->child(0)).y, 60);
}

TEST_F(StaffFamily, AGraceNoteIsSlurredToItsBeatOnItsOwnSide) {
    // A grace note standing before its beat (no transition) is slurred on its own stem's side: over the notes for a
    // stem up, under them (the arc turned over) for a stem down.
    struct Case {
        int graceDirection;
        bool turned;
    } cases[] = {{1, false}, {-1, true}};
    for (const Case& c : cases) {
        JDBeatNode node;
        fill(node);
        const Array<BeatRender> none(std::vector<BeatRender>{});
        node.beatRenderArr = &none;
        node.beatRender = beat(0, 4, {4});
        // The main beat keeps its stem up in both cases, so a turned arc can only come from the
        // grace note's direction.
        BeatRender1 grace = beat(0, 8, {6}, c.graceDirection);
        node.beatRender.graceRender = grace;
        node.initBeatNode(-1);
        node.drawGraceRender();
        const std::vector<Node*> slurs = named(*node.getGameObject(), "graceSlur");
        ASSERT_EQ(slurs.size(), 1u) << c.graceDirection;
        // The arc's own up points down once it is turned over.
        const glm::vec3 up = slurs[0]->transform().localRotation() * glm::vec3(0, 1, 0);
        EXPECT_EQ(up.y < 0, c.turned) << c.graceDirection;
        // It starts among the grace notes, left of the beat's own head, and reaches across to it.
        EXPECT_LT(at(*slurs[0]).x, 0) << c.graceDirection;
        // A positive x scale shows that the arc is turned over by rotation and not mirrored, so it
        // still runs from left to right.
        EXPECT_GT(slurs[0]->transform().localScale().x, 0) << c.graceDirection;
    }
    // Without a grace note there is nothing to slur.
    JDBeatNode plain;
    fill(plain);
    const Array<BeatRender> none(std::vector<BeatRender>{});
    plain.beatRenderArr = &none;
    plain.beatRender = beat(0, 4, {4});
    plain.initBeatNode(-1);
    plain.drawGraceRender();
    EXPECT_TRUE(named(*plain.getGameObject(), "graceSlur").empty());
}

} // namespace
} // namespace pellomar
