#include "core/nodes/game_object_panel_extend.h"
#include "core/nodes/object_pool.h"
#include "engines/score/qvt_parse.h"
#include "notation/gamelayer/musical_notation_game_layer.h"
#include "notation/glyphs/mn_sprite_set.h"
#include "notation/glyphs/notation_colors.h"
#include "notation/rules/notation_rules.h"
#include "platform/render/canvas.h"
#include "platform/render/graphic.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text.h"
#include "platform/render/texture.h"
#include "platform/ui/rect_transform.h"
#include "support/test_world.h"
#include "tune_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <functional>
#include <string>

namespace pellomar {
namespace {

using G = GameObjectPanelExtend;

std::string tune(int measures) {
    std::string t = "title: Long\ntempo: 120\n| ";
    for (int i = 0; i < measures; ++i) t += "C4/4 D4/8 E4/8 F4/4 G4/4 | ";
    return score::tuneToMusicXml(t);
}

struct LayerFixture : ::testing::Test {
    testing::TestWorld world;
    MusicalNotationGameLayer* layer = nullptr;

    void SetUp() override {
        Node& root = world.scene().addRoot("score");
        auto& rt = root.add<RectTransform>();
        rt.setSizeDelta({1000, 400});
        layer = &root.add<MusicalNotationGameLayer>();
        layer->initUI(48, 16);
    }
    void TearDown() override {
        QVTParse::qvt_freeQvtInfor();
        QVTParse::qvt_free();
    }
    int liveBeats() const {
        int n = 0;
        for (const auto& item : layer->window().items())
            if (item.kind == MusicalNotationGameLayer::KindBeat &&
                layer->window().isVisible(&item - &layer->window().items()[0]))
                ++n;
        return n;
    }
    // A layer that keeps its clef and time at its left, on a page of its size: the head stands beside it there.
    MusicalNotationGameLayer& staffOnPage(float space = 16, float height = 400) {
        Node& page = world.scene().addRoot("page");
        page.add<RectTransform>().setSizeDelta({1000, height});
        Node& staffNode = page.addChild("staff");
        staffNode.add<RectTransform>().setSizeDelta({1000, height});
        auto& staff = staffNode.add<MusicalNotationGameLayer>();
        staff.initUI(48, space);
        staff.signaturesStay = true;
        return staff;
    }
    // Measures and beats share their node names; a beat's node is the one with heads.
    Node* beatNode(int index) const {
        Node* track = layer->node().find("content/track-0/beatContentNode");
        for (std::size_t i = 0; track && i < track->childCount(); ++i) {
            Node& n = track->child(i);
            if (n.name() == "ccNode-" + std::to_string(index) && n.find("imageNode-doColor")) return &n;
        }
        return nullptr;
    }
};

TEST_F(LayerFixture, DrawsOnlyWhatIsInViewAndFollowsTheTime) {
    ASSERT_TRUE(layer->initDataStr(tune(200)));
    const int first = liveBeats();
    EXPECT_GT(first, 4);
    EXPECT_LT(first, 60); // 800 beats in the score
    ASSERT_NE(beatNode(0), nullptr);
    // Half way through, the first beats are gone and the ones at the cursor are drawn.
    const float half = layer->transport().totalTime() / 2;
    layer->setPlayTime(half);
    EXPECT_EQ(beatNode(0), nullptr);
    EXPECT_NEAR(liveBeats(), first, first / 2 + 4);
    EXPECT_FLOAT_EQ(layer->scrollX(), layer->transport().positionAt(half));
}

TEST_F(LayerFixture, TheStripThatScrollsCanBeAnotherNode) {
    ASSERT_TRUE(layer->initDataStr(tune(20)));
    Node* own = layer->GetContentNode();
    ASSERT_EQ(own, layer->GetcontentNode());
    Node& strip = world.scene().addRoot("strip");
    layer->GetContentNode(&strip);
    ASSERT_EQ(layer->GetContentNode(), &strip);
    ASSERT_NE(RectTransform::of(strip), nullptr);
    const float ownX = RectTransform::of(*own)->anchoredPosition().x;
    layer->setPlayTime(layer->transport().totalTime() / 2);
    EXPECT_FLOAT_EQ(RectTransform::of(strip)->anchoredPosition().x, -layer->scrollX());
    EXPECT_FLOAT_EQ(RectTransform::of(*own)->anchoredPosition().x, ownX);
}

TEST_F(LayerFixture, TheViewsOwnPictureTurnsOffAndTheScoreStays) {
    ASSERT_TRUE(layer->initDataStr(tune(4)));
    ASSERT_EQ(layer->GetScrollViewNode(), &layer->node());
    Graphic* surface = layer->node().get<Graphic>();
    ASSERT_NE(surface, nullptr);
    ASSERT_NE(beatNode(0), nullptr);
    // A picture drawn on the score, such as a note's head.
    Image& head = beatNode(0)->addChild("head").add<Image>();
    layer->SetScrollViewNodeState(false);
    EXPECT_FALSE(surface->enabled());
    EXPECT_TRUE(head.enabled());
    layer->SetScrollViewNodeState(true);
    EXPECT_TRUE(surface->enabled());
}

TEST_F(LayerFixture, PlayingScrollsToTheEndAndStops) {
    ASSERT_TRUE(layer->initDataStr(tune(2)));
    int ends = 0;
    layer->OnPlayEndEvent = [&] { ++ends; };
    layer->Play();
    world.seconds(layer->transport().totalTime() + 0.5f);
    EXPECT_FALSE(layer->isPlaying());
    EXPECT_EQ(ends, 1);
    EXPECT_FLOAT_EQ(layer->getPlayTime(), layer->transport().totalTime());
}

TEST_F(LayerFixture, BeatColoursHoldWhenTheBeatIsDrawnAgain) {
    ASSERT_TRUE(layer->initDataStr(tune(200)));
    layer->setBeatStatus(0, 1, beatstatus::wrong);
    auto headColor = [&](int beat) {
        Node* n = beatNode(beat);
        Node* head = n ? n->find("imageNode-doColor") : nullptr;
        return head && head->get<SpriteRenderer>() ? head->get<SpriteRenderer>()->color : Color{};
    };
    EXPECT_EQ(headColor(1), layer->statusColor(beatstatus::wrong));
    EXPECT_EQ(headColor(2), (Color{0, 0, 0, 1}));
    layer->setPlayTime(layer->transport().totalTime());
    ASSERT_EQ(beatNode(1), nullptr);
    layer->setPlayTime(0);
    EXPECT_EQ(headColor(1), layer->statusColor(beatstatus::wrong));
    layer->Reset();
    EXPECT_EQ(headColor(1), (Color{0, 0, 0, 1}));
}

TEST_F(LayerFixture, AScoreThatDoesNotLoadShowsAnEmptyStaff) {
    for (const char* bad : {"", "<score-partwise>", "not a score"}) {
        EXPECT_FALSE(layer->initDataStr(bad)) << bad;
        Node* staff = layer->node().find("content/track-0");
        ASSERT_NE(staff, nullptr);
        EXPECT_EQ(staff->find("stringContentNode")->childCount(), 5u); // the five lines
        for (const char* kind : {"measureContentNode", "beatContentNode", "lyricsContentNode"})
            EXPECT_EQ(staff->find(kind)->childCount(), 0u) << kind; // and nothing else
        layer->Play();
        EXPECT_FALSE(layer->isPlaying());
    }
    EXPECT_FALSE(layer->initData("notation/scores/no-such-score.qvt"));
}

TEST_F(LayerFixture, TheFirstSpanMarkOfEachKindIsDrawn) {
    // A crescendo and an octave line from the first note; a second crescendo later.
    ASSERT_TRUE(layer->initDataStr(score::tuneToMusicXml(
        "title: Marks\ntempo: 120\n| < 8va C4/4 D4/4 E4/4 F4/4 ! 8off | G4/4 A4/4 > B4/4 C5/4 ! |\n")));
    const TrackRender& track = layer->render().trackRenderArr[0];
    ASSERT_GE(track.crescendoRenderArr.count(), 2);
    ASSERT_GE(track.octaveABRenderArr.count(), 1);
    Node* staff = layer->node().find("content/track-0/effectContentNode");
    ASSERT_NE(staff, nullptr);
    int crescendos = 0, octaves = 0;
    for (std::size_t i = 0; i < staff->childCount(); ++i) {
        const std::string& name = staff->child(i).name();
        if (name.starts_with("ccNode-CrescendoRender")) ++crescendos;
        if (name == "ccNode-OctaveABRender0") ++octaves;
    }
    EXPECT_EQ(crescendos, track.crescendoRenderArr.count());
    EXPECT_EQ(octaves, 1);
    EXPECT_NE(staff->find("ccNode-CrescendoRender0"), nullptr);
}

TEST_F(LayerFixture, ASlideDownToTheBottomLineIsDrawn) {
    MusicalNotation::MNBeatNode node;
    node.spriteSet = &MNSpriteSet::Instance();
    BeatRender from, to;
    NoteRender n;
    n.positionIndex = 4;
    n.slide = 1;
    from.noteRenderLinearArr = Array<NoteRender>(std::vector<NoteRender>{n});
    from.length = 1;
    n.positionIndex = 0; // E4 on a treble staff: the bottom line
    n.slide = 0;
    to.noteRenderLinearArr = Array<NoteRender>(std::vector<NoteRender>{n});
    to.beatRenderIndex = 1;
    to.beatOffsetWidth = 120;
    const Array<BeatRender> beats(std::vector<BeatRender>{from, to});
    node.beatRenderArr = &beats;
    node.beatCount = 2;
    node.beatRender = from;
    node.initBeatNode(0.53f);
    node.drawSlide();
    ASSERT_EQ(node.getGameObject()->childCount(), 1u);
    EXPECT_GT(node.getGameObject()->child(0).transform().localEulerAngles().z, 180); // falling to the line
}

std::string twoHands() {
    return score::tuneToMusicXml("title: Hands\ntempo: 120\nstaves: 2\n1: | C5/4 D5/4 E5/4 F5/4 | G5/1 |\n"
                                 "2: | C3/2 G3/2 | C3/1 |\n");
}

TEST_F(LayerFixture, AGameBeamsByItsOwnRuleWhateverLoadsTheScore) {
    // Eight eighths: the engine beams them by halves; the rule below beams them by quarters.
    const std::string xml = score::tuneToMusicXml(
        "title: Beams\ntempo: 120\nstaves: 2\n1: | C5/8 D5/8 E5/8 F5/8 G5/8 A5/8 B5/8 C6/8 |\n2: | C3/1 |\n");
    const std::string path = ::testing::TempDir() + "game_beams.musicxml";
    {
        std::ofstream out(path);
        out << xml;
    }
    int asked = 0;
    layer->groupCallback = [&asked](const Array<int>&, const Array<int>&, const Array<int>&, int, int, int,
                                    int& outLen) {
        ++asked;
        outLen = 4;
        return Array<int>(std::vector<int>{1, 1, 1, 1});
    };
    const auto groups = [this] { return layer->render().trackRenderArr[0].measureRenderArr[0].lineGroupArr.vector(); };
    struct Case {
        const char* what;
        std::function<void()> step;
        std::vector<int> groups;
    } cases[] = {
        {"a score file", [&] { ASSERT_TRUE(layer->initData(path)); }, {2, 2, 2, 2}},
        {"shown again after another score",
         [&] {
             QVTParse::parseStr(tune(1));
             layer->setHandMode(1);
             layer->setHandMode(2);
         },
         {2, 2, 2, 2}},
        {"a score as text, which the engine beams", [&] { ASSERT_TRUE(layer->initDataStr(xml)); }, {4, 4}},
    };
    for (const Case& c : cases) {
        c.step();
        EXPECT_EQ(groups(), c.groups) << c.what;
    }
    EXPECT_GT(asked, 0);
}

TEST_F(LayerFixture, GamesTakePartInDrawingThroughHooks) {
    int refused = 0, built = 0, measures = 0;
    layer->OnCreateMeasureNodeEvent =
        detached([&measures](const TrackRender&, int, Node*, const MeasureRender&) { ++measures; });
    layer->IsCreateBeatNodeEvent = detached([](const TrackRender&, int i, const BeatRender&) { return i != 1; });
    layer->OnCreateBeatNodeEvent = detached([&](const TrackRender&, int i, Node* n, const BeatRender&) {
        ++built;
        if (i == 1 && n && n->childCount() == 0) ++refused;
    });
    ASSERT_TRUE(layer->initDataStr(tune(2)));
    EXPECT_EQ(refused, 1); // the refused beat keeps its named, empty node
    EXPECT_GT(built, 4);
    EXPECT_GT(measures, 0);
    layer->initUI(48, 16); // set-up again forgets three of the hooks
    EXPECT_FALSE(layer->IsCreateBeatNodeEvent);
    EXPECT_FALSE(layer->OnCreateBeatNodeEvent);
    EXPECT_TRUE(layer->OnCreateMeasureNodeEvent);
}

// A beam joins the stems of the beats the layer draws: where a game shows beats as pictures of its own, their group
// keeps no beam running over nothing.
TEST_F(LayerFixture, ABeamGoesWithTheBeatsAGameDrawsItself) {
    const std::string eighths = score::tuneToMusicXml("title: T\ntempo: 120\n| C4/8 D4/8 E4/8 F4/8 G4/8 A4/8 B4/8 C5/8 |");
    const auto drawn = [&](std::function<bool(int)> keep) {
        if (keep)
            layer->IsCreateBeatNodeEvent =
                detached([keep](const TrackRender&, int i, const BeatRender&) { return keep(i); });
        EXPECT_TRUE(layer->initDataStr(eighths));
        const Node* measure = layer->node().find("content/track-0/measureContentNode/ccNode-0");
        const auto count = [](auto& self, const Node& n) -> int {
            int c = 1;
            for (std::size_t i = 0; i < n.childCount(); ++i) c += self(self, n.child(i));
            return c;
        };
        const int n = measure ? count(count, *measure) : -1;
        layer->initUI(48, 16);
        return n;
    };
    const int all = drawn(nullptr), allByHook = drawn([](int) { return true; }), none = drawn([](int) { return false; }),
              firstGroupless = drawn([](int i) { return i != 0; });
    EXPECT_EQ(allByHook, all);
    EXPECT_LT(none, firstGroupless) << "no beam over pictures";
    EXPECT_LT(firstGroupless, all) << "the first group's beam goes, the second's stays";
}

// A picture of another drawer that shares the glyphs' pool name (a rhythm game's pulse picture) and was put back
// into that pool is not drawn as a glyph: the staff's glyphs are sprites, never a stretched picture.
TEST_F(LayerFixture, APictureOfTheSameNameIsNoGlyph) {
    auto picture = Sprite::create(std::make_shared<Texture>(8, 8, Color{0, 0, 1, 1}));
    ASSERT_TRUE(layer->initDataStr(tune(2)));
    for (int i = 0; i < 40; ++i) {
        Node& stray = world.scene().addRoot("imageNode");
        stray.add<RectTransform>();
        stray.add<Image>().setSprite(picture);
        ObjectPool::getInstance().put("imageNode", stray);
    }
    layer->ReloadStave();
    world.frames(2);
    int glyphs = 0;
    std::function<void(Node&)> walk = [&](Node& n) {
        if (n.name().rfind("imageNode", 0) == 0) {
            ++glyphs;
            EXPECT_EQ(n.get<Image>(), nullptr) << "a glyph is a sprite, not a picture";
        }
        for (std::size_t i = 0; i < n.childCount(); ++i) walk(n.child(i));
    };
    walk(layer->node());
    EXPECT_GT(glyphs, 0);
}

// Chord names and a volta bracket over the first staff stay in view: the staves move down as far as that takes and
// the low notes of the last staff allow, while a score without them stays centred.
// A game whose judge line is drawn wider than the room the score leaves it keeps the opening clef and time clear of
// it: both stand further left by the clearance asked, and the first bar's notes stay where they were.
TEST_F(LayerFixture, TheOpeningSignaturesStandClearOfAWideJudgeLine) {
    const auto head = [&](float clearance) {
        layer->judgeClearance = clearance;
        EXPECT_TRUE(layer->initDataStr(tune(2)));
        world.frames(1);
        Node* bar = layer->node().find("content/track-0/measureContentNode/ccNode-0");
        Node* clef = bar ? bar->find("imageNode-celfNode") : nullptr;
        Node* time = bar ? bar->find("ccNode-group") : nullptr;
        Node* note = beatNode(0);
        EXPECT_TRUE(clef && time && note);
        return std::array<float, 3>{clef ? clef->transform().localPosition().x : 0, time ? G::getPosition(*time).x : 0,
                                    note ? G::getPosition(*note).x : 0};
    };
    const auto plain = head(0);
    const auto clear = head(28);
    EXPECT_FLOAT_EQ(clear[0], plain[0] - 28) << "the clef";
    EXPECT_FLOAT_EQ(clear[1], plain[1] - 28) << "the time";
    EXPECT_FLOAT_EQ(clear[2], plain[2]) << "the first note";
}

TEST_F(LayerFixture, WhatStandsOverTheFirstStaffStaysInView) {
    RectTransform::of(layer->node())->setSizeDelta({1000, 416});
    layer->initUI(48, 20, 182);
    auto firstY = [&] { return RectTransform::of(*layer->node().find("content/track-0"))->anchoredPosition().y; };
    ASSERT_TRUE(layer->initDataStr(twoHands()));
    const float centred = 208 - 40 + 91;
    EXPECT_FLOAT_EQ(firstY(), centred);
    ASSERT_TRUE(layer->initDataStr(score::tuneToMusicXml("title: Ending\ntempo: 120\nstaves: 2\n"
                                                         "1: |: [C] C5/4 D5/4 E5/4 F5/4 |1 [G] G5/1 :|2|2 C5/1 |\n"
                                                         "2: |: C3/1 |1 G2/1 :|2|2 C3/1 |\n")));
    EXPECT_LT(firstY(), centred);
    EXPECT_LE(firstY() + MusicalNotation::MNMeasureNode::alternateTop(20), 416);
    EXPECT_GE(firstY() - 182, 2 * 20) << "the low notes under the second staff";
}

// A game moves its score into a result panel of another height and draws it again there: the staves, and the
// signatures that stay at the left, stand where that view's height places them, not where the old one did.
TEST_F(LayerFixture, AScoreMovedIntoAShorterViewStandsInIt) {
    auto& staff = staffOnPage(16, 340);
    Node& page = *staff.node().parent();
    auto& rt = *RectTransform::of(staff.node());
    ASSERT_TRUE(staff.initDataStr(twoHands()));
    auto yOf = [&](const char* path) { return RectTransform::of(*page.find(path))->anchoredPosition().y; };
    const float tall = yOf("staff/content/track-0");
    rt.setSizeDelta({1000, 300});
    staff.ReloadStave();
    const float moved = yOf("staff/content/track-0"), headMoved = yOf("staveHead/track-0");
    EXPECT_LT(moved, tall);
    EXPECT_LE(moved + 4 * 16, 300) << "the first staff's top line in view";
    ASSERT_TRUE(staff.initDataStr(twoHands()));
    EXPECT_FLOAT_EQ(moved, yOf("staff/content/track-0")) << "as a score laid out in the shorter view";
    EXPECT_FLOAT_EQ(headMoved, yOf("staveHead/track-0"));
    EXPECT_FLOAT_EQ(yOf("staff/content/track-1") - moved, yOf("staveHead/track-1") - headMoved);
}

// A screen drawn for landscape turns as it opens in an edition held upright, after its score may already have been
// drawn in the upright view: the staves, the signatures beside them, the cursor and the room past the score's end
// then stand as in a score laid out in the turned view, with nothing asked of the game.
TEST_F(LayerFixture, AViewThatTurnsAfterItsScoreIsDrawnStandsTheStavesInTheNewOne) {
    auto& staff = staffOnPage(16, 900);
    Node& page = *staff.node().parent();
    RectTransform::of(staff.node())->stretch();
    ASSERT_TRUE(staff.initDataStr(twoHands()));
    staff.SetCursorNodeSprite(MNSpriteSet::Instance().unit44, Color{1, 1, 1, 1});
    auto yOf = [&](const char* path) { return RectTransform::of(*page.find(path))->anchoredPosition().y; };
    auto widthOf = [&](const char* path) { return RectTransform::of(*page.find(path))->sizeDelta().x; };
    RectTransform::of(page)->setSizeDelta({1600, 340});
    const float first = yOf("staff/content/track-0"), second = yOf("staff/content/track-1");
    const float head = yOf("staveHead/track-0"), cursor = yOf("staff/cursor"), content = widthOf("staff/content");
    EXPECT_LE(first + 4 * 16, 340) << "the first staff's top line in view";
    ASSERT_TRUE(staff.initDataStr(twoHands()));
    staff.SetCursorNodeSprite(MNSpriteSet::Instance().unit44, Color{1, 1, 1, 1});
    EXPECT_FLOAT_EQ(first, yOf("staff/content/track-0"));
    EXPECT_FLOAT_EQ(second, yOf("staff/content/track-1"));
    EXPECT_FLOAT_EQ(head, yOf("staveHead/track-0"));
    EXPECT_FLOAT_EQ(cursor, yOf("staff/cursor"));
    EXPECT_FLOAT_EQ(content, widthOf("staff/content"));
}

// Notes of an octave over or under the tonic's keep their degree's colour and glyph; only the upper do is marked,
// in ink, so that no head is drawn white on the page.
TEST_F(LayerFixture, OnlyTheUpperDoIsMarkedByItsOctave) {
    MusicalNotation::MNBeatNode beat;
    const MNSpriteSet& set = MNSpriteSet::Instance();
    beat.spriteSet = &MNSpriteSet::Instance();
    const auto& colours = MusicalNotation::MNBeatNode::gameBeatColors();
    struct Case {
        int degree, octave;
        Color colour;
        const Sprite* glyph;
    } cases[] = {
        {1, 0, colours[0], set.game_do.get()},      {2, 1, colours[1], set.game_re.get()},
        {5, -1, colours[4], set.game_sol.get()},    {1, 1, mncolor::black, set.game_do1.get()},
        {1, 2, mncolor::black, set.game_do1.get()},
    };
    for (const Case& c : cases) {
        NoteRender n;
        n.numbered1 = static_cast<int8_t>(c.degree);
        n.octave1 = static_cast<int8_t>(c.octave);
        const Color got = MusicalNotation::MNBeatNode::getGameBeatColor(n);
        EXPECT_TRUE(got.r == c.colour.r && got.g == c.colour.g && got.b == c.colour.b) << c.degree << "/" << c.octave;
        EXPECT_EQ(beat.getGameNoteNumSprite(n).get(), c.glyph) << c.degree << "/" << c.octave;
    }
}

// A chord name stands five spaces up, or higher where a note under it reaches past that.
TEST_F(LayerFixture, ChordNamesRiseOverHighNotes) {
    ASSERT_TRUE(layer->initDataStr(
        score::tuneToMusicXml("title: Chords\ntempo: 120\n| [C] C4/4 D4/4 E4/4 F4/4 | [G] C6/4 B5/4 A5/4 G5/4 |\n")));
    Node* chords = layer->node().find("content/track-0/chordContentNode");
    ASSERT_NE(chords, nullptr);
    ASSERT_EQ(chords->childCount(), 2u);
    const float sp = 16;
    EXPECT_FLOAT_EQ(G::getPosition(chords->child(0)).y, 5 * sp);
    const float c6 = layer->GetBeatRender(0, 4).startY;
    EXPECT_GE(G::getPosition(chords->child(1)).y + 0.6f * sp, c6 + 0.4f * sp) << "the name's foot over the C6";
}

TEST_F(LayerFixture, TwoPianoStavesAreTheTwoHands) {
    ASSERT_TRUE(layer->initDataStr(twoHands()));
    EXPECT_EQ(layer->CurTrackIndex(), 0);
    EXPECT_EQ(layer->CombineTrackIndex(), 1);
    EXPECT_EQ(layer->RightHandTrackIndex(), 0);
    EXPECT_EQ(layer->LeftHandTrackIndex(), 1);
    EXPECT_TRUE(layer->CombineFlag());
    ASSERT_NE(layer->GetstaveLeftNode(), nullptr); // the system's bracket
    EXPECT_EQ(layer->GetstaveLeftNode()->childCount(), 4u);
    layer->setHandMode(1);
    EXPECT_EQ(layer->shownTracks(), std::vector<int>{1});
    EXPECT_FALSE(layer->CombineFlag());
    layer->setHandMode(2);
    EXPECT_EQ(layer->shownTracks(), (std::vector<int>{0, 1}));
    layer->setHandMode(7); // no such mode
    EXPECT_EQ(layer->shownTracks(), (std::vector<int>{0, 1}));
    // A chosen list of staves keeps the play position; one with no track of the score changes nothing.
    layer->setPlayTime(1.5f);
    layer->showTrackList({1});
    EXPECT_EQ(layer->shownTracks(), std::vector<int>{1});
    EXPECT_FLOAT_EQ(layer->getPlayTime(), 1.5f);
    layer->showTrackList({4, -1});
    EXPECT_EQ(layer->shownTracks(), std::vector<int>{1});
    layer->showTrackList({1, 1, 0});
    EXPECT_EQ(layer->shownTracks(), (std::vector<int>{1, 0}));
}

TEST_F(LayerFixture, NothingOfTheScoreSortsAboveItsHost) {
    // Heads, their inner discs and numbers, stems and lines all sort with the host: a picture the host lays over the
    // score in the tree (a cover, a card) hides them, without a sorting of its own.
    ASSERT_TRUE(layer->initDataStr(twoHands()));
    int glyphs = 0;
    std::function<void(Node&)> walk = [&](Node& n) {
        if (const auto* r = n.get<SpriteRenderer>(); r && n.activeInHierarchy()) {
            ++glyphs;
            EXPECT_EQ(r->sortingOrder, 0) << n.name();
        }
        for (std::size_t i = 0; i < n.childCount(); ++i) walk(n.child(i));
    };
    walk(layer->node());
    EXPECT_GT(glyphs, 20);
}

TEST_F(LayerFixture, AGamesCursorPictureSpansTheStavesItPlays) {
    ASSERT_TRUE(layer->initDataStr(twoHands()));
    layer->SetCursorNodeSprite(MNSpriteSet::Instance().unit44, Color{1, 1, 1, 1});
    const RectTransform* cursor = RectTransform::of(*layer->node().find("cursor"));
    auto baseOf = [&](int part) {
        return RectTransform::of(*layer->node().find("content/track-" + std::to_string(part)))->anchoredPosition().y;
    };
    // From a space under the bass staff's bottom line to a space over the treble staff's top line.
    const float sp = 16;
    EXPECT_FLOAT_EQ(cursor->anchoredPosition().y, baseOf(1) - sp);
    EXPECT_FLOAT_EQ(cursor->anchoredPosition().y + cursor->sizeDelta().y, baseOf(0) + 5 * sp);
    // One hand's staff alone: the cursor spans that one.
    layer->setHandMode(1);
    cursor = RectTransform::of(*layer->node().find("cursor"));
    EXPECT_FLOAT_EQ(cursor->anchoredPosition().y, baseOf(0) - sp);
    EXPECT_FLOAT_EQ(cursor->sizeDelta().y, 6 * sp);
    // A game's own cursor keeps the size of its picture.
    layer->SetCursorNodeSprite(MNSpriteSet::Instance().unit44, Color{1, 1, 1, 1}, true);
    EXPECT_FLOAT_EQ(cursor->sizeDelta().y, layer->node().find("cursor")->get<Image>()->preferredSize().y);
}

TEST_F(LayerFixture, ChoosingABeatMarksItAndChoosingItAgainClearsIt) {
    ASSERT_TRUE(layer->initDataStr(twoHands()));
    std::vector<std::pair<int, int>> chosen;
    layer->onBeatSelectedEvent = detached([&chosen](int part, int beat) { chosen.emplace_back(part, beat); });
    layer->setSelectedBeatIndex(1, 1);
    ASSERT_NE(layer->node().find("content/track-1/selectedContentNode/selectedNode"), nullptr);
    layer->setSelectedBeatIndex(1, 1);
    EXPECT_EQ(chosen, (std::vector<std::pair<int, int>>{{1, 1}, {-1, -1}}));
    // The nearest beat to a point of the strip.
    const float x = layer->GetBeatRender(0, 2).beatOffsetWidth + layer->CURSOR_OFFSET_WIDTH + 0.7f * 16 + 2;
    layer->_findNearestBeatOffsetWidth(x, 0);
    EXPECT_EQ(layer->selectedBeatIndex, 2);
}

TEST_F(LayerFixture, PartsAndKindsOfNodesHideAndTheViewMovesToABeat) {
    ASSERT_TRUE(layer->initDataStr(twoHands()));
    layer->HiddenBeatNodeByIndex(1, true);
    EXPECT_TRUE(layer->partContent(0, "beatContentNode")->activeSelf());
    EXPECT_FALSE(layer->partContent(1, "beatContentNode")->activeSelf());
    layer->hiddenLyricsNode(true);
    EXPECT_FALSE(layer->partContent(0, "lyricsContentNode")->activeSelf());
    EXPECT_EQ(layer->partContent(2, "beatContentNode"), nullptr);
    layer->GoToBeatIndex(0, 3);
    EXPECT_NEAR(layer->scrollX(), layer->GetBeatRender(0, 3).beatOffsetWidth, 0.5f);
    EXPECT_FALSE(layer->EnableScroll());
    EXPECT_NEAR(layer->getBeatOffset(0, 3), 0, 0.5f);
}

TEST_F(LayerFixture, TempoMarksArePassedAndTapsJudgedAgainstThem) {
    ASSERT_TRUE(layer->initDataStr(tune(2)));
    int marks = 0;
    std::vector<int> taps;
    layer->onTempoCollisionEvent = detached([&marks](float, int) { ++marks; });
    layer->onTempoTapCallback = detached([&taps](int result, int) { taps.push_back(result); });
    layer->Play();
    EXPECT_FALSE(layer->EnableScroll()); // playing locks scrolling by hand
    world.seconds(2.01f);                // a bar of 4/4 at 120: four marks from the start
    layer->onTempoTap();                 // right on a mark
    world.seconds(0.25f);
    layer->onTempoTap(); // half way between two marks
    EXPECT_EQ(taps, (std::vector<int>{1, 0}));
    world.seconds(layer->transport().totalTime());
    EXPECT_EQ(marks, 7); // two bars of four marks: every one after the first is reached
}

TEST_F(LayerFixture, MovingWhileIdleFindsTheBeatUnderThePlayPosition) {
    ASSERT_TRUE(layer->initDataStr(tune(4)));
    const BeatRender b = layer->GetBeatRender(0, 6);
    layer->setPlayTime(b.beatOffsetTime + 0.01f);
    EXPECT_EQ(layer->GetCurBeatIndex(0), 6);
    EXPECT_EQ(layer->GetNextBeatIndex(0), 7);
    std::vector<int> reached;
    layer->onBeatCollisionEvent = detached([&reached](float, int, int beat) { reached.push_back(beat); });
    layer->Play();
    world.seconds(0.6f);
    ASSERT_FALSE(reached.empty());
    EXPECT_EQ(reached.front(), 7); // play goes on from there
}

TEST_F(LayerFixture, BarLinesStandInTheRoomThePreviousNoteLeaves) {
    ASSERT_TRUE(layer->initDataStr(twoHands()));
    EXPECT_FLOAT_EQ(layer->calSplitX(0), 0); // the first measure's line is at its start
    const float split = layer->calSplitX(1);
    EXPECT_LT(split, 0);
    EXPECT_GE(split, -layer->mnRenderInfor.baseNoteWidth); // never further than one base note
    // Both parts leave room: the line moves only as far as the tighter one allows.
    const MeasureRender m = layer->GetMeasureRender(0, 1);
    const float head = MusicalNotation::MNNode::w(MNSpriteSet::Instance().noteHeadWhole) * layer->DRAW_GLOBAL_SCALE;
    const float right = layer->GetBeatRender(0, m.beatOffsetLength - 1).beatWidth - head;
    const MeasureRender m2 = layer->GetMeasureRender(1, 1);
    const float left = layer->GetBeatRender(1, m2.beatOffsetLength - 1).beatWidth - head;
    const float base = layer->mnRenderInfor.baseNoteWidth;
    auto room = [&](float free) { return free / 2 >= base ? -base : -free / 2; };
    EXPECT_FLOAT_EQ(split, std::max(room(right), room(left)));
}

TEST_F(LayerFixture, BesideATeachersVideoBarLinesRunTheSplitHeight) {
    // The tallest glyph of a measure's node: its bar line.
    auto barHeight = [this] {
        Node* measure = layer->node().find("content/track-0/measureContentNode/ccNode-1");
        float tallest = 0;
        for (std::size_t i = 0; measure && i < measure->childCount(); ++i)
            tallest = std::max(tallest, measure->child(i).transform().localScale().y);
        return tallest;
    };
    ASSERT_TRUE(layer->initDataStr(tune(3)));
    const float overStaff = barHeight();
    ASSERT_GT(overStaff, 0);
    layer->isHaveVideo = true;
    layer->splitHeight = 300;
    layer->ReloadStave();
    world.frames(2);
    EXPECT_NEAR(barHeight() / overStaff, 300 / (4 * layer->LineSpaceHeight()), 1e-3);
}

TEST_F(LayerFixture, GamesHangTheirOwnNodesOnBeatsAndTempoMarksInView) {
    int made = 0, removed = 0, marks = 0;
    Scene* scene = &world.scene();
    layer->OnCustomBeatNodeCreateEvent = detached([&made, scene](int, int) {
        ++made;
        return &scene->addRoot("fruit");
    });
    layer->OnCustomBeatNodeRemoveEvent = detached([&removed](int, int) -> Node* {
        ++removed;
        return nullptr;
    });
    layer->OnCustomTempoNodeCreateEvent = detached([&marks](int, int) -> Node* {
        ++marks;
        return nullptr;
    });
    ASSERT_TRUE(layer->initDataStr(tune(200)));
    Node* custom = layer->partContent(0, "customContentNode");
    ASSERT_NE(custom, nullptr);
    EXPECT_EQ(static_cast<int>(custom->childCount()), made);
    EXPECT_GT(made, 4);
    ASSERT_NE(custom->find("ccNode-0/fruit"), nullptr);
    EXPECT_GT(marks, 4);
    EXPECT_GT(layer->partContent(0, "customTempoContentNode")->childCount(), 4u);
    layer->setPlayTime(layer->transport().totalTime() / 2);
    EXPECT_GT(removed, 4); // those that left the view were handed back
    EXPECT_EQ(custom->find("ccNode-0"), nullptr);
}

// Nodes are pooled: the node of a beat whose heads faded out at the view's start comes back for a tempo mark further
// on, and a game's picture hung on it must show, not stay faded with the beat it stood for.
TEST_F(LayerFixture, APictureOnATempoMarkShowsAfterTheHeadsBeforeItFaded) {
    Scene* scene = &world.scene();
    layer->OnCustomTempoNodeCreateEvent = detached([scene](int, int index) -> Node* {
        return &scene->addRoot("gem-" + std::to_string(index));
    });
    layer->initUI(120, 20);
    std::string bars = "| ";
    for (int i = 0; i < 12; ++i) bars += "C4/4 C4/4 G4/4 G4/4 | A4/4 A4/4 G4/2 | ";
    ASSERT_TRUE(layer->initDataStr(score::tuneToMusicXml("title: Twinkle\ntempo: 90\n" + bars)));
    const float total = layer->transport().totalTime();
    int seen = 0, hidden = 0;
    for (float t = 0; t < total / 2; t += 0.05f) {
        layer->setPlayTime(t);
        Node* marks = layer->partContent(0, "customTempoContentNode");
        ASSERT_NE(marks, nullptr);
        const float viewStart = maskRectOf(layer->node()).x;
        for (std::size_t i = 0; i < marks->childCount(); ++i) {
            Node& holder = marks->child(i);
            if (screenPointOf(holder).x < viewStart + 100) continue;
            ++seen;
            if (groupStateOf(holder).alpha < 1) ++hidden;
        }
    }
    EXPECT_GT(seen, 100);
    EXPECT_EQ(hidden, 0) << "pictures on tempo marks in view left faded, of " << seen;
}

TEST_F(LayerFixture, SectionsGetTeacherAndLearnerStripsBehindTheStaff) {
    layer->initUI(48, 16, 200, 0, false, 200, false, true, true);
    ASSERT_TRUE(layer->initDataStr(tune(6)));
    SectionBgTip tip;
    tip.startBeatIndexArr = {0, 10};
    tip.endBeatIndexArr = {4, 14}; // the beats of bars 1 to 2, and of bars 3 to 4
    tip.bgHeigth = 60;
    layer->setSectionBgTip(tip);
    EXPECT_EQ(layer->teacherSectionStartMeasures(), (std::vector<int>{0, 2}));
    EXPECT_EQ(layer->studentSectionStartMeasures(), (std::vector<int>{1, 3}));
    Node* strips = layer->partContent(0, "sectionBgTipContentNode");
    ASSERT_NE(strips, nullptr);
    EXPECT_EQ(strips->childCount(), 4u);
    EXPECT_EQ(layer->node().find("content/track-0")->child(0).name(), "sectionBgTipContentNode"); // drawn first
    // A strip over two measures spans them from bar line to bar line.
    const float two = layer->GetMeasureRender(0, 0).measureWidth + layer->GetMeasureRender(0, 1).measureWidth;
    EXPECT_FLOAT_EQ(layer->GetEachSectionWidth(0, 1), two - std::abs(layer->calSplitX(2)));
    // Playing lays the strips under the staff lines, both still above whatever the host draws the layer over (a
    // game's backdrop shares the host's sorting): below it the child never saw them.
    Canvas& host = layer->node().add<Canvas>();
    host.sortingOrder = 3;
    layer->Reset();
    const Canvas* c = strips->get<Canvas>();
    const Canvas* lines = layer->partContent(0, "stringContentNode")->get<Canvas>();
    ASSERT_NE(c, nullptr);
    ASSERT_NE(lines, nullptr);
    EXPECT_TRUE(c->overrideSorting);
    EXPECT_EQ(c->sortingOrder, 3);
    EXPECT_EQ(lines->sortingOrder, 3);
    // At the end the staff lines come over the rest of the layer.
    layer->SetStringContentNodeCanvas(true, 1);
    EXPECT_EQ(lines->sortingOrder, 4);
}

TEST_F(LayerFixture, MarksStandAwayFromTheStemAndPedalsClearADynamic) {
    MNSpriteSet& set = MNSpriteSet::Instance();
    auto marked = [&](int direction, bool loud) {
        BeatRender b;
        NoteRender n;
        n.positionIndex = 4;
        n.isAccented = 1;
        n.dynamic = loud ? 7 : 5;
        b.noteRenderLinearArr = Array<NoteRender>(std::vector<NoteRender>{n});
        b.length = 1;
        b.duration = 4;
        b.direction = static_cast<int8_t>(direction);
        b.startY = 32;
        b.endY = direction >= 1 ? 80.f : -16.f;
        b.isPedalStart = 1;
        return b;
    };
    struct Case {
        int direction;
        bool loud;
        bool accentAbove;
    };
    std::vector<float> pedals;
    for (auto [direction, loud, above] : {Case{-1, false, true}, Case{1, false, false}, Case{1, true, false}}) {
        const Array<BeatRender> beats(std::vector<BeatRender>{marked(direction, loud)});
        MusicalNotation::MNBeatNode node;
        node.spriteSet = &set;
        node.beatRenderArr = &beats;
        node.beatCount = 1;
        node.beatRender = beats[0];
        node.initBeatNode(0.53f);
        node.drawBeatEffect();
        float accentY = 0, pedalY = 0;
        bool dynamic = false;
        Node& o = *node.getGameObject();
        for (std::size_t i = 0; i < o.childCount(); ++i) {
            const auto* r = o.child(i).get<SpriteRenderer>();
            const Sprite* s = r ? r->sprite() : nullptr;
            if (s == set.accented.get()) accentY = o.child(i).transform().localPosition().y;
            if (s == set.pedalStart.get()) pedalY = o.child(i).transform().localPosition().y;
            if (s == set.dynamic_ff.get()) dynamic = true;
        }
        EXPECT_EQ(accentY > 4 * 16, above) << direction;
        EXPECT_EQ(accentY < 0, !above) << direction;
        EXPECT_EQ(dynamic, loud); // a first mf is not written; a first ff is
        EXPECT_EQ(node.drewDynamic, loud);
        pedals.push_back(pedalY);
    }
    EXPECT_NEAR(pedals[1] - pedals[2], 25, 0.01f); // under a dynamic the pedal mark stands 25 further down
}

TEST_F(LayerFixture, ALayerKeepsItsRenderWhileAnotherLoads) {
    ASSERT_TRUE(layer->initDataStr(tune(2)));
    void* mine = layer->MusicScoreRenderPtr();
    ASSERT_NE(mine, nullptr);
    Node& other = world.scene().addRoot("other");
    other.add<RectTransform>().setSizeDelta({800, 300});
    auto& second = other.add<MusicalNotationGameLayer>();
    second.initUI(48, 16);
    ASSERT_TRUE(second.initDataStr(tune(3)));
    EXPECT_NE(second.MusicScoreRenderPtr(), mine);
    EXPECT_EQ(layer->MusicScoreRenderPtr(), mine); // still held for this layer's MIDI player
    destroyNow(other);
    world.frames(1);
    EXPECT_EQ(layer->MusicScoreRenderPtr(), mine);
}

// A tie across a line break is drawn as two halves, each a short arc from its head towards the break, so that
// neither runs back through the lower line's clef.
TEST_F(LayerFixture, ATieAcrossALineBreakIsDrawnInTwoHalves) {
    RectTransform::of(layer->node())->setSizeDelta({400, 400});
    layer->initUI(48, 16, 100, 0, true);
    ASSERT_TRUE(layer->initDataStr(score::tuneToMusicXml(
        "title: Lines\ntempo: 120\n| C5/4 D5/4 E5/4 F5/4 | G5/4 A5/4 B5/4 C5/4~ | C5/4 D5/4 E5/4 F5/4 |\n")));
    const auto& lines = layer->multipleLineRenderArr;
    ASSERT_GE(lines.size(), 2u);
    // The tied note is beat 7, the last of the second measure; find the line it ends.
    std::size_t L = 0;
    while (L + 1 < lines.size() && lines[L].beatEndIndexArr[0] != 7) ++L;
    ASSERT_LT(L + 1, lines.size()) << "the break falls after the tied note";
    const int last = 7, first = lines[L + 1].beatStartIndexArr[0];
    ASSERT_EQ(first, last + 1);
    auto arcs = [&](int line, int beat) {
        std::vector<float> widths;
        Node* beats = layer->node().find("multipleContentNode/lineNode-" + std::to_string(line) +
                                         "/contentNode/part1ContentNode/beatContentNode");
        for (std::size_t i = 0; beats && i < beats->childCount(); ++i) {
            Node& b = beats->child(i);
            if (b.name() != "ccNode-" + std::to_string(beat) || !b.find("imageNode-doColor")) continue;
            for (std::size_t k = 0; k < b.childCount(); ++k)
                if (auto* r = b.child(k).get<SpriteRenderer>(); r && r->sprite() == MNSpriteSet::Instance().tile.get())
                    widths.push_back(MusicalNotation::MNNode::w(r->sprite()) * b.child(k).transform().localScale().x /
                                     100);
        }
        return widths;
    };
    const int upper = static_cast<int>(L), lower = upper + 1;
    ASSERT_EQ(arcs(upper, last).size(), 1u) << "the first half, at the upper line's end";
    ASSERT_EQ(arcs(lower, first).size(), 1u) << "the second half, at the lower line's start";
    EXPECT_LE(arcs(lower, first)[0], 2 * 16 + 0.01f);
}

TEST_F(LayerFixture, ThePageLayoutCutsTheScoreIntoLinesAndWalksThem) {
    layer->initUI(48, 16, 100, 0, true);
    EXPECT_FLOAT_EQ(layer->CURSOR_OFFSET_WIDTH, 0); // lines start at the left edge
    ASSERT_TRUE(layer->initDataStr(score::tuneToMusicXml(
        "title: Lines\ntempo: 120\n| < C4/4 D4/4 E4/4 F4/4 | G4/4 A4/4 B4/4 C5/4 ! | C5/2 G4/2 | E4/2 C4/2 | "
        "C4/4 D4/4 E4/4 F4/4 | G4/1 | C4/1 | G4/1 |\n")));
    const auto& lines = layer->multipleLineRenderArr;
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines.front().measureStartIndex, 0);
    EXPECT_EQ(lines.back().measureEndIndex, layer->render().trackRenderArr[0].measureRenderArr.count() - 1);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].measureStartIndex, lines[i - 1].measureEndIndex + 1);
        EXPECT_EQ(lines[i].beatStartIndexArr[0], lines[i - 1].beatEndIndexArr[0] + 1);
        EXPECT_FLOAT_EQ(lines[i].lineOffsetHeight, layer->MULTIPLE_LINE_HEIGHT * static_cast<float>(i));
    }
    EXPECT_FLOAT_EQ(layer->MULTIPLE_LINE_HEIGHT, 4 * 16 + 100); // one part
    // A line's staff begins just before its clef, not a signature's room further left.
    {
        const std::string part = "multipleContentNode/lineNode-1/contentNode/part1ContentNode/";
        Node* strings = layer->node().find(part + "stringContentNode");
        Node* measure =
            layer->node().find(part + "measureContentNode/ccNode-" + std::to_string(lines[1].measureStartIndex));
        Node* clef = measure ? measure->find("imageNode-celfNode") : nullptr;
        ASSERT_TRUE(strings && clef && strings->childCount() > 0);
        // The staff lines are bars of the 4-pixel sprite scaled to their length; the clef a glyph at the layer's
        // scale, centred on its position.
        const Node& line0 = strings->child(0);
        const float staffLeft = G::getPosition(*strings).x + line0.transform().localPosition().x -
                                line0.transform().localScale().x * 4 / 100 / 2;
        const float clefLeft = G::getPosition(*measure).x + clef->transform().localPosition().x -
                               MusicalNotation::MNNode::w(clef->get<SpriteRenderer>()->sprite()) * (16.f / 30) / 2;
        EXPECT_LT(staffLeft, clefLeft);
        EXPECT_GT(staffLeft, clefLeft - 16);
    }
    ASSERT_NE(layer->node().find("multipleContentNode/lineNode-0/contentNode/part1ContentNode/beatContentNode"),
              nullptr);
    // Play walks the judge line along the first line, then the next line comes to the top.
    layer->Play();
    world.seconds(0.5f);
    EXPECT_EQ(layer->curLineIndex, 0);
    const float second = layer->GetBeatRender(0, lines[1].beatStartIndexArr[0]).beatOffsetTime;
    world.seconds(second);
    EXPECT_EQ(layer->curLineIndex, 1);
    ASSERT_NE(layer->node().find("multipleContentNode/lineNode-1/contentNode/judgeLineNode"), nullptr);
    // Choosing a beat of the first line takes the judge line back there.
    layer->Pause();
    EXPECT_EQ(layer->_lineOfPointY(-1), -1);
    EXPECT_EQ(layer->_lineOfPointY(layer->MULTIPLE_LINE_HEIGHT + 1), 1);
    const int beat = layer->_findBeatIndexOfX(0, 0, layer->GetBeatRender(0, 2).beatOffsetWidth + 1);
    EXPECT_EQ(beat, 2);
    layer->setJudgeLineNode(0, 0, beat);
    EXPECT_EQ(layer->curLineIndex, 0);
    EXPECT_FLOAT_EQ(layer->getPlayTime(), layer->GetBeatRender(0, 2).beatOffsetTime);
}

// Seven flats and a time signature open a page, and the time changes at every bar line.
std::string changingTimes(int measures) {
    std::string xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<score-partwise version="3.1"><part-list><score-part id="P1"><part-name>Voice</part-name></score-part></part-list>
<part id="P1">)";
    for (int m = 1; m <= measures; ++m) {
        const int beats = 2 + m % 2;
        xml += "<measure number=\"" + std::to_string(m) + "\"><attributes>";
        if (m == 1) xml += "<divisions>1</divisions><key><fifths>-7</fifths></key>";
        xml += "<time><beats>" + std::to_string(beats) + "</beats><beat-type>4</beat-type></time>";
        if (m == 1) xml += "<clef><sign>G</sign><line>2</line></clef>";
        xml += "</attributes><note><pitch><step>G</step><octave>4</octave></pitch><duration>" + std::to_string(beats) +
               "</duration><type>half</type>" + (beats == 3 ? "<dot/>" : "") + "</note></measure>";
    }
    return xml + "</part></score-partwise>";
}

// A page line's head holds its clef, key and time whole inside the page, however wide they are, and a time that
// changes where a line starts stands in that head, after the key and before the first note.
TEST_F(LayerFixture, APageLineHoldsItsWholeHead) {
    RectTransform::of(layer->node())->setSizeDelta({600, 400});
    layer->initUI(48, 16, 100, 0, true);
    ASSERT_TRUE(layer->initDataStr(changingTimes(12)));
    const auto& lines = layer->multipleLineRenderArr;
    ASSERT_GE(lines.size(), 3u);
    const float gs = 16.f / 30;
    std::size_t shown = 0;
    for (std::size_t L = 0; L < lines.size(); ++L) {
        // Lines out of view are not built.
        const std::string line = "multipleContentNode/lineNode-" + std::to_string(L);
        Node* content = layer->node().find(line + "/contentNode");
        Node* measure = layer->node().find(line + "/contentNode/part1ContentNode/measureContentNode/ccNode-" +
                                           std::to_string(lines[L].measureStartIndex));
        if (!content || !measure) continue;
        ++shown;
        const float origin = G::getPosition(*content).x + G::getPosition(*measure).x;
        Node* clef = measure->find("imageNode-celfNode");
        ASSERT_TRUE(clef) << "line " << L;
        const float clefLeft = origin + clef->transform().localPosition().x -
                               MusicalNotation::MNNode::w(clef->get<SpriteRenderer>()->sprite()) * gs / 2;
        EXPECT_GE(clefLeft, 0) << "line " << L << ": the clef is cut at the page's edge";
        float keyX = 1e9f, timeX = 1e9f;
        for (std::size_t c = 0; c < measure->childCount(); ++c) {
            Node& group = measure->child(c);
            if (group.name() != "ccNode-group") continue;
            (group.find("imageNode-key") ? keyX : timeX) = G::getPosition(group).x;
        }
        ASSERT_LT(timeX, 1e9f) << "line " << L << " opens with a change of time";
        EXPECT_LT(timeX, 0) << "line " << L << ": the time stands before the measure's first note";
        EXPECT_LT(keyX, timeX) << "line " << L << ": the key stands before the time";
    }
    EXPECT_GE(shown, 2u);
}

// From seven flats to seven sharps: the seven naturals stand a little apart, and the sharps further off them.
TEST_F(LayerFixture, CancellingNaturalsStandApartFromEachOtherAndTheNewKey) {
    auto measure = [](int number, int fifths) {
        return "<measure number=\"" + std::to_string(number) + "\"><attributes>" +
               (number == 1 ? "<divisions>1</divisions>" : "") + "<key><fifths>" + std::to_string(fifths) +
               "</fifths></key>" + (number == 1 ? "<time><beats>2</beats><beat-type>4</beat-type></time>"
                                                  "<clef><sign>G</sign><line>2</line></clef>"
                                                : "") +
               "</attributes><note><pitch><step>G</step><octave>4</octave></pitch><duration>2</duration>"
               "<type>half</type></note></measure>";
    };
    ASSERT_TRUE(layer->initDataStr(
        "<?xml version=\"1.0\"?><score-partwise version=\"3.1\"><part-list><score-part id=\"P1\"><part-name>V"
        "</part-name></score-part></part-list><part id=\"P1\">" +
        measure(1, -7) + measure(2, 7) + measure(3, 7) + "</part></score-partwise>"));
    world.frames(1);
    Node* changed = layer->node().find("content/track-0/measureContentNode/ccNode-1");
    ASSERT_TRUE(changed);
    const MNSpriteSet& set = MNSpriteSet::Instance();
    std::vector<float> naturals, sharps;
    changed->visit([&](const Node& n) {
        if (n.name() != "imageNode-key") return true;
        const auto* r = n.get<SpriteRenderer>();
        if (r && r->sprite() == set.inflexionReset.get()) naturals.push_back(n.transform().localPosition().x);
        if (r && r->sprite() == set.inflexionAsc.get()) sharps.push_back(n.transform().localPosition().x);
        return true;
    });
    ASSERT_EQ(naturals.size(), 7u);
    ASSERT_EQ(sharps.size(), 7u);
    std::sort(naturals.begin(), naturals.end());
    std::sort(sharps.begin(), sharps.end());
    const float gs = 16.f / 30, sp = 16;
    const float natural = MusicalNotation::MNNode::w(set.inflexionReset) * gs,
                sharp = MusicalNotation::MNNode::w(set.inflexionAsc) * gs;
    // Glyphs stand by their centres.
    for (std::size_t i = 1; i < naturals.size(); ++i)
        EXPECT_GE(naturals[i] - naturals[i - 1], natural + 0.15f * sp) << "natural " << i << " touches the one before";
    EXPECT_GE(sharps.front() - naturals.back(), (natural + sharp) / 2 + 0.5f * sp) << "the new key reads apart";
}

TEST(NotationRules, AMarkRunningPastALineEndIsCarriedToTheNext) {
    TrackRender t;
    std::vector<BeatRender> beats(8);
    for (int i = 0; i < 8; ++i)
        beats[static_cast<size_t>(i)].beatRenderIndex = i, beats[static_cast<size_t>(i)].measureRenderIndex = i / 4;
    t.beatRenderArr = Array<BeatRender>(beats);
    t.measureRenderArr = Array<MeasureRender>(std::vector<MeasureRender>(2));
    CrescendoRender c;
    c.value = 1;
    c.beatRenderStartIndex = 2;
    c.beatRenderEndIndex = 5;
    c.offsetWidth = 300;
    t.crescendoRenderArr = Array<CrescendoRender>(std::vector<CrescendoRender>{c});
    const auto lines = notationrules::splitLines(t, nullptr, {0, 1}, 200, 1000);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].beatEndIndexArr[0], 3);
    EXPECT_EQ(lines[1].beatStartIndexArr[0], 4);
    ASSERT_EQ(lines[0].crescendoRenderListArr[0].size(), 1u);
    ASSERT_EQ(lines[1].crescendoRenderListArr[0].size(), 1u);
    EXPECT_FLOAT_EQ(lines[1].crescendoRenderListArr[0][0].offsetWidth, 300 - 1000);
}

TEST_F(LayerFixture, DestroyingALayerLeavesTheSharedPoolsToOthers) {
    ASSERT_TRUE(layer->initDataStr(tune(4)));
    destroyNow(layer->node());
    world.frames(1);
    EXPECT_TRUE(ObjectPool::getInstance().hasPool("imageNode"));
    EXPECT_NE(ObjectPool::getInstance().take("imageNode"), nullptr);
}

// At the game look's measures the words are wider than their beats: each keeps a word space after the one before it
// on its row, and the lower row stays in view.
TEST_F(LayerFixture, LyricWordsOnARowNeverRunTogether) {
    RectTransform::of(layer->node())->setSizeDelta({1104, 710});
    layer->initUI(80, 50, 120, 1, false, 300, true, true, false);
    ASSERT_TRUE(layer->initDataStr(score::tuneToMusicXml(
        "title: Buns\ntempo: 120\n| E4/4\"Hot\" D4/4\"cross\" C4/2\"buns\" | E4/4\"Hot\" D4/4\"cross\" C4/2\"buns\" |"
        " C4/8\"One\" C4/8\"a\" C4/8\"pen-\" C4/8\"ny,\" D4/8\"two\" D4/8\"a\" D4/8\"pen-\" D4/8\"ny,\" |")));
    Node* lyrics = layer->partContent(0, "lyricsContentNode");
    ASSERT_NE(lyrics, nullptr);
    struct Label {
        float left, right, y;
        std::string text;
    };
    std::vector<Label> labels;
    float fontSize = 0;
    for (std::size_t i = 0; i < lyrics->childCount(); ++i) {
        Node& n = lyrics->child(i);
        Node* label = n.find("lyricsNode");
        Text* t = label ? label->get<Text>() : nullptr;
        if (!t || !n.activeSelf()) continue;
        const float x = n.transform().localPosition().x + label->transform().localPosition().x;
        labels.push_back({x, x + t->preferredSize().x, label->transform().localPosition().y, t->text()});
        fontSize = t->fontSize();
    }
    ASSERT_GE(labels.size(), 5u) << "the words in view";
    std::sort(labels.begin(), labels.end(), [](const Label& a, const Label& b) { return a.left < b.left; });
    for (std::size_t i = 0; i < labels.size(); ++i)
        for (std::size_t j = i + 1; j < labels.size(); ++j)
            if (labels[j].y == labels[i].y)
                EXPECT_GE(labels[j].left - labels[i].right, 0.3f * fontSize - 0.01f) << "syllables " << i << " and " << j;
    const float lowest = std::min_element(labels.begin(), labels.end(), [](const Label& a, const Label& b) {
                             return a.y < b.y;
                         })->y;
    const float staffY = RectTransform::of(*layer->node().find("content/track-0"))->anchoredPosition().y;
    EXPECT_GE(staffY + lowest - fontSize / 2, 0) << "the lower lyric row is cut off at the foot of the view";
    // Words stand centred under their notes: the first bar's last word ends well inside the view, clear of its edge.
    const auto buns = std::find_if(labels.begin(), labels.end(), [](const Label& l) { return l.text == "buns"; });
    ASSERT_NE(buns, labels.end());
    EXPECT_LT(buns->right, 1104 - fontSize / 2);
}

TEST_F(LayerFixture, SetUpMakesEveryPoolTheDrawersTakeFrom) {
    const std::pair<const char*, int> pools[] = {
        {"spriteNode", 10},       {"imageNode", 500},        {"skewNode", 100},  {"ccNode", 200},
        {"mnChordNameNode", 100}, {"mnSimpleNameNode", 100}, {"lyricsNode", 100}};
    for (const auto& [name, size] : pools) EXPECT_EQ(ObjectPool::getInstance().poolSize(name), size) << name;
}

// A fretted part whose score names no clef, as a tablature stave does: its instrument and strings choose the clef.
std::string unclefedPart(int program, int strings) {
    std::string tuning;
    for (int s = 1; s <= strings; ++s)
        tuning += "<staff-tuning line=\"" + std::to_string(s) +
                  "\"><tuning-step>E</tuning-step><tuning-octave>2</tuning-octave></staff-tuning>";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><score-partwise version=\"3.1\"><part-list>"
           "<score-part id=\"P1\"><part-name>Bass</part-name><midi-instrument "
           "id=\"P1-I1\"><midi-channel>1</midi-channel>"
           "<midi-program>" +
           std::to_string(program + 1) +
           "</midi-program></midi-instrument></score-part></part-list>"
           "<part id=\"P1\"><measure number=\"1\"><attributes><divisions>240</divisions><key><fifths>0</fifths></key>"
           "<time><beats>4</beats><beat-type>4</beat-type></time><clef><sign>TAB</sign><line>5</line></clef>"
           "<staff-details><staff-lines>" +
           std::to_string(strings) + "</staff-lines>" + tuning +
           "</staff-details></attributes>"
           "<note><pitch><step>E</step><octave>2</octave></pitch><duration>960</duration><voice>1</voice><type>whole</"
           "type></note>"
           "</measure><measure "
           "number=\"2\"><note><pitch><step>A</step><octave>2</octave></pitch><duration>960</duration>"
           "<voice>1</voice><type>whole</type></note></measure></part></score-partwise>";
}

TEST_F(LayerFixture, AScrollingStaffKeepsItsClefAndTimeAtTheLeft) {
    // A layer that does not ask for it has no head, and its first measure draws its own signatures.
    ASSERT_TRUE(layer->initDataStr(tune(40)));
    EXPECT_EQ(layer->node().find("staveHead"), nullptr);
    ASSERT_TRUE(layer->node().find("content/track-0/measureContentNode/ccNode-0/imageNode-celfNode"));

    auto& staff = staffOnPage();
    Node& staffNode = staff.node();
    Node& page = *staffNode.parent();
    ASSERT_TRUE(staff.initDataStr(twoHands()));
    // The head stands beside the layer, over it; each staff's clef and time stand on it with five lines of their own.
    Node* head = page.find("staveHead");
    ASSERT_TRUE(head);
    EXPECT_EQ(head->siblingIndex(), staffNode.siblingIndex() + 1);
    for (const char* clef : {"track-0/signatures/imageNode-celfNode", "track-1/signatures/imageNode-celfNode"})
        EXPECT_TRUE(head->find(clef)) << clef;
    EXPECT_EQ(head->find("track-1/signatures/imageNode-celfNode")->get<SpriteRenderer>()->sprite(),
              MNSpriteSet::Instance().lowF4.get())
        << "the left hand's staff reads the bass clef";
    EXPECT_GT(head->find("track-0/signatures")->childCount(), 1u) << "the time signature beside the clef";
    int lines = 0;
    for (std::size_t i = 0; i < head->find("track-0")->childCount(); ++i)
        lines += head->find("track-0")->child(i).name() == "staffLine";
    EXPECT_EQ(lines, 5);
    // The layer clips what scrolls under the head, which leaves the cursor free.
    const float clipped = staffNode.get<RectMask2D>()->padding.x;
    EXPECT_GT(clipped, 0);
    EXPECT_LT(clipped, staff.CURSOR_OFFSET_WIDTH);
    // The score's first measure leaves its signatures to the head, also once it has scrolled far and back.
    EXPECT_FALSE(staffNode.find("content/track-0/measureContentNode/ccNode-0/imageNode-celfNode"));
    staff.setPlayTime(staff.transport().totalTime() / 2);
    EXPECT_TRUE(page.find("staveHead/track-0/signatures/imageNode-celfNode"));
    staff.setPlayTime(0);
    EXPECT_FALSE(staffNode.find("content/track-0/measureContentNode/ccNode-0/imageNode-celfNode"));
    // It hides with the layer.
    staffNode.setActive(false);
    EXPECT_FALSE(head->activeSelf());
    staffNode.setActive(true);
    EXPECT_TRUE(head->activeSelf());
}

// A child who sings the words reads them under the notes: wherever the score has scrolled to, each note that shows
// right of the clef and time kept at the staff's left has its syllable under its head, whole; a syllable whose note
// has gone under them goes too. Single characters on quarters, and words on quavers that leave little room.
TEST_F(LayerFixture, EveryNoteInViewHasItsSyllableUnderItWhereverTheStaffHasScrolled) {
    std::string tigers = "| -/4 -/4 -/4 -/4 | ", buns = tigers;
    for (int i = 0; i < 6; ++i) {
        tigers += "C4/4\"两\" D4/4\"只\" E4/4\"老\" C4/4\"虎\" | ";
        buns += "G4/8\"One\" G4/8\"a\" G4/8\"pen-\" G4/8\"ny,\" A4/8\"two\" A4/8\"a\" A4/8\"pen-\" A4/8\"ny,\" | ";
    }
    for (const std::string& bars : {tigers, buns}) {
        SCOPED_TRACE(bars.substr(20, 24));
        auto& staff = staffOnPage();
        Node& staffNode = staff.node();
        ASSERT_TRUE(staff.initDataStr(score::tuneToMusicXml("title: Song\ntempo: 80\n" + bars)));
        Node* beats = staffNode.find("content/track-0/beatContentNode");
        Node* lyrics = staffNode.find("content/track-0/lyricsContentNode");
        ASSERT_TRUE(beats && lyrics);
        const int steps = 400;
        const float kOnTheEdge = 0.25f * 16;
        int notesSeen = 0, nudged = 0;
        for (int k = 0; k <= steps; ++k) {
            staff.setPlayTime(staff.transport().totalTime() * static_cast<float>(k) / steps);
            const Rect view = maskRectOf(staffNode);
            const float edge = view.x;
            std::vector<Rect> words;
            for (std::size_t i = 0; i < lyrics->childCount(); ++i) {
                Node& item = lyrics->child(i);
                const Node* label = item.find("lyricsNode");
                if (!label || !item.activeInHierarchy()) continue;
                const Rect r = screenRectOf(*label);
                EXPECT_GE(r.x, edge - 0.01f) << "a syllable cut by the clef's band, at step " << k;
                words.push_back(r);
            }
            for (std::size_t i = 0; i < beats->childCount(); ++i) {
                const Node* head = beats->child(i).find("imageNode-doColor");
                if (!head) continue;
                // A head half under the band is on its way out: its syllable may go where the next leaves no room.
                const float x = screenPointOf(*head).x;
                if (x < edge + kOnTheEdge || x > view.x + view.width) continue;
                ++notesSeen;
                const auto under = std::find_if(words.begin(), words.end(),
                                                [x](const Rect& r) { return r.x <= x && x <= r.x + r.width; });
                ASSERT_NE(under, words.end())
                    << "no syllable under the note at x " << x << " at step " << k << ", the view's edge at " << edge;
                if (under->x <= edge + 0.01f) {
                    ++nudged;
                    continue;
                }
                EXPECT_NEAR(under->x + under->width / 2, x, 1.5f) << "a syllable centred under its head, at step " << k;
            }
        }
        EXPECT_GT(notesSeen, 1000);
        EXPECT_GT(nudged, 0) << "some step saw a syllable kept whole at the edge";
    }
}

// The view's clip cuts a syllable whose note comes in at the right or goes out at the left: the part that shows is
// faded out, so that no sliver of a word stands at either end. A syllable wholly in view is drawn as it was laid,
// unless its note has gone with the first of its beamed group.
TEST_F(LayerFixture, ASyllableTheViewCutsFadesAndOneInViewShowsWhole) {
    std::string bars = "| ";
    for (int i = 0; i < 6; ++i) bars += "G4/8\"One\" G4/8\"a\" G4/8\"pen-\" G4/8\"ny,\" A4/4\"two\" A4/4\"pen-\" | ";
    for (const bool head : {false, true}) {
        SCOPED_TRACE(head ? "clef and time kept at the left" : "a staff that scrolls whole");
        MusicalNotationGameLayer& staff = head ? staffOnPage() : *layer;
        ASSERT_TRUE(staff.initDataStr(score::tuneToMusicXml("title: Song\ntempo: 80\n" + bars)));
        Node* lyrics = staff.node().find("content/track-0/lyricsContentNode");
        Node* beats = staff.node().find("content/track-0/beatContentNode");
        ASSERT_TRUE(lyrics && beats);
        int cutSeen = 0, wholeSeen = 0;
        for (int k = 0; k <= 200; ++k) {
            staff.setPlayTime(staff.transport().totalTime() * static_cast<float>(k) / 200);
            const Rect view = maskRectOf(staff.node());
            // The note a syllable is sung on: the head nearest its middle.
            auto noteGone = [&](const Rect& word) {
                const Node* nearest = nullptr;
                float best = word.width;
                for (std::size_t i = 0; i < beats->childCount(); ++i) {
                    const Node* head = beats->child(i).find("imageNode-doColor");
                    if (!head || !head->activeInHierarchy()) continue;
                    const float off = std::abs(screenPointOf(*head).x - (word.x + word.width / 2));
                    if (off < best) best = off, nearest = head;
                }
                return nearest && groupStateOf(*nearest).alpha <= 0;
            };
            for (std::size_t i = 0; i < lyrics->childCount(); ++i) {
                const Node* label = lyrics->child(i).find("lyricsNode");
                if (!label || !label->activeInHierarchy()) continue;
                const Rect r = screenRectOf(*label);
                const float alpha = label->get<Text>()->color().a;
                const float inside =
                    std::max(0.f, std::min(r.x + r.width, view.x + view.width) - std::max(r.x, view.x));
                // What a pixel or less decides is no cut either way.
                if (inside >= r.width - 0.5f && noteGone(r)) {
                    continue;
                } else if (inside >= r.width - 0.5f) {
                    ++wholeSeen;
                    EXPECT_FLOAT_EQ(alpha, 1) << "a syllable wholly in view, at step " << k;
                } else if (inside < r.width - 1) {
                    ++cutSeen;
                    EXPECT_LT(alpha, 1) << "a syllable cut by the view's end, at step " << k;
                    if (inside <= r.width / 2 - 1) EXPECT_EQ(alpha, 0) << "half of it or more cut, at step " << k;
                }
            }
        }
        EXPECT_GT(cutSeen, 10) << "some steps saw a syllable at an end of the view";
        EXPECT_GT(wholeSeen, 100);
    }
}

// Notes that have been played fade out as they go under the clef and time kept at the staff's left, and the notes a
// beam joins go as one with the first of them, their beam and syllables with it. Wherever the staff has scrolled, a
// beam that shows meets a note that shows, as faded as it is, at its left: none reaches out from under the clef to a
// note that has gone, and a syllable that shows has its note over it. A group wider than the room between the edge
// and the cursor keeps its beam until the cursor has passed it: no note fades before the cursor has reached it.
TEST_F(LayerFixture, ABeamShowsOnlyWithTheNoteItStartsFrom) {
    struct Case {
        const char* what;
        const char* bar;
        bool narrow;
    } cases[] = {
        {"pairs of quavers", "G4/8\"One\" G4/8\"a\" A4/4\"pen\" G4/8\"two\" G4/8\"a\" A4/4\"pen\"", true},
        {"four quavers in a group", "G4/8\"One\" G4/8\"a\" A4/8\"pen-\" A4/8\"ny,\" G4/4\"hot\" A4/8\"cross\" A4/8\"buns\"",
         false},
    };
    const MNSpriteSet& set = MNSpriteSet::Instance();
    auto shown = [](const Node& n) {
        const auto* r = n.get<SpriteRenderer>();
        return n.activeInHierarchy() && r ? r->color.a * groupStateOf(n).alpha : 0.f;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string bars = "| ";
        for (int i = 0; i < 6; ++i) bars += std::string(c.bar) + " | ";
        auto& staff = staffOnPage();
        Node& staffNode = staff.node();
        ASSERT_TRUE(staff.initDataStr(score::tuneToMusicXml("title: Song\ntempo: 80\n" + bars)));
        Node* beats = staffNode.find("content/track-0/beatContentNode");
        Node* measures = staffNode.find("content/track-0/measureContentNode");
        Node* lyrics = staffNode.find("content/track-0/lyricsContentNode");
        ASSERT_TRUE(beats && measures && lyrics);
        int beamsSeen = 0, atTheEdge = 0, wordsSeen = 0, aheadSeen = 0;
        for (int k = 0; k <= 400; ++k) {
            staff.setPlayTime(staff.transport().totalTime() * static_cast<float>(k) / 400);
            const float edge = maskRectOf(staffNode).x;
            const Rect view = screenRectOf(staffNode);
            const float cursor =
                view.x + staff.CURSOR_OFFSET_WIDTH * view.width / RectTransform::of(staffNode)->rect().width;
            struct Head {
                float x, alpha;
            };
            std::vector<Head> heads;
            for (std::size_t i = 0; i < beats->childCount(); ++i)
                if (const Node* head = beats->child(i).find("imageNode-doColor"); head && head->activeInHierarchy())
                    heads.push_back({screenPointOf(*head).x, shown(*head)});
            for (const Head& h : heads) {
                if (h.x <= cursor) continue;
                ++aheadSeen;
                EXPECT_EQ(h.alpha, 1) << "a note at " << h.x << " right of the cursor at " << cursor << " faded, at step "
                                      << k;
            }
            for (std::size_t i = 0; i < lyrics->childCount(); ++i) {
                const Node* label = lyrics->child(i).find("lyricsNode");
                if (!label || !label->activeInHierarchy() || label->get<Text>()->color().a <= 0.01f) continue;
                ++wordsSeen;
                const Rect r = screenRectOf(*label);
                // A head exactly half under the edge has just faded out, and its syllable goes with it.
                const bool noted = std::any_of(heads.begin(), heads.end(), [&](const Head& h) {
                    return h.x >= r.x - 1 && h.x <= r.x + r.width + 1 && (h.alpha > 0 || std::abs(h.x - edge) < 1);
                });
                EXPECT_TRUE(noted) << "a syllable at " << r.x << " under no note that shows, at step " << k
                                   << ", the view's edge at " << edge;
            }
            if (!c.narrow) continue;
            for (std::size_t m = 0; m < measures->childCount(); ++m) {
                const Node& measure = measures->child(m);
                for (std::size_t i = 0; i < measure.childCount(); ++i) {
                    const Node& glyph = measure.child(i);
                    const auto* r = glyph.get<SpriteRenderer>();
                    const glm::vec3 scale = glyph.transform().localScale();
                    const bool beam = r && (r->sprite() == set.game_beam.get() || r->sprite() == set.unit44.get()) &&
                                      scale.x > 2 * scale.y;
                    const float alpha = beam ? shown(glyph) : 0;
                    const float mid = screenPointOf(glyph).x;
                    if (alpha <= 0.01f || mid <= edge || mid >= view.x + view.width) continue;
                    ++beamsSeen;
                    // The note nearest left of the beam's middle is the first of the pair it joins.
                    const Head* first = nullptr;
                    for (const Head& h : heads)
                        if (h.x < mid && (!first || h.x > first->x)) first = &h;
                    ASSERT_TRUE(first) << "a beam with no note at its left, at step " << k;
                    atTheEdge += first->x < edge + 16;
                    EXPECT_NEAR(first->alpha, alpha, 0.02f)
                        << "a beam at " << mid << " beside its first note at " << first->x << ", at step " << k
                        << ", the view's edge at " << edge;
                }
            }
        }
        EXPECT_GT(wordsSeen, 1000);
        EXPECT_GT(aheadSeen, 1000);
        if (c.narrow) {
            EXPECT_GT(beamsSeen, 300);
            EXPECT_GT(atTheEdge, 0) << "some step saw a beam whose first note was going under the clef";
        }
    }
}

// The lines under the clef and time are the score's own carried on to the left: as heavy as they are, also on a wide
// staff, whose lines are drawn heavier, so that the staff does not seem to begin where the score's lines do.
TEST_F(LayerFixture, TheLinesUnderTheClefAreAsHeavyAsTheScores) {
    auto thickness = [](const Node* track) {
        for (std::size_t i = 0; track && i < track->childCount(); ++i)
            if (track->child(i).name() == "staffLine") return track->child(i).transform().localScale().y;
        return -1.0f;
    };
    for (const float space : {16.0f, 36.0f}) {
        auto& staff = staffOnPage(space);
        Node& staffNode = staff.node();
        Node& page = *staffNode.parent();
        ASSERT_TRUE(staff.initDataStr(tune(8)));
        const float own = thickness(staffNode.find("content/track-0/stringContentNode"));
        ASSERT_GT(own, 0) << space;
        EXPECT_FLOAT_EQ(thickness(page.find("staveHead/track-0")), own) << "a line space of " << space;
        destroyNow(page);
    }
}

TEST_F(LayerFixture, APartWithoutAClefTakesTheClefItsInstrumentReads) {
    struct Case {
        int program, strings, clef;
    };
    for (const Case& c : {Case{33, 5, 2}, Case{33, 8, 1}, Case{41, 4, 3}, Case{42, 4, 2}, Case{0, 6, 1}}) {
        ASSERT_TRUE(layer->initDataStr(unclefedPart(c.program, c.strings))) << c.program;
        ASSERT_EQ(layer->render().trackRenderArr[0].stringNum, c.strings);
        EXPECT_EQ(layer->trackClef(0), c.clef) << c.program << " with " << c.strings << " strings";
        // Its measures are drawn in that clef, which only the first one shows.
        EXPECT_EQ(layer->GetMeasureRender(0, 1).clef, c.clef);
        Node* measure = layer->node().find("content/track-0/measureContentNode/ccNode-0");
        ASSERT_TRUE(measure);
        Node* clef = measure->find("imageNode-celfNode");
        ASSERT_TRUE(clef);
        const auto& glyph = c.clef == 2   ? MNSpriteSet::Instance().lowF4
                            : c.clef == 3 ? MNSpriteSet::Instance().centerC3
                                          : MNSpriteSet::Instance().highG2;
        EXPECT_EQ(clef->get<SpriteRenderer>()->sprite(), glyph.get()) << c.program << " with " << c.strings;
    }
    EXPECT_EQ(MusicalNotationGameLayer::_calCelf(39, 7), 2);
    EXPECT_EQ(MusicalNotationGameLayer::_calCelf(43, 5), 1);
    EXPECT_EQ(MusicalNotationGameLayer::_calCelf(40, 4), 1) << "a violin";
}

} // namespace
} // namespace pellomar
