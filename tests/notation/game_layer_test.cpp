#include <gtest/gtest.h>

#include "core/nodes/object_pool.h"
#include "engines/score/qvt_parse.h"
#include "notation/gamelayer/musical_notation_game_layer.h"
#include "notation/glyphs/mn_sprite_set.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/rect_transform.h"
#include "support/test_world.h"
#include "tune_text.h"

#include <string>

namespace pellomar {
namespace {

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
            if (item.kind == MusicalNotationGameLayer::KindBeat && layer->window().isVisible(&item - &layer->window().items()[0]))
                ++n;
        return n;
    }
    // Measures and beats share their node names; a beat's node is the one with heads.
    Node* beatNode(int index) const {
        Node* track = layer->node().find("content/track-0");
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
    EXPECT_EQ(headColor(1), MusicalNotationGameLayer::statusColor(beatstatus::wrong));
    EXPECT_EQ(headColor(2), (Color{0, 0, 0, 1}));
    layer->setPlayTime(layer->transport().totalTime());
    ASSERT_EQ(beatNode(1), nullptr);
    layer->setPlayTime(0);
    EXPECT_EQ(headColor(1), MusicalNotationGameLayer::statusColor(beatstatus::wrong));
    layer->Reset();
    EXPECT_EQ(headColor(1), (Color{0, 0, 0, 1}));
}

TEST_F(LayerFixture, AScoreThatDoesNotLoadShowsAnEmptyStaff) {
    for (const char* bad : {"", "<score-partwise>", "not a score"}) {
        EXPECT_FALSE(layer->initDataStr(bad)) << bad;
        Node* staff = layer->node().find("content/track-0");
        ASSERT_NE(staff, nullptr);
        EXPECT_EQ(staff->childCount(), 5u); // the five lines, nothing else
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
    Node* staff = layer->node().find("content/track-0");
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

TEST_F(LayerFixture, DestroyingALayerLeavesTheSharedPoolsToOthers) {
    ASSERT_TRUE(layer->initDataStr(tune(4)));
    destroyNow(layer->node());
    world.frames(1);
    EXPECT_TRUE(ObjectPool::getInstance().hasPool("imageNode"));
    EXPECT_NE(ObjectPool::getInstance().take("imageNode"), nullptr);
}

} // namespace
} // namespace pellomar
