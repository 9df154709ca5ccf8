// The chord kit: naming and chord sound, the diagram rules of both drawers, the hand-pose table, the chord events,
// and the diagram node and widget drawn from their templates.
#include "notation/chords/chord_diagram_rules.h"
#include "notation/chords/chord_node.h"
#include "notation/stave/cc_stave_sprite_set.h"
#include "platform/io/files.h"
#include "platform/render/camera.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/render/texture.h"
#include "platform/script/template.h"
#include "platform/script/type.h"
#include "platform/ui/rect_transform.h"
#include "practice/chords/kit/beat_event.h"
#include "practice/chords/kit/chord_node_item.h"
#include "practice/chords/kit/chord_styles.h"
#include "practice/chords/kit/chord_util.h"
#include "practice/chords/kit/hand_picture.h"
#include "practice/chords/kit/hand_pose.h"
#include "practice/chords/kit/result_widgets.h"
#include "support/layer_world.h"

#include <gtest/gtest.h>

namespace pellomar {
namespace {

using namespace chordrules;

TEST(ChordUtilTest, ArpeggioGoesFromTheLowestSoundingStringUp) {
    // Tunings run from the lowest string but frets from the highest, so the two are matched in
    // reverse: for C, fret 3 on pitch 45 gives 48 and fret 0 on pitch 64 gives 64. The order is by
    // string and not by pitch, which is why the ukulele's 67 comes before its 60.
    const std::vector<int> guitar = {40, 45, 50, 55, 59, 64}, ukulele = {67, 60, 64, 69};
    struct Case {
        std::vector<int> frets, tune, pitches;
    } cases[] = {
        {{0, 1, 0, 2, 3, -1}, guitar, {48, 52, 55, 60, 64}},
        {{-1, -1, -1, -1, -1, -1}, guitar, {}},
        {{3, 0, 0, 0}, ukulele, {67, 60, 64, 72}},
    };
    for (const Case& c : cases) EXPECT_EQ(ChordUtil::arpeggioPitches(c.frets, c.tune), c.pitches);
}

TEST(ChordUtilTest, ScaleStepsAndQualities) {
    const ChordUtil& u = ChordUtil::Instance();
    // The second argument counts scale steps with the start as 1, along the scale of C: the third
    // above 4 is 7, not 8. Results wrap at the octave, so the eighth step from 0 is 0 again and
    // the second from 11 is 0.
    EXPECT_EQ(u.toneAddWidth(0, 3), 4);
    EXPECT_EQ(u.toneAddWidth(4, 3), 7);
    EXPECT_EQ(u.toneAddWidth(0, 8), 0);
    EXPECT_EQ(u.toneAddWidth(11, 2), 0);
    EXPECT_EQ(u.toneAddWidth(5, 1), 5);
    ASSERT_EQ(u.getRulesArr().size(), 30u);
    EXPECT_EQ(u.getRulesArr()[0].ruleName, "M");
    // Callers may not assume a third and a fifth: this rule holds a single interval, and the last
    // four hold six.
    EXPECT_EQ(u.getRulesArr()[17].ruleArr, (std::vector<int>{7}));
    for (int i = 26; i < 30; ++i) EXPECT_EQ(u.getRulesArr()[static_cast<std::size_t>(i)].ruleArr.size(), 6u);
    EXPECT_EQ(u.getToneName(1), "C#");
    // Tones run from 0 to 11, and a number past them gives an empty name instead of wrapping round
    // to C.
    EXPECT_EQ(u.getToneName(12), "");
    EXPECT_EQ(ChordUtil::ReverseArr(std::vector<int>{1, 2, 3}), (std::vector<int>{3, 2, 1}));
}

TEST(ChordDiagramRulesTest, NodeBaseFretRowsAndGrid) {
    // A shape that reaches no higher than fret 5 is drawn from fret 1, so {3, 5, 5, 3, 3, 3} needs
    // five rows; one that reaches fret 7 starts at its lowest pressed fret, so 5 to 7 needs three.
    // Three rows is the least drawn. The picture's name holds the string count and the number of
    // fret lines, one more than the rows.
    struct Case {
        std::vector<int> frets;
        int base, rows;
        const char* picture;
    } cases[] = {
        {{0, 2, 2, 1, 0, -1}, 1, 3, "new_6_4"},
        {{5, 7, 7, 6, 5, 5}, 5, 3, "new_6_4"},
        {{-1, 6, 8, 8, 7, 6}, 6, 3, "new_6_4"},
        {{3, 5, 5, 3, 3, 3}, 1, 5, "new_6_6"},
        {{1, 2, 1, 1}, 1, 3, "new_4_4"},
    };
    for (const Case& c : cases) {
        const int base = nodeBaseFret(c.frets);
        EXPECT_EQ(base, c.base);
        const int rows = nodeFretRows(base, c.frets, nodeBarres(c.frets, {}));
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(nodeGridPicture(static_cast<int>(c.frets.size()), rows), c.picture);
    }
    // Frets 3 to 8 take six rows, more than the grid pictures cover, and the empty name below is
    // how a caller learns that there is no picture.
    EXPECT_EQ(nodeFretRows(3, {3, 8, 4, 5, 3, -1}, {}), 6);
    EXPECT_EQ(nodeGridPicture(6, 6), "");
}

TEST(ChordDiagramRulesTest, NodeBarresTakeEveryFingerInOrderOfUse) {
    // The entries follow the order in which fingers first appear, here 1, 3, 4, 2. A finger on one
    // string also gets an entry, with a span of 0, so a caller must look at the span before
    // drawing a bar.
    const auto barres = nodeBarres({1, 3, 3, 2, 1, 1}, {1, 3, 4, 2, 1, 1});
    ASSERT_EQ(barres.size(), 4u);
    EXPECT_EQ(barres[0].finger, 1);
    EXPECT_EQ(barres[0].firstString, 0);
    EXPECT_EQ(barres[0].lastString, 5);
    EXPECT_EQ(barres[0].span(), 5);
    EXPECT_EQ(barres[1].finger, 3);
    EXPECT_EQ(barres[1].span(), 0);
    // Without a fingering nothing tells which strings share a finger, so no barre is guessed from
    // equal frets.
    EXPECT_TRUE(nodeBarres({1, 2}, {}).empty());
    // A muted string's -1 is no finger.
    EXPECT_EQ(nodeBarres({-1, 3}, {-1, 3}).size(), 1u);
    // Open strings with the fingering 0 of a score are no bar over the nut (the ukulele's C and F).
    for (const auto& [frets, fingers] : {std::pair<std::vector<int>, std::vector<int>>{{3, 0, 0, 0}, {3, 0, 0, 0}},
                                         {{0, 1, 0, 2}, {0, 1, 0, 2}}}) {
        const auto found = nodeBarres(frets, fingers);
        for (const auto& b : found) EXPECT_GT(b.fret, 0) << "a bar on an open string";
        // The pressed strings still count: {3, 0, 0, 0} leaves one entry, and {0, 1, 0, 2} leaves
        // two.
        EXPECT_EQ(static_cast<int>(found.size()), frets[0] == 3 ? 1 : 2);
    }
}

TEST(ChordDiagramRulesTest, LevelsAndFrequencyMatch) {
    // Level 2 is the floor, and each level above it adds 16.64: level 3 gives one part, level 7
    // gives five, or 83.2.
    EXPECT_FLOAT_EQ(levelBarHeight(3), 16.64f);
    EXPECT_FLOAT_EQ(levelBarHeight(7), 83.2f);
    EXPECT_FLOAT_EQ(levelBarHeight(2), 0);
    // The engine reports levels well above 7 for a loud string: the bar fills the grid, not the card above it.
    EXPECT_FLOAT_EQ(levelBarHeight(9), 104);
    EXPECT_FLOAT_EQ(levelBarHeight(60), 104);
    // The first frequency less than 1 away wins, not the nearest: 110.99 is taken before 110.5. A
    // difference of exactly 1 is no match, and -1 says that nothing matched.
    EXPECT_EQ(matchingFrequency(110.0f, {50.0f, 110.99f, 110.5f}), 1);
    EXPECT_EQ(matchingFrequency(110.0f, {111.0f, 109.0f}), -1);
    EXPECT_TRUE(nodeNameFit(4).narrow);
    EXPECT_FLOAT_EQ(nodeNameFit(10).factor, 0.5f);
}

TEST(ChordDiagramRulesTest, ItemBaseFretLinesAndBarre) {
    struct Case {
        // The base the chord's data asks for. It gives way when the shape would not fit the five
        // lines drawn from there, as with fret 7 from base 1.
        int chordBase;
        std::vector<int> frets;
        int base, lines;
    } cases[] = {
        {1, {0, 1, 0, 2, 3, -1}, 1, 5},
        {1, {-1, 7, 5, 6, 5, -1}, 5, 5},
        {1, {3, 5, 7, 3, 3, 3}, 3, 6},
    };
    for (const Case& c : cases) {
        const FretSpan span = fretSpan(c.frets);
        EXPECT_EQ(itemBaseFret(c.chordBase, span, 5), c.base);
        // Five lines is the least drawn. Frets 3 to 7 are five spaces and need six lines, while 5
        // to 7 fit in the usual five.
        EXPECT_EQ(itemLineNum(span), c.lines);
    }
    // The barre runs from the finger's first string to its last, across strings held by other
    // fingers: finger 1 holds three strings here, yet reaches from 0 to 4.
    const ItemBarre f = itemBarre({1, 1, 2, 3, 1, 0});
    EXPECT_TRUE(f.present());
    EXPECT_EQ(f.finger, 1);
    EXPECT_EQ(f.count, 3);
    EXPECT_EQ(f.firstString, 0);
    EXPECT_EQ(f.lastString, 4);
    // Both fingers hold two strings, and the tie goes to finger 1 although finger 2 comes first.
    EXPECT_EQ(itemBarre({2, 2, 1, 1}).finger, 1);
    EXPECT_FALSE(itemBarre({0, 0, 0, 1}).present());
    // Three unfingered strings outnumber any finger: no barre.
    EXPECT_FALSE(itemBarre({-1, 3, -1, 2, 2, -1}).present());
}

TEST(ChordKitTest, FingersOutsideTheHandAreGrey) {
    EXPECT_EQ(fingerColor(1), Color::rgb(0x9A2ABA));
    // 5 is the first number past the little finger, and -1 stands for a string without a finger;
    // neither may be used to index the colours.
    EXPECT_EQ(fingerColor(5), kUnknownFingerColor);
    EXPECT_EQ(fingerColor(-1), kUnknownFingerColor);
    EXPECT_EQ(fingerName(0), "T");
    EXPECT_EQ(fingerName(7), "");
}

TEST(ChordKitTest, HandPoseTable) {
    // A row holds a string's fret and then its finger. The table has six rows whatever the
    // instrument, so four ukulele strings are followed by rows of zeros.
    const FingeringGrid uke = handPoseTable({0, 0, 0, 3}, {-1, -1, -1, 3});
    ASSERT_EQ(uke.size(), 6u);
    EXPECT_EQ(uke[3], (std::vector<int>{3, 3}));
    EXPECT_EQ(uke[4], (std::vector<int>{0, 0}));
    // The capo of 2 moves only pressed strings: fret 3 becomes 5, while an open string stays 0 and
    // a muted one stays -1.
    const FingeringGrid capo = handPoseTable({0, 3, -1}, {0, 2, -1}, 2);
    EXPECT_EQ(capo[0][0], 0);
    EXPECT_EQ(capo[1][0], 5);
    EXPECT_EQ(capo[2][0], -1);
    // Strings past the sixth are cut off, so the last row comes from fret 6.
    const FingeringGrid eight = handPoseTable({1, 2, 3, 4, 5, 6, 7, 8}, {1, 1, 1, 1, 1, 1, 1, 1});
    EXPECT_EQ(eight.size(), 6u);
    EXPECT_EQ(eight[5][0], 6);
}

TEST(ChordKitTest, SoundArrayCountsStringsFromOneAndSkipsMuted) {
    // The result is a flat list of string and fret pairs. The muted first string is left out, but
    // the others keep their numbers, so the list begins with string 2.
    EXPECT_EQ(fretArrToSoundArr(6, {-1, 3, 2, 0, 1, 0}, 1, 0), (std::vector<int>{2, 3, 3, 2, 4, 0, 5, 1, 6, 0}));
    // The last argument is added to each fret, open strings included, so 0 becomes 2. The two
    // nines lie past the string count of 4 and are not read as strings.
    EXPECT_EQ(fretArrToSoundArr(4, {0, 1, 0, 2, 9, 9}, 1, 2), (std::vector<int>{1, 2, 2, 3, 3, 2, 4, 4}));
    const AudioEvent e = makeChordBeatEvent({3, 0, 0, 0}, 4, 2, 1.0f, {{69, 64, 60, 67}, 0, false});
    EXPECT_EQ(e.beatIndex, 2);
    EXPECT_EQ(e.soundArr.vector(), (std::vector<int>{1, 3, 2, 0, 3, 0, 4, 0}));
    EXPECT_EQ(e.sfftFlag, 0);
    EXPECT_TRUE(e.sfft_referFreArr.isNull());
}

TEST(ChordKitTest, PercentText) {
    EXPECT_EQ(AccuracyRing::percentText(0), "0%");
    EXPECT_EQ(AccuracyRing::percentText(0.5f), "50%");
    // The fraction is cut, not rounded: 66.67 shows as 66%, so 100% is not shown for a score just
    // short of it.
    EXPECT_EQ(AccuracyRing::percentText(2.0f / 3), "66%");
    EXPECT_EQ(AccuracyRing::percentText(1), "100%");
}

// Gives each test a fresh world with a canvas to hang templates on. The canvas and the nodes under
// it belong to the world's scene, so pointers to them are good only until TearDown.
class ChordDiagrams : public ::testing::Test {
protected:
    // The world comes first because the canvas is a root of its scene, and the canvas has its
    // RectTransform before templates are laid out under it.
    void SetUp() override {
        world = std::make_unique<testing::LayerWorld<testing::Layer::Practice>>();
        canvas = &world->scene().addRoot("Canvas");
        canvas->add<RectTransform>();
    }
    void TearDown() override { world.reset(); }

    Node& copyOf(const char* assetPath) {
        return TemplateLibrary::global().instantiate(ChordNode::templateFile(assetPath), canvas);
    }
    // Lists what the chord node itself drew, told from the template's own children by the tag. A
    // destroyed node can still be among the children until a frame has run, so those are skipped;
    // otherwise a redraw would seem to leave the old dots behind.
    static std::vector<std::string> dynamicNames(Node& grid) {
        std::vector<std::string> names;
        for (std::size_t i = 0; i < grid.childCount(); ++i)
            if (grid.child(i).tag() == ChordNode::kDynamicTag && !grid.child(i).destroyed())
                names.push_back(grid.child(i).name());
        return names;
    }

    std::unique_ptr<testing::LayerWorld<testing::Layer::Practice>> world;
    // Owned by the scene, not by the fixture.
    Node* canvas = nullptr;
};

TEST_F(ChordDiagrams, NodeDrawsDotsMarksAndBarres) {
    CCStaveSpriteSet* set = CCStaveSpriteSet::Instance();
    Node& copy = copyOf(ChordNode::kGuitarTemplate);
    ChordInfor f;
    f.name = "F";
    f.fretArr = {1, 1, 2, 3, 3, 1};
    f.fingerArr = {1, 1, 2, 4, 3, 1};
    ChordNode node(copy, set, f, 0, 1);
    node.drawChordUI();
    EXPECT_EQ(node.baseFret, 1);
    EXPECT_EQ(node.fretNum, 3);
    Node& grid = copy.at("chordBorder");
    const auto names = dynamicNames(grid);
    // The barre is drawn as well as the dots it joins: finger 1 has one bar and still has a dot on
    // each of its three strings.
    EXPECT_EQ(std::count(names.begin(), names.end(), "barre1"), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "finger1"), 3);
    EXPECT_EQ(std::count(names.begin(), names.end(), "finger4"), 1);
    EXPECT_EQ(node.getChordName(), "F");

    // A finger the hand does not have draws a grey dot without a label, and muted and open strings get their marks.
    ChordInfor odd;
    odd.name = "X";
    odd.fretArr = {0, 2, -1, 0, 0, 0};
    odd.fingerArr = {-1, 7, -1, -1, -1, -1};
    // The same node is reused for the new chord, so this also covers taking away the dots of the F
    // shape.
    node.updateChordUI(odd);
    world->frames(1);
    Node* dot = nullptr;
    // The node's name carries the finger number from the data even when the hand has no such
    // finger.
    for (std::size_t i = 0; i < grid.childCount(); ++i)
        if (!grid.child(i).destroyed() && grid.child(i).name() == "finger7") dot = &grid.child(i);
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(dot->get<Graphic>()->color(), kUnknownFingerColor);
    EXPECT_EQ(dot->at("Text").get<Text>()->text(), "");
    // Marks are numbered from 1 and frets from index 0: the muted string at index 2 has mark 3,
    // and the string pressed at index 1 has its mark 2 hidden.
    EXPECT_TRUE(copy.at("OXContainer/chordOX_3").activeSelf());
    EXPECT_FALSE(copy.at("OXContainer/chordOX_2").activeSelf());
    node.clearUI();
    EXPECT_EQ(node.getChordName(), "");
}

TEST_F(ChordDiagrams, DotsHoldTheirDigitsApartFromTheirNeighbours) {
    // Every diagram at every scale a screen draws it at: each finger's digit at least 24 units on the screen and
    // whole inside its dot, neighbouring dots apart, and a barre as tall as the dots it joins, reaching round them.
    // A screen that draws its diagrams smaller than these is a new row of this table.
    struct Case {
        const char* where;
        const char* templateFile; // the card's own template, or a template holding it under `card`
        const char* card;
        float scale; // set on the card, over the template's own
        // 0 makes a guitar's node and 1 a ukulele's; it must agree with the number of frets in the
        // chord.
        int chordType;
        ChordInfor chord;
    };
    const ChordInfor ukuleleG{"G", 0, {2, 3, 2, 0}, {1, 3, 2, -1}}, ukuleleD{"D", 0, {0, 2, 2, 2}, {-1, 1, 1, 1}},
        ukuleleHigh{"B7", 0, {2, 5, 2, 4}, {1, 4, 1, 3}}, guitarF{"F", 0, {1, 1, 2, 3, 3, 1}, {1, 1, 2, 4, 3, 1}},
        guitarHigh{"G", 0, {3, 3, 4, 5, 5, 3}, {1, 1, 2, 4, 3, 1}}, guitarC{"C", 0, {0, 1, 0, 2, 3, -1}, {-1, 1, -1, 2, 3, -1}};
    // The table below keeps only pointers into these strings, so they must live as long as it
    // does.
    const std::string guitarCard = ChordNode::templateFile(ChordNode::kGuitarTemplate),
                      ukuleleCard = ChordNode::templateFile(ChordNode::kUkuleleTemplate);
    const char* fishCard = "grhythm_cursorfishgame/prefabs/prefabs/fishchorepic.lua";
    const char* netCard = "gwait_fishinggame/prefabs/fishinggame/ukulelechordnewfishgame.lua";
    const Case cases[] = {
        {"rows of the lessons, the library and score practice", ukuleleCard.c_str(), nullptr, 1, 1, ukuleleG},
        {"rows of the lessons, the library and score practice", ukuleleCard.c_str(), nullptr, 1, 1, ukuleleD},
        {"rows of the lessons, the library and score practice", ukuleleCard.c_str(), nullptr, 1, 1, ukuleleHigh},
        {"rows of the lessons, the library and score practice", guitarCard.c_str(), nullptr, 1, 0, guitarF},
        {"rows of the lessons, the library and score practice", guitarCard.c_str(), nullptr, 1, 0, guitarHigh},
        {"rows of the lessons, the library and score practice", guitarCard.c_str(), nullptr, 1, 0, guitarC},
        {"the song path's strip", guitarCard.c_str(), nullptr, 1.05f, 0, guitarF},
        {"the song path's strip", ukuleleCard.c_str(), nullptr, 1.05f, 1, ukuleleD},
        {"the chord game's card", guitarCard.c_str(), nullptr, 2.6f, 0, guitarHigh},
        {"the cursor fish's cards", fishCard, "Ukulele", 0, 1, ukuleleG},
        {"the cursor fish's cards", fishCard, "Ukulele", 0, 1, ukuleleD},
        {"the cursor fish's cards", fishCard, "Guitar", 0, 0, guitarF},
        {"the cursor fish's cards", fishCard, "Guitar", 0, 0, guitarC},
        {"the fishing net", netCard, nullptr, 0, 1, ukuleleD},
    };
    for (const Case& c : cases) {
        const std::string what = std::string(c.where) + ", " + c.chord.name;
        Node& made = TemplateLibrary::global().instantiate(c.templateFile, canvas);
        // The card is what gets scaled and measured, but the whole instance is what must be
        // destroyed at the end of the round.
        Node& copy = c.card ? made.at(c.card) : made;
        // A card inside a larger template may start switched off, so it is switched on before its
        // size is read.
        copy.setActive(true);
        // A scale of 0 in the table leaves the template's own scale in place.
        if (c.scale > 0) copy.transform().setLocalScale({c.scale, c.scale, 1});
        world->frames(1);
        std::unique_ptr<ChordNode> node = makeChordNode(copy, CCStaveSpriteSet::Instance(), c.chord, c.chordType);
        node->drawChordUI();
        world->frames(1);
        Node& grid = copy.at("chordBorder");
        // Screen units for one of the grid's own units, with the scales of its parents included; a
        // digit of size 10 shown at 2.6 measures 26 on the screen.
        const float shown = screenRectOf(grid).width / RectTransform::of(grid)->rect().width;
        // Six strings have five gaps between them, so the grid's width is divided by one less than
        // the string count.
        const float spacing = RectTransform::of(grid)->rect().width / static_cast<float>(node->StringNumber - 1);
        int dots = 0;
        float dot = 0;
        for (std::size_t i = 0; i < grid.childCount(); ++i) {
            Node& n = grid.child(i);
            if (n.destroyed() || n.name().rfind("finger", 0) != 0) continue;
            ++dots;
            // The last dot's size is kept for the barre checks below, which rely on the dots of
            // one diagram being equally large.
            dot = RectTransform::of(n)->sizeDelta().x;
            const float digit = n.at("Text").get<Text>()->fontSize();
            EXPECT_LT(dot, spacing) << what << ": neighbours stand apart";
            // The small allowance takes up float rounding where a digit is exactly 24.
            EXPECT_GE(digit * shown, 24 - 0.01f) << what << " drawn at " << shown;
            EXPECT_LE(digit, dot) << what << " drawn at " << shown << ": the digit whole inside its dot";
        }
        // Open and muted strings, 0 and -1, get marks instead of dots. A barred string still
        // counts: the F shape expects six dots.
        const int pressed = static_cast<int>(std::count_if(c.chord.fretArr.begin(), c.chord.fretArr.end(), [](int f) { return f > 0; }));
        EXPECT_EQ(dots, pressed) << what;
        for (std::size_t i = 0; i < grid.childCount(); ++i) {
            Node& n = grid.child(i);
            if (n.destroyed() || n.name().rfind("barre", 0) != 0) continue;
            const glm::vec2 bar = RectTransform::of(n)->sizeDelta();
            EXPECT_FLOAT_EQ(bar.y, dot) << what << ": the barre as tall as its dots";
            // The two scales must cancel out, so a barre stretched along one axis is shrunk by the
            // same factor along the other.
            EXPECT_FLOAT_EQ(n.transform().localScale().y * n.transform().localScale().x, 1) << what;
            // The shortest barre in the table joins strings two gaps apart, as in the ukulele's B7
            // with finger 1 on its first and third strings. Half a dot at each end adds one dot's
            // width.
            EXPECT_GT(bar.x, 2 * spacing + dot - 0.01f) << what << ": the barre round the dots it joins";
        }
        destroy(made);
        // Lets the destroyed card go before the next one is made under the same canvas.
        world->frames(1);
    }
}

// A diagram shown larger than its template draws it (the one-minute game's, 2.6 times) draws its frame, its open and
// muted marks and its name with that much more detail, each the same size in units as before.
TEST_F(ChordDiagrams, ADiagramShownLargerIsDrawnSharperAtTheSameSize) {
    Node& plainCopy = copyOf(ChordNode::kUkuleleTemplate);
    Node& sharpCopy = copyOf(ChordNode::kUkuleleTemplate);
    ChordInfor c;
    c.name = "C";
    c.fretArr = {3, 0, 0, 0};
    c.fingerArr = {3, -1, -1, -1};
    UkuleleChordNode plain(plainCopy, CCStaveSpriteSet::Instance(), c, 1, 1);
    UkuleleChordNode sharp(sharpCopy, CCStaveSpriteSet::Instance(), c, 1, 1);
    // The factor is set before drawing, since drawing is what chooses the sprites.
    sharp.drawSharper(3);
    plain.drawChordUI();
    sharp.drawChordUI();
    // The frame, the mark of an open string and the first letter of the name: one part of each
    // kind. String 2 is open in this C, so its mark is drawn.
    for (const char* part : {"chordBorder", "OXContainer/chordOX_2", "chordNameObj/name0"}) {
        SCOPED_TRACE(part);
        const Image* before = plainCopy.at(part).get<Image>();
        const Image* after = sharpCopy.at(part).get<Image>();
        ASSERT_TRUE(before && after && before->sprite() && after->sprite());
        // A font's glyph is measured by its ink, which does not grow quite in step with its pixels.
        EXPECT_GE(after->sprite()->rect().width, 2.5f * before->sprite()->rect().width);
        // The sprite's rect counts pixels and grows with the detail, while its bounds give the
        // size it is drawn at and must stay, within 2 units.
        EXPECT_NEAR(after->sprite()->bounds().x * 100, before->sprite()->bounds().x * 100, 2);
        const glm::vec2 drawn = RectTransform::of(sharpCopy.at(part))->sizeDelta(),
                        was = RectTransform::of(plainCopy.at(part))->sizeDelta();
        EXPECT_NEAR(drawn.x, was.x, 2);
        EXPECT_NEAR(drawn.y, was.y, 2);
    }
}

TEST_F(ChordDiagrams, NodeFeedbackFlags) {
    Node& copy = copyOf(ChordNode::kUkuleleTemplate);
    ChordInfor c;
    c.name = "C";
    c.fretArr = {3, 0, 0, 0};
    c.fingerArr = {3, -1, -1, -1};
    UkuleleChordNode node(copy, CCStaveSpriteSet::Instance(), c, 1, 1);
    node.drawChordUI();
    node.setChordStatus(0, 0);
    // The same status call shows nothing until the show mode is 1, so a screen that gives no
    // feedback can still pass statuses on.
    EXPECT_FALSE(copy.at("ErrorFlag").activeSelf());
    node.setStatusShowMode(1);
    node.setChordStatus(0, 0);
    EXPECT_TRUE(copy.at("ErrorFlag").activeSelf());
    node.updateChordStatus(1, {1, 1, 1, 1}, {1, 1, 1, 1}, {392, 262, 330, 440}, 0, true);
    EXPECT_TRUE(copy.at("matchFlag").activeSelf());
    node.setChordStatus(0, 2);
    // Status 2 is a match and 0 an error; both flags belong to the card and are switched, not
    // created.
    EXPECT_TRUE(copy.at("matchFlag").activeSelf());
    node.clearChordStatus();
    EXPECT_FALSE(copy.at("matchFlag").activeSelf());
    node.setHighLight(true);
    EXPECT_TRUE(copy.at("chordBox").activeSelf());
}

TEST_F(ChordDiagrams, WidgetFollowsItsStringCountAndStyle) {
    Node& copy = TemplateLibrary::global().instantiate("prefabs/chords/chordnodeitem.lua", canvas);
    ChordNodeItem* item = copy.get<ChordNodeItem>();
    ASSERT_NE(item, nullptr);
    // The style arrives through a callback that works on the widget itself; the last argument asks
    // for the add button.
    item->configUI(bind(item, [](ChordNodeItem& w) { applyListCellStyle(w, kLibraryCell, true); }));
    EXPECT_EQ(item->EXTEND_BUTTON_TYPE, ChordNodeItem::ExtendButtonType::Add);
    EXPECT_TRUE(copy.at("extend").activeSelf());
    item->setChordData({"G", 1, {3, 0, 0, 0, 2, 3}, {4, -1, -1, -1, 1, 2}, {"G", "B", "D", "G", "B", "G"}});
    EXPECT_EQ(item->strings(), 6);
    EXPECT_EQ(item->lineCount(), 5);
    EXPECT_EQ(item->shownBaseFret(), 1);
    Node& lines = copy.at("grid/ChordLine");
    // The node holds five fret lines and six strings. The four-string chord below must bring it
    // down to nine at once, with no frame in between, so leftovers of the guitar's grid would show
    // in the count.
    EXPECT_EQ(lines.childCount(), 5u + 6u);
    item->setChordData({"C", 1, {3, 0, 0, 0}, {3, -1, -1, -1}, {}});
    EXPECT_EQ(item->strings(), 4);
    EXPECT_EQ(copy.at("grid/ChordLine").childCount(), 5u + 4u);
    item->setChordData({"A#", 1, {6, 6, 7, 8, 8, 6}, {1, 1, 2, 4, 3, 1}, {}});
    // The data says base 1, but frets 6 to 8 do not fit from there, so the widget moves to the
    // lowest fret and writes its number.
    EXPECT_EQ(item->shownBaseFret(), 6);
    EXPECT_TRUE(copy.at("baseFret").activeSelf());
    EXPECT_EQ(copy.at("baseFret").get<Text>()->text(), "6");
    EXPECT_TRUE(copy.at("fingers/crossDotObj").activeSelf());

    ChordNodeStyleData& big = ChordNodeStyleData::GenerateStyleData(ChordNodeItem::ChordNodeStyle::BIG);
    // A style is one shared object and BIG is number 3, so a change made through the reference is
    // seen by later callers.
    EXPECT_EQ(&big, &ChordNodeStyleData::GenerateStyleData(3));
    EXPECT_EQ(big.CHORD_SIZE, glm::vec2(600, 700));
    // An unknown style gives zero sizes instead of failing.
    EXPECT_EQ(ChordNodeStyleData::GenerateStyleData(9).CHORD_SIZE, glm::vec2(0, 0));
}

TEST_F(ChordDiagrams, LibraryDotsOnOneFretStandApart) {
    Node& copy = TemplateLibrary::global().instantiate("prefabs/chords/chordnodeitem.lua", canvas);
    ChordNodeItem* item = copy.get<ChordNodeItem>();
    ASSERT_NE(item, nullptr);
    item->configUI(bind(item, [](ChordNodeItem& w) { applyListCellStyle(w, kLibraryCell, false); }));
    // Three neighbouring strings held on the third fret, as in a shape of Cadd9.
    item->setChordData({"Cadd9", 1, {0, 3, 3, 3, -1, -1}, {-1, 2, 3, 4, -1, -1}, {}});
    std::vector<const RectTransform*> dots;
    const Text* digit = nullptr;
    for (const auto& n : copy.at("fingers").children()) {
        // Hidden nodes are passed over, and so are nodes without a digit, leaving only the dots of
        // pressed strings.
        if (!n->activeSelf() || !n->find("Text") || n->name() == "dot") continue;
        dots.push_back(RectTransform::of(*n));
        digit = n->find("Text")->get<Text>();
    }
    ASSERT_EQ(dots.size(), 3u);
    for (std::size_t i = 0; i + 1 < dots.size(); ++i) {
        const glm::vec2 a = dots[i]->anchoredPosition(), b = dots[i + 1]->anchoredPosition();
        EXPECT_FLOAT_EQ(a.y, b.y);
        // The distance between centres less one dot's width is the free space between two edges,
        // and 4 units of it must remain.
        EXPECT_GE(std::abs(a.x - b.x) - dots[i]->sizeDelta().x, 4.f) << "the dots of strings " << i << " and " << i + 1;
    }
    // Each still holds its digit at full text size.
    ASSERT_NE(digit, nullptr);
    EXPECT_GE(digit->fontSize(), 24.f);
}

TEST_F(ChordDiagrams, TheHandPictureKeepsToItsRectangleAsItChanges) {
    Node& rig = world->scene().addRoot("FingerWorld");
    Camera& camera = rig.addChild("ViewCamera").add<Camera>();
    Node& view = canvas->addChild("HandPicture");
    RectTransform& rect = view.add<RectTransform>();
    RawImage& image = view.add<RawImage>();
    // Reads the camera's target at each call, so it stays right if a refit gives the camera
    // another texture.
    const auto pictureSize = [&] {
        return glm::ivec2{camera.targetTexture->width(), camera.targetTexture->height()};
    };
    rect.setSizeDelta({400, 300});
    // Only the scene and the image are passed in, so the camera's nodes have to be in the scene
    // before this call.
    HandPicture hand = connectHandPicture(world->scene(), image);
    ASSERT_TRUE(camera.targetTexture);
    // The picture has one and a half times the rectangle's size on each side: 400 x 300 gives 600
    // x 450.
    EXPECT_EQ(pictureSize(), glm::ivec2(600, 450));

    struct Case {
        glm::vec2 rect;
        glm::ivec2 picture;
    } cases[] = {
        {{300, 400}, {450, 600}},   // laid out upright, then turned
        {{1334, 750}, {2001, 1125}}, // grown to the whole screen
        {{2000, 500}, {2048, 512}},  // a capped side keeps the proportions
    };
    for (const Case& c : cases) {
        rect.setSizeDelta(c.rect);
        // A side is capped at 2048 and the other shrinks with it: 2000 x 500 asks for 3000 x 750,
        // which becomes 2048 x 512.
        fitHandPicture(hand, image);
        EXPECT_EQ(pictureSize(), c.picture) << c.rect.x << "x" << c.rect.y;
        EXPECT_EQ(image.texture(), camera.targetTexture.get()) << "the picture shows what the camera draws";
    }

    // A picture that has since taken the camera keeps it when another one refits.
    Node& other = canvas->addChild("Other");
    other.add<RectTransform>().setSizeDelta({200, 200});
    RawImage& otherImage = other.add<RawImage>();
    HandPicture second = connectHandPicture(world->scene(), otherImage);
    rect.setSizeDelta({500, 500});
    // The first picture no longer owns the camera's target, so its refit must leave the second
    // one's texture in place.
    fitHandPicture(hand, image);
    EXPECT_EQ(camera.targetTexture, second.texture);
}

} // namespace
} // namespace pellomar
