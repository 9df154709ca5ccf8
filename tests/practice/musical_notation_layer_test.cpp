// The notation practice layer on its scene's template and the sample song, whose staff has a second voice: the
// voice switches, the bar that scrolls the score, and the timed keys of a keyboard.
#include "content/records/stave_practice_data.h"
#include "engines/score/render_tree.h"
#include "notation/gamelayer/musical_notation_game_layer.h"
#include "notation/judge/beat_judgement.h"
#include "platform/base/log.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/script/template.h"
#include "platform/ui/controls/slider.h"
#include "platform/ui/rect_transform.h"
#include "practice/notation/musical_notation_layer.h"
#include "practice/notation/musical_notation_scene.h"
#include "support/layer_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>
#include "pellomar_dirs.h"

namespace pellomar {
namespace {

class NotationLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        StavePracticeData& data = StavePracticeData::Instance();
        data.qvt_url = std::string(PELLOMAR_SOURCE_DIR) + "/samples/scores/hot-cross-buns/hot_cross_buns.qvt";
        data.mp3_url2.clear();
        data.scoreId.clear();
        Node& holder = world.scene().addRoot("Holder");
        holder.add<RectTransform>();
        root = &TemplateLibrary::global().instantiate(MusicalNotationScene::kTemplate, &holder);
        world.frames(1);
        layer = root->get<MusicalNotationLayer>();
        ASSERT_NE(layer, nullptr);
        ASSERT_EQ(layer->trackNum(), 1);
        view = layer->view();
        ASSERT_NE(view, nullptr);
    }

    /// The extra voices drawn in the current track's measures.
    int voicesDrawn() const {
        int n = 0;
        for (const MeasureRender& m : layer->getTrackRender(layer->curTrackIndex()).measureRenderArr) n += m.voiceNum;
        return n;
    }

    testing::LayerWorld<testing::Layer::Practice> world{PELLOMAR_BINARY_DIR};
    Node* root = nullptr;
    MusicalNotationLayer* layer = nullptr;
    MusicalNotationGameLayer* view = nullptr;
};

TEST_F(NotationLayerTest, AVoiceSwitchDrawsTheVoiceAndKeepsTheBeatAtTheCursor) {
    EXPECT_EQ(layer->voiceShowArr(), (std::vector<int>{-1, -1, -1}));
    EXPECT_EQ(layer->scoreVoices(), (std::vector<int>{0})) << "the song's second voice, hidden at first";
    EXPECT_EQ(voicesDrawn(), 0);

    const int track = layer->curTrackIndex();
    view->GoToBeatIndex(track, 6);
    const int beat = view->GetCurBeatIndex(track);
    layer->onVoice2ToggleChange(true);
    EXPECT_EQ(layer->voiceShowArr(), (std::vector<int>{0, -1, -1}));
    EXPECT_EQ(voicesDrawn(), 4) << "one half-note pair a bar";
    EXPECT_EQ(view->GetCurBeatIndex(track), beat) << "the beat at the cursor stays there";
    EXPECT_NEAR(view->scrollX(), view->GetBeatRender(track, beat).beatOffsetWidth + 0.1f, 0.5f);

    layer->onVoice3ToggleChange(true);
    EXPECT_EQ(layer->voiceShowArr(), (std::vector<int>{0, 1, -1}));
    EXPECT_EQ(voicesDrawn(), 4) << "the song has no third voice";
    layer->onVoice2ToggleChange(false);
    layer->onVoice3ToggleChange(false);
    EXPECT_EQ(voicesDrawn(), 0);
}

TEST_F(NotationLayerTest, TheBackingTrackPlaysOnlyAtTheScoresOwnSpeed) {
    const std::string backing = std::string(PELLOMAR_BINARY_DIR) + "/assets/mp3/Game/Taiko/taiko_bg.mp3";
    ASSERT_TRUE(layer->initData(StavePracticeData::Instance().qvt_url, backing, ""));
    std::vector<std::string> calls;
    const int sink = addLogSink([&calls](LogLevel, std::string_view line) {
        for (const char* call : {"setTrackStartTime", "setTrackSpeed"})
            if (line.find(call) != std::string_view::npos) calls.emplace_back(call);
    });
    struct Case {
        float speed;
        std::vector<std::string> calls;
    } cases[] = {
        {0.5f, {}},                    // slower: the track stays silent, and keeps its own rate
        {1, {"setTrackStartTime"}},    // the score's own speed: the track starts with the play
        {1.5f, {}},
    };
    for (const Case& c : cases) {
        calls.clear();
        layer->Reset();
        layer->setSpeed(c.speed);
        layer->Play();
        world.seconds(4); // past the lead-in measure
        layer->Pause();
        EXPECT_EQ(calls, c.calls) << c.speed;
    }
    removeLogSink(sink);
}

TEST_F(NotationLayerTest, TheTwoHandsStand160ApartAroundTheMiddleUnderATallerCursor) {
    ASSERT_TRUE(layer->initData(std::string(PELLOMAR_SOURCE_DIR) + "/samples/practice/piano-score/twinkle_grand.qvt",
                                "", ""));
    ASSERT_EQ(layer->trackNum(), 2);
    ASSERT_EQ(view->CombineTrackIndex(), 1) << "the left hand is shown under the right";
    const float height = RectTransform::of(view->node())->rect().height, staff = 4 * view->LineSpaceHeight();
    const auto baseOf = [&](int part) {
        const Node* track = view->node().find("content/track-" + std::to_string(part));
        return track ? RectTransform::of(*track)->anchoredPosition().y : -1e9f;
    };
    const auto cursorHeight = [&] { return RectTransform::of(*view->GetCursorNode())->rect().height; };
    // The song's words stand under the right hand: the staves stand around the view's middle, raised only as far as
    // the words' two rows need to stay in the view.
    const auto lowestWords = [&] {
        float lowest = 1e9f;
        const Node* words = view->GetLyricsContentNode();
        for (std::size_t i = 0; words && i < words->childCount(); ++i) {
            const Node& syllable = words->child(i);
            const Node* label = syllable.find("lyricsNode");
            if (!label || !syllable.activeSelf()) continue;
            lowest = std::min(lowest, baseOf(0) + syllable.transform().localPosition().y +
                                          label->transform().localPosition().y);
        }
        return lowest;
    };
    const auto standsAroundTheMiddle = [&](float middle, const char* what) {
        EXPECT_GE(middle, height / 2 - 0.01f) << what << ": never lower than the middle";
        EXPECT_LT(middle, height / 2 + staff) << what << ": raised by no more than the words need";
        EXPECT_GT(lowestWords(), 0) << what << ": the lowest row of words stays in the view";
    };
    EXPECT_NEAR(baseOf(0) - baseOf(1), 160, 0.01f) << "the hands stand 80 over and 80 under their middle";
    standsAroundTheMiddle((baseOf(0) + baseOf(1)) / 2 + staff / 2, "both hands");
    EXPECT_FLOAT_EQ(cursorHeight(), 350);
    layer->changeTrack(0);
    standsAroundTheMiddle(baseOf(0) + staff / 2, "one hand");
    EXPECT_FLOAT_EQ(cursorHeight(), 200);
    layer->setHandMode(2); // both hands again
    EXPECT_FLOAT_EQ(cursorHeight(), 350);
    layer->showPart2(false);
    EXPECT_FLOAT_EQ(cursorHeight(), 200);
}

TEST_F(NotationLayerTest, NodesAreMadeForTheViewAndOneBeatPastItsRightEdge) {
    const float width = RectTransform::of(view->node())->rect().width;
    for (float progress : {0.f, 0.1f}) {
        layer->setPlayProgress(progress);
        const float left = view->scrollX() - view->CURSOR_OFFSET_WIDTH, right = left + width;
        int beyond = 0, after = 0, before = 0;
        const auto& items = view->window().items();
        for (std::size_t i = 0; i < items.size(); ++i) {
            const bool live = view->window().isVisible(i);
            if (items[i].kind == MusicalNotationGameLayer::KindBeat && items[i].start > right) {
                ++after;
                beyond += live;
            }
            if (live && items[i].end < left) ++before;
        }
        ASSERT_GT(after, 1) << "the song reaches past the view: " << left << " to " << right << " of "
                            << view->transport().totalWidth();
        EXPECT_EQ(beyond, 1) << progress;
        EXPECT_EQ(before, 0) << progress;
    }
}

TEST_F(NotationLayerTest, TheBarScrollsTheScoreOnlyWhileScrollingIsOn) {
    Scrollbar* bar = layer->scrollBar.get();
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(layer->scrollSlider.get(), nullptr) << "the layer makes its hidden slider";

    // Playing mode locks the score: the bar cannot be dragged and setting it moves nothing.
    layer->setGameMode(MNGameMode::Play);
    EXPECT_FALSE(bar->interactable());
    bar->setValue(0.5f);
    EXPECT_NEAR(view->getPlayProgress(), 0, 1e-3);

    // Listening, the score stands and scrolls with the bar; moving it from code leaves that as it was.
    layer->setGameMode(MNGameMode::Listen);
    EXPECT_TRUE(bar->interactable());
    bar->setValue(0.4f);
    EXPECT_NEAR(view->getPlayProgress(), 0.4f, 1e-3);
    layer->setPlayProgress(0.25f);
    EXPECT_NEAR(bar->value(), 0.25f, 1e-3) << "the bar follows the score";
    EXPECT_TRUE(bar->interactable());

    layer->setGameMode(MNGameMode::Play);
    layer->setPlayProgress(0.75f);
    EXPECT_FALSE(bar->interactable());
}

TEST_F(NotationLayerTest, TimedKeysJudgeTheBeatUnderTheirKey) {
    std::vector<std::pair<int, int>> judged;
    layer->staveDataCallback = [&](int beat, int status, int, int) { judged.emplace_back(beat, status); };
    layer->setPlayMode(MNPlayMode::VirtualKeyboard);
    layer->setGameMode(MNGameMode::Play);
    layer->Play();
    // Play on until the first note of the tune (B4 after the lead-in bar, at 2 s) has been judged, 0.3 s after it:
    // its key was never pressed.
    world.seconds(2.35f);
    ASSERT_FALSE(judged.empty());
    EXPECT_EQ(judged.front(), std::make_pair(1, beatstatus::wrong));
    // The second note (A4, at 2.5 s) pressed on time.
    world.seconds(0.15f);
    const std::size_t before = judged.size();
    layer->onKeyDown(69);
    layer->onKeyUp(69);
    world.seconds(0.5f);
    ASSERT_GT(judged.size(), before);
    EXPECT_EQ(judged[before], std::make_pair(2, beatstatus::onTime));
}

} // namespace
} // namespace pellomar
