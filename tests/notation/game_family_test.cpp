/*
 * Draws single beats and measures with the game's node classes and then inspects the resulting
 * nodes: which sprites and texts appeared, where, and at what scale. A shared fixture supplies the
 * sprite set and the named pools, and a derived one adds lists of measures and beats from which a
 * measure drawer is prepared. Drawing runs in a fixed order: data and sizes are put on the drawer,
 * it is initialised with a glyph scale, a draw method is called, and its game object is searched.
 * Expected positions are mostly computed from the staff space and the glyph sizes, so they follow
 * a changed image. The last test needs no scene and checks clef heights as plain numbers.
 */
#include "core/nodes/game_object_panel_extend.h"
#include "core/nodes/object_pool.h"
#include "notation/gamenodes/mn_beat_node.h"
#include "notation/gamenodes/mn_measure_node.h"
#include "notation/glyphs/glyph_choice.h"
#include "notation/glyphs/mn_sprite_set.h"
#include "notation/rules/measure_marks.h"
#include "notation/rules/node_looks.h"
#include "notation/rules/notation_rules.h"
#include "platform/register_types.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text.h"
#include "platform/render/texture.h"
#include "platform/script/type.h"
#include "platform/ui/rect_transform.h"
#include "support/layer_world.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace pellomar {
namespace {

using G = GameObjectPanelExtend;
using MusicalNotation::MNBeatNode;
using MusicalNotation::MNMeasureNode;
using MusicalNotation::MNNode;
namespace rules = notationrules;

// The height of one staff space for most tests here. Glyph scales are this over 30, so about
// 0.533.
constexpr float kSpace = 16;

// The game layer's drawers over pools like the layer's own.
struct GameFamily : ::testing::Test {
    // Members are built in the order they are declared, so the world stands before the sprite set
    // is asked for, and it is still there while the destructor's body clears the pools.
    testing::TestWorld world;
    MNSpriteSet& set = MNSpriteSet::Instance();

    // The layer's types are registered first, then one template per pool is built with the
    // components its copies need: a bare rect for containers, a sprite renderer for images, and a
    // rect with a text for words. The pools go by the same names as the templates.
    GameFamily() {
        pellomar::testing::registerLayers<pellomar::testing::Layer::Notation>();
        Node& templates = world.scene().addRoot("templates");
        Node& cc = templates.addChild("ccNode");
        cc.add<RectTransform>();
        Node& image = templates.addChild("imageNode");
        image.add<SpriteRenderer>();
        Node& text = templates.addChild("lyricsNode");
        text.add<RectTransform>();
        text.add<Text>();
        ObjectPool& pools = ObjectPool::getInstance();
        pools.createPool("ccNode", 8, cc);
        pools.createPool("imageNode", 64, image);
        pools.createPool("lyricsNode", 4, text);
    }
    // The pool object is shared by the whole process, so without this the next test would meet
    // pools tied to a world that is gone.
    ~GameFamily() override { ObjectPool::getInstance().clear(); }

    // Sets what beat and measure drawers have in common. It also sets the space to kSpace, so a
    // test with another staff size has to overwrite spaceHeight after this call.
    template <class N>
    void fill(N& n) {
        n.spriteSet = &set;
        n.spaceHeight = kSpace;
    }
    // Finds nodes by the identity of their sprite object, not by name or image content, anywhere
    // the visit reaches below the drawn object. A null sprite gives an empty list rather than
    // matching renderers that have no sprite.
    static std::vector<Node*> withSprite(Node& n, const std::shared_ptr<Sprite>& s) {
        std::vector<Node*> out;
        n.visit([&](const Node& c) {
            if (auto* r = c.get<SpriteRenderer>(); r && s && r->sprite() == s.get())
                out.push_back(const_cast<Node*>(&c));
            // Returning true keeps the walk going, so later matches are collected too.
            return true;
        });
        return out;
    }
    // Looks at direct children alone, unlike the sprite search, so a text nested deeper would not
    // be counted.
    static std::vector<Text*> texts(Node& n) {
        std::vector<Text*> out;
        for (size_t i = 0; i < n.childCount(); ++i)
            if (auto* t = n.child(i).get<Text>()) out.push_back(t);
        return out;
    }
};

// A beat with one head. Position counts half spaces up from the bottom line, so 4 is the middle
// line and 8 the top one; degree is the solfege step, 3 for mi. The stem points up by default, and
// startY and endY stay unset, so a test that measures stems has to fill them.
BeatRender note(int duration, int position, int degree) {
    BeatRender b;
    b.duration = duration;
    b.direction = 1;
    NoteRender n;
    n.positionIndex = static_cast<int8_t>(position);
    n.numbered1 = static_cast<int8_t>(degree);
    b.noteRenderArr = Array<NoteRender>(std::vector<NoteRender>{n});
    b.noteRenderLinearArr = b.noteRenderArr;
    b.length = 1;
    b.maxPositionIndex = b.minPositionIndex = static_cast<int8_t>(position);
    b.beatWidth = 60;
    return b;
}

TEST_F(GameFamily, ADotStandsTenRightOfTheHeadsInTheMiddleOfItsSpace) {
    for (const bool game : {false, true}) {
        BeatRender b = note(4, 8, 5);
        b.isDotted = 1;
        const Array<BeatRender> beats(std::vector<BeatRender>{b});
        MNBeatNode beat;
        fill(beat);
        beat.isGameMode = game;
        beat.beatRender = b;
        // The drawer keeps a pointer to this local array, so the array has to live until drawing
        // is done.
        beat.beatRenderArr = &beats;
        beat.beatCount = 1;
        beat.initBeatNode(kSpace / 30);
        beat.drawBeatNoteGroup();
        const auto dots = withSprite(*beat.getGameObject(), set.dotted);
        // Stops the test before the first element is used if the dot is missing or drawn twice.
        ASSERT_EQ(dots.size(), 1u) << game;
        // On the top line the dot moves up into the space over it.
        const float head = game ? kSpace : MNNode::w(set.noteHeadQuarter) * kSpace / 30;
        // A game head is drawn wider than its space; the dot keeps its distance from the head's edge.
        const float reach = game ? rules::gameHeadReach(kSpace) : 0;
        // In game mode the sum starts from a full space of 16 plus the head's extra reach;
        // otherwise it starts from the quarter head's scaled width. Stem width and the gap of 10
        // are common to both.
        EXPECT_FLOAT_EQ(dots[0]->transform().localPosition().x, head + beat.stemWidth + 10 + reach) << game;
        // Position 8 lies at 64, and the dot is expected half a space higher, at 72.
        EXPECT_FLOAT_EQ(dots[0]->transform().localPosition().y, 9 * kSpace / 2) << game;
    }
}

TEST_F(GameFamily, AGameHeadIsDrawnLargeAndItsStemMeetsItsEdge) {
    // This node is scaled through the helper itself, so the expected scale below need not repeat
    // how the helper turns a factor into a local scale.
    Node& reference = world.scene().addRoot("reference");
    reference.add<SpriteRenderer>().setSprite(set.game_circle);
    G::setScale(reference, rules::kGameHeadSpaces * kSpace / MNNode::w(set.game_circle));
    for (const int direction : {1, 0}) {
        BeatRender b = note(4, 4, 3);
        b.direction = static_cast<decltype(b.direction)>(direction);
        // Position 4 lies at 32, two spaces up. The stem then runs four spaces either way, to 96
        // when up and to -32 when down.
        b.startY = 2 * kSpace;
        b.endY = direction ? 6 * kSpace : -2 * kSpace;
        const Array<BeatRender> beats(std::vector<BeatRender>{b});
        MNBeatNode beat;
        fill(beat);
        beat.isGameMode = true;
        beat.beatRender = b;
        beat.beatRenderArr = &beats;
        beat.beatCount = 1;
        beat.initBeatNode(kSpace / 30);
        beat.drawBeatNoteGroup();
        const auto heads = withSprite(*beat.getGameObject(), set.game_circle);
        const auto bars = withSprite(*beat.getGameObject(), set.unit44);
        ASSERT_EQ(heads.size(), 1u) << direction;
        // The stem is the one plain bar in this beat; a second bar would make the position check
        // below ambiguous.
        ASSERT_EQ(bars.size(), 1u) << direction;
        // The head is kGameHeadSpaces spaces across, so that its digit can be read.
        EXPECT_FLOAT_EQ(heads[0]->transform().localScale().x, reference.transform().localScale().x) << direction;
        // An up stem stands on the head's right edge, a down stem on its left: their outer sides meet.
        const float radius = rules::kGameHeadSpaces * kSpace / 2;
        // Head and stem are both placed by their centres, so half of each width is needed to
        // compare their outer sides.
        const float stem = rules::gameStemThickness(beat.stemWidth, kSpace);
        const float headX = heads[0]->transform().localPosition().x, stemX = bars[0]->transform().localPosition().x;
        if (direction) EXPECT_NEAR(stemX + stem / 2, headX + radius, 0.01f);
        else EXPECT_NEAR(stemX - stem / 2, headX - radius, 0.01f);
    }
}

TEST_F(GameFamily, TheSolfegeDegreeTakesTwoThirdsOfItsHead) {
    // The degrees' images are the circle's size, so that a plain share of the head sizes them.
    for (const auto& degree :
         {set.game_do, set.game_do1, set.game_re, set.game_mi, set.game_fa, set.game_sol, set.game_la, set.game_ti}) {
        // A missing image is reported here by itself, before its size is compared.
        ASSERT_TRUE(degree);
        EXPECT_FLOAT_EQ(MNNode::w(degree), MNNode::w(set.game_circle));
        EXPECT_FLOAT_EQ(MNNode::h(degree), MNNode::h(set.game_circle));
    }
    // Quarter and half notes are both drawn, so the size of the degree has to hold for either
    // duration.
    for (const int duration : {4, 2}) {
        const BeatRender b = note(duration, 4, 3);
        const Array<BeatRender> beats(std::vector<BeatRender>{b});
        MNBeatNode beat;
        fill(beat);
        beat.isGameMode = true;
        beat.beatRender = b;
        beat.beatRenderArr = &beats;
        beat.beatCount = 1;
        beat.initBeatNode(kSpace / 30);
        beat.drawBeatNoteGroup();
        const auto degree = withSprite(*beat.getGameObject(), set.game_mi);
        ASSERT_EQ(degree.size(), 1u) << duration;
        // The local scale is a share of the head only because both images have the same size,
        // which the loop above establishes.
        EXPECT_FLOAT_EQ(degree[0]->transform().localScale().x, 0.66f) << duration;
        EXPECT_FLOAT_EQ(degree[0]->transform().localScale().y, 0.66f) << duration;
    }
}

// Tests fill the two vectors, and the drawer method turns them into the arrays that the node
// points at. Those arrays belong to the fixture, so they outlive a node made inside a test.
struct MeasureCase : GameFamily {
    std::vector<MeasureRender> measures;
    std::vector<BeatRender> beatList;
    Array<MeasureRender> measureArr;
    Array<BeatRender> beatArr;

    // Prepares a node for the measure at index, which has to be a valid place in measures. Call it
    // once the vectors are complete, as the arrays and counts are taken at this moment. It resets
    // the space to kSpace and initialises last, then returns the same node so that a draw call can
    // be chained.
    MNMeasureNode& drawer(MNMeasureNode& node, int index) {
        measureArr = Array<MeasureRender>(measures);
        beatArr = Array<BeatRender>(beatList);
        fill(node);
        node.measureRenderArr = &measureArr;
        node.measureCount = static_cast<int>(measures.size());
        node.beatRenderArr = &beatArr;
        node.beatCount = static_cast<int>(beatList.size());
        node.measureRender = measures[static_cast<size_t>(index)];
        node.initMeasureNode(kSpace / 30);
        return node;
    }
    // Appends plain 4/4 measures, 200 wide, each with one whole note on the middle line. With one
    // beat per measure, the measure's number is also its first beat's: measure 2 starts at 400
    // with beat 2. Numbering starts at 0 on every call, so the lists should be empty beforehand.
    void addMeasures(int n) {
        for (int i = 0; i < n; ++i) {
            MeasureRender m;
            m.measureRenderIndex = m.measureInforIndex = i;
            m.numerator = m.denominator = 4;
            m.clef = 1;
            m.measureWidth = 200;
            m.measureOffsetWidth = 200.f * static_cast<float>(i);
            m.beatOffsetLength = i;
            m.length = 1;
            measures.push_back(m);
            BeatRender b = note(1, 4, 1);
            b.beatRenderIndex = i;
            beatList.push_back(b);
        }
    }
};

TEST_F(MeasureCase, GameStemsEndOnTheirBeamAndTheBeamIsDrawnSmooth) {
    // Fa fa mi mi in eighths, one group, on a staff as wide as the singing game's: the engine's flat beam ends
    // every stem at four spaces.
    constexpr float sp = 72;
    MeasureRender m;
    m.numerator = m.denominator = 4;
    m.clef = 1;
    m.measureWidth = 600;
    m.length = 4;
    // One group of four beats, so a single beam has to span them all.
    m.lineGroupArr = Array<int>(std::vector<int>{4});
    m.lineGroupLength = 1;
    measures = {m};
    for (const int position : {1, 1, 0, 0}) {
        // Position 0 is the bottom line, mi, hence degree 3; position 1 is fa, degree 4.
        BeatRender b = note(8, position, position + 3);
        b.beatRenderIndex = static_cast<int>(beatList.size());
        // The list's size before the push is the beat's number, which gives offsets 0, 144, 288
        // and 432.
        b.beatOffsetMeasureWidth = 144.f * static_cast<float>(beatList.size());
        b.startY = position * sp / 2;
        // The higher head is at 36; a stem of three and a half spaces, 252, takes it to 288, which
        // is four spaces of 72. The lower heads share that end.
        b.endY = 4 * sp;
        beatList.push_back(b);
    }
    MNMeasureNode measure;
    measure.isGameMode = true;
    drawer(measure, 0);
    // This has to follow the drawer call, which has just set the space to kSpace.
    measure.spaceHeight = sp;
    measure.drawNoteBar(0, beatArr, measureArr[0]);
    const auto beams = withSprite(*measure.getGameObject(), set.game_beam);
    ASSERT_EQ(beams.size(), 1u) << "one beam, drawn with soft edges";
    const Transform& t = beams[0]->transform();
    // The angle is in degrees. Tangent repeats every 180, so a slightly falling beam gives the
    // same slope whether its angle is stored as -1 or 359.
    const float slope = std::tan(t.localEulerAngles().z * std::numbers::pi_v<float> / 180);
    const float thick = rules::gameBeamThickness(10, sp);
    // The image fades out at its edges, so only its solid share counts towards the beam's
    // thickness.
    EXPECT_NEAR(t.localScale().y * MNNode::h(set.game_beam) / 100 * MNSpriteSet::kSmoothBarSolid, thick, 0.01f);
    // Height of the beam's upper side at x: follow the centre line from the sprite's middle along
    // the slope, then add half the thickness. For a level beam that is simply its y plus thick /
    // 2.
    const auto outerEdge = [&](float x) {
        return t.localPosition().y + slope * (x - t.localPosition().x) + thick / 2 * std::cos(std::atan(slope));
    };
    for (size_t i = 0; i < beatList.size(); ++i) {
        MNBeatNode beat;
        fill(beat);
        beat.spaceHeight = sp;
        beat.isGameMode = true;
        beat.beatRender = beatList[i];
        beat.beatRenderArr = &beatArr;
        beat.beatCount = static_cast<int>(beatList.size());
        // The beat needs its measure as well, because the line groups that tell which beam it
        // belongs to are stored there.
        beat.measureRender = measures[0];
        beat.initBeatNode(sp / 30);
        beat.drawBeatNoteGroup();
        const auto stems = withSprite(*beat.getGameObject(), set.unit44);
        ASSERT_EQ(stems.size(), 1u) << i;
        const Transform& stem = stems[0]->transform();
        // The bar is placed by its centre, so its tip lies half its drawn height above that.
        const float top = stem.localPosition().y + stem.localScale().y * MNNode::h(set.unit44) / 100 / 2;
        // The stem's x is relative to its beat, while the beam is placed in the measure; adding
        // the beat's offset brings both into one frame.
        const float x = beatList[i].beatOffsetMeasureWidth + stem.localPosition().x;
        EXPECT_NEAR(top, outerEdge(x), 0.5f) << "the stem of beat " << i << " meets the beam";
        // The beam keeps clear of the fourth line, where stems of their least length would have put it.
        EXPECT_GT(outerEdge(x) - thick, 3 * sp + rules::staffLineThickness(1.5f, sp) / 2) << i;
    }
}

TEST_F(MeasureCase, AnEndRepeatShowsItsCountFromThreeTimesOn) {
    for (const int count : {2, 3, 4}) {
        // Both lists are emptied because the appended measures number themselves from 0 again.
        measures.clear(), beatList.clear();
        addMeasures(2);
        measures[0].endRepeatNum = count;
        MNMeasureNode node;
        // The repeat of the first measure is drawn at the start of the second.
        drawer(node, 1).drawRepeat(0);
        const auto shown = texts(*node.getGameObject());
        // Two times through is what a repeat sign means by itself, so no text is expected for it.
        if (count < 3) {
            EXPECT_TRUE(shown.empty()) << count;
            continue;
        }
        ASSERT_EQ(shown.size(), 1u) << count;
        EXPECT_EQ(shown[0]->text(), std::to_string(count) + "x");
        EXPECT_TRUE(shown[0]->bold());
    }
    // The rule gives an empty string for two times, which matches the missing text above.
    EXPECT_EQ(rules::repeatCountText(2), "");
    EXPECT_EQ(rules::repeatCountText(3), "3x");
}

TEST_F(MeasureCase, TheFirstJumpSignIsAGlyphAndTheOthersStackBesideIt) {
    addMeasures(1);
    measures[0].jumpStartArr = Array<uint8_t>(std::vector<uint8_t>{1, 2});
    // The length is a field of its own and has to be kept in step with the array.
    measures[0].jumpStartLength = 2;
    measures[0].jumpEndArr = Array<uint8_t>(std::vector<uint8_t>{31});
    measures[0].jumpEndLength = 1;
    MNMeasureNode node;
    drawer(node, 0).drawJump();
    Node& o = *node.getGameObject();
    ASSERT_EQ(withSprite(o, set.jump_l_1).size(), 1u) << "the sign, not a word";
    ASSERT_EQ(withSprite(o, set.jump_l_2).size(), 1u);
    const auto shown = texts(o);
    // Both start signs are found as sprites, so the single text left is the one for the end value
    // 31.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->text(), "D.C. al Fine");
    // The plan both families ink: the end text stands over the first sign, right-aligned over the last beat.
    const float gs = kSpace / 30;
    const auto marks = rules::jumpMarks(measures[0], beatArr, set, kSpace, gs, 40);
    // Two start signs and one end text.
    ASSERT_EQ(marks.size(), 3u);
    EXPECT_EQ(marks[0].sprite, set.jump_l_1);
    EXPECT_FLOAT_EQ(marks[0].x, 200 - 30);
    // Six spaces of 16 put the sign's foot at 96, two spaces above the top line at 64.
    EXPECT_FLOAT_EQ(marks[0].y, 6 * kSpace);
    // A pivot of 1 means x is the right edge, so the sign extends to the left from 170.
    EXPECT_FLOAT_EQ(marks[0].pivotX, 1);
    EXPECT_FLOAT_EQ(marks[0].scale, 1.2f * gs);
    EXPECT_FLOAT_EQ(marks[1].x, 10);
    EXPECT_FLOAT_EQ(marks[1].y, 7 * kSpace);
    // The end text starts from the same 96, then clears the first sign's scaled height and a gap
    // of 5.
    EXPECT_FLOAT_EQ(marks[2].y, 6 * kSpace + MNNode::h(set.jump_l_1) * gs + 5);
}

TEST_F(MeasureCase, ALineOfAPageOpensWithItsHeadAndNoBarLineAfterIt) {
    // Two lines of two measures; the second line opens with a change of time, from 4/4 to 3/4.
    addMeasures(4);
    // The denominator stays at 4, so the numerator alone makes the change.
    measures[2].numerator = measures[3].numerator = 3;
    MultipleLineRender second;
    second.index = 1;
    // Start and end are both inclusive: the line holds measures 2 and 3.
    second.measureStartIndex = 2;
    second.measureEndIndex = 3;
    const float lead = 0.7f * kSpace, gs = kSpace / 30;
    struct Case {
        int index;
        bool sharp; // the measure's first note is sharp
    };
    for (const Case c : {Case{1, false}, Case{2, false}, Case{2, true}, Case{3, false}}) {
        // Set before the drawer call, which builds the arrays, and written on every pass so that
        // the sharp of one case does not stay for the next.
        beatList[2].noteRenderLinearArr[0].isAsc1 = c.sharp ? 1 : 0;
        MNMeasureNode node;
        drawer(node, c.index);
        node.beatLead = lead;
        // Measure 1 is not on the second line and so gets no line data.
        node.lineRender = c.index == 1 ? nullptr : &second;
        node.drawMeasureNode(0, 0, false, true, false);
        Node& o = *node.getGameObject();
        // Measures 1 and 3 stand after a bar line; the line's first measure has its head before it instead.
        EXPECT_EQ(!withSprite(o, set.unit44).empty(), c.index != 2) << c.index;
        // The remaining checks concern the head, which only the line's first measure carries.
        if (c.index != 2) continue;
        // The head: clef, then 3/4 in full ink, ending as far before the first note as a change within a line does,
        // eight tenths of a space; before a sharp note it keeps the six tenths it keeps elsewhere, which hold the
        // sharp.
        const auto clefs = withSprite(o, set.highG2);
        ASSERT_EQ(clefs.size(), 1u);
        const auto digit = [&](char d) { return glyphchoice::digitFor(set.tempoSpriteMap, d); };
        const auto three = withSprite(o, digit('3'));
        // The 3 appears once, as the new numerator; the old 4/4 is not repeated with it.
        ASSERT_EQ(three.size(), 1u);
        EXPECT_FLOAT_EQ(three[0]->get<SpriteRenderer>()->color.a, 1.f);
        // Digits sit in a parent node, so the right edge is the parent's x plus the digit's own x
        // plus half its scaled width. The largest over both digits is the edge of the whole time
        // signature.
        float right = -1e9f;
        for (const char d : {'3', '4'})
            for (Node* n : withSprite(o, digit(d)))
                right = std::max(right, G::getPosition(*n->parent()).x + n->transform().localPosition().x +
                                            MNNode::w(digit(d)) * gs / 2);
        // Without a sharp the edge is expected at 11.2 - 12.8 = -1.6; with one it moves left to
        // -9.6, which leaves eight more units for the sign.
        EXPECT_NEAR(right, c.sharp ? -0.6f * kSpace : lead - 0.8f * kSpace, 0.5f) << c.sharp;
        EXPECT_LT(clefs[0]->transform().localPosition().x, G::getPosition(*three[0]->parent()).x);
    }
}

TEST_F(MeasureCase, AStartRepeatInALinesHeadStandsClearOfTheTime) {
    // A page whose first line opens with a repeat: its thick line stands between the 4/4 and the first note, and
    // keeps the six tenths of a space a time signature keeps before what follows it.
    addMeasures(2);
    measures[0].isBeginRepeat = 1;
    MultipleLineRender first;
    first.measureStartIndex = 0;
    first.measureEndIndex = 1;
    const float gs = kSpace / 30;
    MNMeasureNode node;
    drawer(node, 0);
    node.beatLead = 0.7f * kSpace;
    node.isNolinear = 1;
    node.lineRender = &first;
    node.drawMeasureNode(0, 0, false, true, false);
    Node& o = *node.getGameObject();
    const auto four = glyphchoice::digitFor(set.tempoSpriteMap, '4');
    float right = -1e9f;
    // Numerator and denominator share one glyph here, so the loop meets both of them.
    for (Node* n : withSprite(o, four))
        right = std::max(right, G::getPosition(*n->parent()).x + n->transform().localPosition().x +
                                    MNNode::w(four) * gs / 2);
    float barLeft = 1e9f;
    // Takes the leftmost edge among the bars, since the repeat's thick line comes first and is the
    // one next to the time.
    for (Node* bar : withSprite(o, set.unit44))
        barLeft = std::min(barLeft, bar->transform().localPosition().x -
                                        bar->transform().localScale().x * MNNode::w(set.unit44) / 100 / 2);
    // If no bar were found, barLeft would still hold its huge start value and the distance check
    // below would pass for nothing.
    ASSERT_LT(barLeft, 1e9f) << "the repeat is drawn";
    // Six tenths of 16 is 9.6; with the tolerance, a gap of 9.1 is enough.
    EXPECT_GE(barLeft - right, 0.6f * kSpace - 0.5f);
}

TEST(NodeLooks, ClefsStandWhereEachFamilyPutsThem) {
    struct Case {
        // Points at one of the shared looks, so the same function is tried with the placement of
        // either family.
        const rules::NodeLook* look;
        int clef;
        bool change;
        float expected;
    };
    // A space of 20, a clef glyph 100 high as drawn, and the score layers' scale of 0.5.
    for (const Case& c : {
             // At the start, clef 1 stands at 33: one space of 20, plus half the glyph's height,
             // 50, less 37. As a change it takes 35 and 30 instead, which gives 25. Clef 0 as a
             // change is expected at the same 33 that clef 1 has at the start.
             Case{&rules::gameNodeLook, 1, false, 20 + 50 - 37},
             Case{&rules::gameNodeLook, 1, true, 20 + 35 - 30},
             Case{&rules::gameNodeLook, 0, true, 20 + 50 - 37},
             Case{&rules::gameNodeLook, 2, false, 60 - 50 + 5},
             Case{&rules::gameNodeLook, 4, true, 60},
             Case{&rules::staffNodeLook, 1, false, 35},
             Case{&rules::staffNodeLook, 7, true, 28},
             Case{&rules::staffNodeLook, 2, false, 40 + 5.5f},
             Case{&rules::staffNodeLook, 4, false, 50},
         })
        EXPECT_NEAR(rules::clefHeight(*c.look, c.clef, c.change, 20, 100, 0.5f), c.expected, 1e-4)
            << c.clef << (c.change ? " as a change" : " at the start");
}

} // namespace
} // namespace pellomar
