// The tablature band on a real score: what it draws in view, how it scrolls, and what verdicts do to its beats.
#include "core/nodes/object_pool.h"
#include "engines/score/qvt_parse.h"
#include "lesson/overlay/item_operate.h"
#include "notation/register_types.h"
#include "notation/stave/cc_stave_sprite_set.h"
#include "notation/tablature/cc_calculation_manager.h"
#include "notation/tablature/cc_glyphs.h"
#include "notation/tablature/cc_stave_layer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text.h"
#include "platform/render/texture.h"
#include "platform/script/type.h"
#include "platform/ui/rect_transform.h"
#include "support/layer_world.h"
#include "support/test_world.h"
#include "tune_text.h"
#include "ui/input/click_listener.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace pellomar {
namespace {

// A guitar tune: a lead-in measure is added by the band; chords with diagrams, lyrics, a tie and a rest.
const char* kGuitar = "title: Strum\ntempo: 60\nprogram: 24\ntab: E4 B3 G3 D3 A2 E2\n"
                      "| [C:x32010] C3/4@5:3\"Oh\" E3/4@4:2\"my\" G3/4@3:0 C4/4@2:1 |"
                      " [G:320003] G2/4@6:3~ G2/4@6:3 r/4 B3/4@2:0 |"
                      " C4/8@2:1 D4/8@2:3 E4/4@1:0 C4/2@2:1 |";

// Loads one tune into a band node and gives the tests a way to look up beats and send verdicts.
// The world is a member, so it is still alive while TearDown runs.
struct BandTest : ::testing::Test {
    testing::TestWorld world;
    // Owned by its node in the world's scene; null until a test loads a band, and pointing at the
    // newest one after a second load.
    CCStaveLayer* layer = nullptr;

    BandTest() { pellomar::testing::registerLayers<pellomar::testing::Layer::Notation>(); }
    // The order matters to the tests: the node gets its size first, then the layer, then a frame
    // passes before the score is handed over, and one more before anything is read. The view size
    // repeats the node's size, and the six string spaces of 32 take 192 of its 300 units of
    // height.
    void load(const std::string& tune = kGuitar) {
        Node& root = world.scene().addRoot("band");
        root.add<RectTransform>().setSizeDelta({1334, 300});
        layer = &root.add<CCStaveLayer>();
        layer->enableMIDIPlay = false;
        world.frames(1);
        RenderInfor info;
        info.viewWidth = 1334;
        info.viewHeight = 300;
        info.spaceHeight = 32;
        info.baseNoteWidth = 60;
        layer->initDataFromText(score::tuneToMusicXml(tune), info);
        layer->setStaveShowStyle(StaveShowStyle::FullScreen);
        world.frames(1);
    }
    // The parsed score and the object pool are process-wide, so they are emptied by hand while the
    // scene still exists. The capo test also calls this between its cases, so it must bear being
    // run twice in a row.
    void TearDown() override {
        QVTParse::qvt_free();
        ObjectPool::getInstance().clear();
    }
    // Null when the beat has no node at the moment, which is how the tests tell that it is out of
    // view.
    Node* beatNode(int i) const { return layer->beatRow()->find("ccNode-" + std::to_string(i)); }
    // Reads only the first vertex, which stands for the whole beat as a verdict colours its mesh
    // evenly. A missing node, renderer or mesh gives a fully transparent colour, which cannot be
    // mistaken for the plain white.
    Color backColour(int i) const {
        Node* n = beatNode(i);
        Node* back = n ? n->find("backNode") : nullptr;
        auto* r = back ? back->get<MeshRenderer>() : nullptr;
        return r && r->mesh && !r->mesh->colors.empty() ? r->mesh->colors[0] : Color{0, 0, 0, 0};
    }
    // Sends the beat as if it reached the cursor, then the engine's verdict arrives through the queue.
    void verdict(int beat, int status) {
        // The dispatch has to come first, since a verdict for a beat that was not sent is dropped.
        // The callback is static and takes the status before the beat; the frame afterwards lets
        // the layer work off its queue.
        AudioEvent e;
        e.beatIndex = beat;
        layer->dispatchGameAudioEvent(e);
        CCStaveLayer::audioCallBack(status, beat, 0, 0, 0, 0);
        world.frames(1);
    }
};

TEST_F(BandTest, DrawsOnlyWhatIsInViewWithItsChordsLyricsAndMeshes) {
    load();
    ASSERT_TRUE(layer->loaded());
    // One string for each of the six pitches on the tune's tab line.
    EXPECT_EQ(layer->score().trackRenderArr[0].stringNum, 6);
    // The band holds the beats in view and the one right of it, not the whole score.
    const std::size_t shown = layer->beatRow()->childCount();
    EXPECT_GT(shown, 3u);
    EXPECT_LE(shown, static_cast<std::size_t>(layer->beatCount));
    ASSERT_TRUE(beatNode(1));
    EXPECT_TRUE(beatNode(1)->find("backNode")) << "note backgrounds are one mesh per beat";
    // White leaves the note heads as they are: no verdict has arrived yet.
    EXPECT_EQ(backColour(1), (Color{1, 1, 1, 1}));
    {
        // Each note's quad shows the round head from the glyph set: clear at its corners, solid at its middle.
        auto* back = beatNode(1)->find("backNode")->get<MeshRenderer>();
        ASSERT_TRUE(back && back->texture && back->mesh && back->mesh->uv.size() >= 4);
        const Texture& t = *back->texture;
        // Scales a texture coordinate from 0..1 to a pixel of the sheet.
        auto at = [&](glm::vec2 uv) { return t.pixel(int(uv.x * float(t.width())), int(uv.y * float(t.height()))); };
        // Vertices 0 and 2 lie diagonally across the quad, so their mean is its middle.
        const glm::vec2 corner = back->mesh->uv[0], opposite = back->mesh->uv[2];
        EXPECT_LT(at(corner).a, 0.1f);
        EXPECT_GT(at((corner + opposite) / 2.f).a, 0.9f);
    }
    // The first chord's diagram: its frame, and dots in finger colours.
    Node* chordRow = layer->beatRow()->parent()->find("chordContentNode");
    ASSERT_TRUE(chordRow && chordRow->childCount() > 0);
    Node& chord = chordRow->child(0);
    Node* frame = chord.find("chordTable6x4");
    ASSERT_TRUE(frame);
    auto* frameRenderer = frame->get<SpriteRenderer>();
    ASSERT_TRUE(frameRenderer && frameRenderer->sprite());
    EXPECT_FLOAT_EQ(frameRenderer->sprite()->rect().width, 80);
    // The tune writes this chord as x32010, and its x is a string that is not played.
    EXPECT_TRUE(chord.find("chord_x"));
    // Every mesh index points inside its mesh.
    for (std::size_t m = 0; m < CCCalculationManager::measureNodeIndexArr.size(); ++m)
        for (auto i : CCCalculationManager::measureNodeIndexArr[m])
            ASSERT_LT(i, CCCalculationManager::measureNodeVertexArr[m].size());
}

TEST_F(BandTest, TheCapoMarkStandsBesideTheTuningBox) {
    // Both tunes have a capo, and only the second lowers its last string from E2 to D2. That makes
    // its tuning non-standard and brings out the box, which the mark must then make room for.
    struct Case {
        const char* what;
        const char* tune;
        bool box;
    } cases[] = {
        {"standard tuning", "title: Capo\ntempo: 60\nprogram: 24\ncapo: 3\ntab: E4 B3 G3 D3 A2 E2\n| G3/1@3:0 |",
         false},
        {"drop D", "title: Capo\ntempo: 60\nprogram: 24\ncapo: 2\ntab: E4 B3 G3 D3 A2 D2\n| G3/1@3:0 |", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        load(c.tune);
        // The opening marks hang on the first measure's node, not on a beat.
        Node* first = layer->beatRow()->parent()->find("measureContentNode/ccNode-0");
        ASSERT_NE(first, nullptr);
        const CCStaveSpriteSet& set = *CCStaveSpriteSet::Instance();
        const auto& little = *set.littleLetterSpriteMap;
        const Sprite* capo = little.at("capo").get();
        const Sprite* equals = little.at("=").get();
        const float w = tabglyph::width(little.at("capo")), h = tabglyph::height(little.at("capo"));
        const float radius = tabglyph::width(set.noteBackgroundSprite) / 2;
        // The corner the marks are measured from. 32 and 6 are the space height and string count
        // of the loaded band, so y0 is 192 - 8 = 184.
        const float x0 = radius - layer->cursorOffsetWidth, y0 = 32 * 6 - 32 / 4.f;
        // The frame's right line, when there is a box, is the unit-bar copy furthest right.
        float right = x0;
        const Node *mark = nullptr, *sign = nullptr;
        // The order of the children matters: an equals sign also appears in other marks, so only
        // the first one after the capo mark is taken as the capo's.
        for (std::size_t i = 0; i < first->childCount(); ++i) {
            const Node& n = first->child(i);
            const auto* r = n.get<SpriteRenderer>();
            if (!r) continue;
            const glm::vec3 at = n.transform().localPosition();
            if (r->sprite() == capo) mark = &n;
            // The capo's number follows its mark.
            if (r->sprite() == equals && mark && !sign) sign = &n;
            // Bars lower down belong to the stave itself, so only those above y0 can be part of
            // the box.
            if (r->sprite() == set.unitBarSprite.get() && at.y > y0) right = std::max(right, at.x);
        }
        ASSERT_TRUE(mark && sign) << "the capo mark and its number";
        EXPECT_EQ(right > x0, c.box);
        const float C = c.box ? right - x0 : 0;
        const glm::vec3 m = mark->transform().localPosition(), e = sign->transform().localPosition();
        // Positions are centres: the mark's left edge is 4 units past the box, or past x0 when
        // there is none.
        EXPECT_NEAR(m.x, x0 + C + 4 + w / 2, 0.01f);
        EXPECT_NEAR(m.y, y0 + h, 0.01f);
        // Taking half its width from the sign's centre gives its left edge, which lies one mark
        // width less half a radius to the right of the mark's centre.
        EXPECT_NEAR(e.x - tabglyph::width(little.at("=")) / 2, x0 + C + 4 + w / 2 + w - radius / 2, 0.01f);
        EXPECT_NEAR(e.y, y0 + h + 3, 0.01f);
        // The next case loads a second band into the same world, so the score and the pools of
        // this one have to go first.
        TearDown();
    }
}

TEST_F(BandTest, TheOpeningKeyTempoAndTimeStandBeforeTheBallOnTheFirstBar) {
    // The ball rests on the first bar line before play and stays at the cursor while the score scrolls left: the
    // marks that open the band stand wholly left of it, so that it never passes over them.
    load();
    Node* measure = layer->beatRow()->parent()->find("measureContentNode/ccNode-0");
    Node* beat = beatNode(0);
    ASSERT_TRUE(measure && beat);
    const CCStaveSpriteSet& set = *CCStaveSpriteSet::Instance();
    // Serves both as the list of glyphs that count as marks and as their widths; a sprite that is
    // not in it is passed over below.
    std::map<const Sprite*, float> widths;
    for (const auto* map : {set.littleLetterSpriteMap.get(), set.tempoNumSpriteMap.get()})
        for (const auto& [key, sprite] : *map) widths[sprite.get()] = tabglyph::width(sprite);
    const Sprite* music = set.littleLetterSpriteMap->at("music").get();
    // In the first bar's frame; sprites are placed by their centres, at a scale of a hundredth of their own.
    auto rightEdge = [&](const Node& n, float shift) {
        const auto* r = n.get<SpriteRenderer>();
        // A scale of 100 is full size, so half the drawn width is width * scale / 200: a glyph 40
        // wide at scale 50 reaches 10 to the right of its centre. Callers check that the sprite is
        // in the map first, as the lookup would otherwise add it with width 0.
        return shift + n.transform().localPosition().x + widths[r->sprite()] * n.transform().localScale().x / 200;
    };
    // The musical note of the tempo mark gives the row's height; -1 means that none was found.
    float tempoRow = -1;
    for (std::size_t i = 0; i < measure->childCount(); ++i)
        if (const auto* r = measure->child(i).get<SpriteRenderer>(); r && r->sprite() == music)
            tempoRow = measure->child(i).transform().localPosition().y;
    ASSERT_GT(tempoRow, 0) << "the tempo mark";
    // The bar line is at x = 0 in the measure's frame and the ball is centred on it, so its left
    // edge is half its size to the left.
    const float ballLeft = -tabglyph::kCursorBallSize / 2;
    int marks = 0, digits = 0;
    for (std::size_t i = 0; i < measure->childCount(); ++i) {
        const Node& n = measure->child(i);
        const auto* r = n.get<SpriteRenderer>();
        // Only glyphs on the tempo's row or above it are opening marks; the small margin absorbs
        // rounding in their heights.
        if (!r || !widths.contains(r->sprite()) || n.transform().localPosition().y < tempoRow - 0.01f) continue;
        ++marks;
        EXPECT_LE(rightEdge(n, 0), ballLeft) << "a key or tempo glyph at " << n.transform().localPosition().x;
    }
    // The digits hang on the beat's node, so the distance between the two nodes is added to bring
    // them into the measure's frame.
    const float shift = beat->transform().localPosition().x - measure->transform().localPosition().x;
    for (std::size_t i = 0; i < beat->childCount(); ++i) {
        const Node& n = beat->child(i);
        const auto* r = n.get<SpriteRenderer>();
        // The time signature is drawn fainter than the other glyphs on the beat, so anything more
        // than half opaque is left out.
        if (!r || !widths.contains(r->sprite()) || r->color.a > 0.5f) continue;
        ++digits;
        EXPECT_LE(rightEdge(n, shift), ballLeft) << "a time-signature digit at " << n.transform().localPosition().x;
    }
    // The counts keep the loops from passing on an empty band: three glyphs for the key, then at
    // least the note and the two digits of 60.
    EXPECT_GE(marks, 6) << "\"1=C\" and the tempo";
    EXPECT_EQ(digits, 2) << "the time signature";
}

TEST_F(BandTest, VerdictsColourTheirBeatAndStrayOrLateOnesAreDropped) {
    load();
    std::vector<std::pair<int, int>> reported;
    layer->registerStaveDataCallback(detached(
        [&](ZIR::IBITResourceObject&, int beat, int status, int, int) { reported.emplace_back(beat, status); }));
    verdict(1, 5);
    EXPECT_EQ(backColour(1), CCCalculationManager::kRight);
    verdict(2, 0);
    EXPECT_EQ(backColour(2), CCCalculationManager::kWrong);
    // A verdict for a beat never sent is dropped.
    CCStaveLayer::audioCallBack(5, 3, 0, 0, 0, 0);
    world.frames(1);
    // -1 stands for a beat with no verdict, as distinct from 0, which is the verdict for a wrong
    // one.
    EXPECT_EQ(layer->beatResult(3), -1);
    // One sent before a reset arrives after it: dropped too.
    AudioEvent e;
    e.beatIndex = 3;
    layer->dispatchGameAudioEvent(e);
    // The reset falls between sending and verdict, so the layer must have forgotten that beat 3
    // was sent.
    layer->Reset();
    CCStaveLayer::audioCallBack(5, 3, 0, 0, 0, 0);
    world.frames(1);
    EXPECT_EQ(layer->beatResult(3), -1);
    EXPECT_EQ(backColour(1), (Color{1, 1, 1, 1})) << "a reset clears the colours";
    // The dropped verdicts must not reach the listener either, so just the first two are listed.
    EXPECT_EQ(reported, (std::vector<std::pair<int, int>>{{1, 5}, {2, 0}}));
}

TEST_F(BandTest, ScrollingForwardKeepsTheOverlapAndBackRebuildsTheLeft) {
    load();
    ASSERT_TRUE(beatNode(0));
    // Far enough for the first beat to leave on the left and the last to enter on the right.
    layer->setPlayProgress(0.6f);
    world.frames(1);
    EXPECT_FALSE(beatNode(0)) << "the first beat left the view";
    const int last = layer->beatCount - 1;
    EXPECT_TRUE(beatNode(last));
    layer->setPlayProgress(0);
    world.frames(1);
    EXPECT_TRUE(beatNode(0));
    // Children stay in score order after scrolling back.
    int previous = -1;
    for (std::size_t c = 0; c < layer->beatRow()->childCount(); ++c) {
        const std::string& name = layer->beatRow()->child(c).name();
        // Takes the number after the last dash, so ccNode-12 gives 12. The comparison is strict,
        // so a beat built twice fails as well as one out of order.
        const int index = std::stoi(name.substr(name.rfind('-') + 1));
        EXPECT_GT(index, previous);
        previous = index;
    }
}

TEST_F(BandTest, PlayCountsDownThenScrollsToTheEnd) {
    load();
    bool over = false;
    layer->onStaveGameOverEvent.add(detached([&](const GameScore&) { over = true; }));
    layer->Play(true, -1, -1);
    EXPECT_TRUE(layer->countingDown());
    // The tune runs at tempo 60, a beat a second, and 4.2 s is past the end of the count-down.
    world.seconds(4.2f);
    EXPECT_FALSE(layer->countingDown());
    EXPECT_TRUE(layer->isPlaying());
    EXPECT_GT(layer->curPlayTime, 0);
    // Part of the tune has already played, so its full length and a second more is sure to pass
    // the end.
    world.seconds(layer->totalTime + 1);
    EXPECT_TRUE(over);
    EXPECT_TRUE(layer->isGameOver);
    EXPECT_FALSE(layer->isPlaying());
}

TEST_F(BandTest, ATimedCountDownEndsExactlyOnTime) {
    load();
    // 3.4 s is not a whole number of beats at tempo 60. A count-down rounded to 3 s would be over
    // at the check at 3.2 s, and one rounded to 4 s would still be running at 3.6 s.
    layer->CountdontWithTime(3.4f);
    EXPECT_TRUE(layer->countingDown());
    world.seconds(0.2f);
    EXPECT_TRUE(layer->countingDown());
    world.seconds(3.0f);
    EXPECT_TRUE(layer->countingDown()) << "3.2 s in";
    EXPECT_FALSE(layer->isPlaying());
    world.seconds(0.4f);
    EXPECT_TRUE(layer->isPlaying()) << "3.6 s in";
}

TEST_F(BandTest, TheOverlayAsACloseButtonHidesTheBandAndACloseOfItsOwnClosesIt) {
    load();
    int removed = 0;
    layer->registerRemoveCallback(nullptr, detached([&removed](ZIR::IBITResourceObject&) { ++removed; }));
    // Stands in the place an earlier overlay would have, under the same name; handing over a new
    // one must destroy it.
    Ref<Node> earlier(&layer->node().addChild("itemOprateObj"));
    Node& strip = world.scene().addRoot("strip");
    strip.add<RectTransform>();
    strip.addChild("CloseImg").add<RectTransform>();
    auto& overlay = strip.add<ItemOperate>();
    // The overlay has found its close button, removeObj, only once a frame has passed.
    world.frames(1);
    ASSERT_TRUE(overlay.removeObj);
    layer->setOperater(&overlay);
    world.frames(1);
    EXPECT_FALSE(earlier);
    EXPECT_EQ(strip.parent(), &layer->node());
    // Anchored to the band's top right corner.
    EXPECT_EQ(RectTransform::of(strip)->anchorMin(), glm::vec2(1, 1));
    ClickListener::Get(*overlay.removeObj).onClickAction();
    EXPECT_FALSE(layer->node().activeSelf());
    // The overlay's button only hides the band: the remove callback must not run.
    EXPECT_EQ(removed, 0);

    // Shown again, so that the second click has something to hide.
    layer->node().setActive(true);
    Node& own = world.scene().addRoot("own");
    own.add<RectTransform>();
    layer->setOperaterObj(&own);
    EXPECT_EQ(own.parent(), &layer->node());
    ClickListener::Get(own).onClickAction();
    EXPECT_FALSE(layer->node().activeSelf());
    // A node handed over by itself becomes a close button that both hides the band and runs the
    // remove callback.
    EXPECT_EQ(removed, 1);
}

TEST_F(BandTest, AFailedScoreShowsAnEmptyBand) {
    Node& root = world.scene().addRoot("band");
    root.add<RectTransform>().setSizeDelta({1334, 300});
    layer = &root.add<CCStaveLayer>();
    world.frames(1);
    RenderInfor info;
    info.viewWidth = 1334;
    info.viewHeight = 300;
    info.spaceHeight = 32;
    // load() goes through tune text, so this test sets up the band itself and names a score file
    // that does not exist.
    layer->initData("missing.qvt", ::testing::TempDir() + "/no-such-score.qvt", info);
    world.frames(1);
    EXPECT_FALSE(layer->loaded());
    EXPECT_EQ(layer->beatRow()->childCount(), 0u);
    // Playing must be harmless with no beats to scroll through; the few frames let it start and
    // stop.
    layer->Play(false, -1, -1);
    world.frames(3);
    EXPECT_FALSE(layer->isPlaying()) << "an empty band ends at once";
}

// The band's and the numbered score's texts come from pools that other scores' drawers share. A lyric node handed
// back in another drawer's size, alignment, style and colour is the band's own lyric again when the band takes it.
TEST_F(BandTest, ALyricTakenFromThePoolHasThePoolsLooksAgain) {
    load();
    ObjectPool& pools = ObjectPool::getInstance();
    Node* spoiled = pools.take("lyricsNode");
    ASSERT_TRUE(spoiled && spoiled->get<Text>());
    Text& t = *spoiled->get<Text>();
    // The looks are noted before they are changed, as they are what the node must come back with.
    const float size = t.fontSize();
    const auto alignment = t.alignment();
    const auto style = t.fontStyle();
    const Color colour = t.color();
    t.setFontSize(size + 9);
    t.setAlignment(TextAnchor::LowerCenter);
    t.setFontStyle(FontStyle::Bold);
    t.setColor(Color{1, 0, 0, 1});
    pools.put("lyricsNode", *spoiled);
    Node* again = tabglyph::pooledChild(*layer->beatRow(), "lyricsNode");
    // Has to hold first: a different node would have the right looks anyway and prove nothing.
    ASSERT_EQ(again, spoiled) << "the pool hands back the node it was given";
    EXPECT_EQ(again->get<Text>()->fontSize(), size);
    EXPECT_EQ(again->get<Text>()->alignment(), alignment);
    EXPECT_EQ(again->get<Text>()->fontStyle(), style);
    EXPECT_EQ(again->get<Text>()->color(), colour);
}

} // namespace
} // namespace pellomar
