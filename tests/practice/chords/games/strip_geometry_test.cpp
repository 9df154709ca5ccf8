// The chord games' strip at the design size: a diagram's distance to the judging line is measured in strip units,
// so that the precision games' window (3.2 before the line, 128 after it at 60 beats a minute) means what it says.
#include "platform/io/files.h"
#include "platform/render/canvas.h"
#include "platform/script/template.h"
#include "platform/script/type.h"
#include "platform/ui/rect_transform.h"
#include "practice/chords/games/chord_game_rules.h"
#include "practice/chords/games/chord_scroll_view_mgr.h"
#include "practice/chords/games/practice_game_panel.h"
#include "practice/chords/song/score_practice_data.h"
#include "support/layer_world.h"
#include "ui/lists/warp_content.h"

#include <gtest/gtest.h>

namespace pellomar {
namespace {

class StripGeometry : public ::testing::Test {
protected:
    void SetUp() override { world = std::make_unique<testing::LayerWorld<testing::Layer::Practice>>(); }
    void TearDown() override { world.reset(); }

    /// The chord game panel on a screen, its strip ready for a precision game at 60 beats a minute over four C
    /// diagrams, cells 500 wide, as the song data sets it; `checked`: the strip judges its window every frame.
    ChordScrollViewMgr* precisionStrip(bool checked) {
        Node& screen = world->scene().addRoot("Screen");
        screen.add<RectTransform>();
        screen.add<Canvas>();
        canvasScale = &screen;
        panel = &TemplateLibrary::global().instantiate("practice/chords/chord_game_panel.lua", &screen);
        panel->setActive(true);
        world->frames(2);
        auto* strip = panel->find<ChordScrollViewMgr>("strip");
        if (!strip) return nullptr;
        ScorePracticeData& data = ScorePracticeData::Instance();
        data.currentGameType = ScorePracticeData::ChordGameType::PrecisionRate;
        data.tapo = 60;
        data.itemWigth = 500;
        data.leftPadding = 500;
        data.rightPadding = 1000;
        data.isAutoMove = 1;
        data.isCanCheck = checked ? 1 : 0;
        data.hasRhythmLine = 1;
        data.totalRealChord = 0;
        data.practiceData = std::make_shared<PracticeData>();
        data.practiceData->tuner_arr = {64, 59, 55, 50, 45, 40};
        for (int k = 1; k <= 4; ++k) chords[k] = ChordData{0, {3, 0, 0, 0}, {3, -1, -1, -1}, "C"};
        strip->Init(&chords);
        world->frames(2);
        return strip;
    }
    /// The first diagram's distance to the judging line, in strip units.
    float firstDistance(ChordScrollViewMgr& strip) {
        Node* first = nullptr;
        for (UIWarpContentItem* item : strip.node().get<UIWarpContent>()->GetListItem())
            if (item->Index() == 0) first = &item->node();
        Node* line = strip.node().find("anchor");
        if (!first || !line) return 0;
        return chordgames::judgeDistance(first->transform().position().x, line->transform().position().x,
                                         canvasScale->transform().lossyScale().x);
    }

    std::unique_ptr<testing::LayerWorld<testing::Layer::Practice>> world;
    Node* panel = nullptr;
    Node* canvasScale = nullptr;
    BeatDic chords;
};

TEST_F(StripGeometry, ADiagramIsMeasuredInStripUnitsAndScrollsAtTheTempo) {
    ChordScrollViewMgr* strip = precisionStrip(false); // the window is checked by hand below
    ASSERT_NE(strip, nullptr);
    auto distance = [&] { return firstDistance(*strip); };
    // The first diagram waits one cell to the right of the judging line.
    const float start = distance();
    EXPECT_NEAR(start, 500, 150) << "a cell and the diagram's own half, in strip units";

    strip->StartScrollView();
    EXPECT_FLOAT_EQ(strip->moveSpeed, -125);
    EXPECT_FLOAT_EQ(strip->beginDis, 3.2f);
    EXPECT_FLOAT_EQ(strip->overDis, 128);
    world->seconds(1);
    EXPECT_NEAR(start - distance(), 125, 6) << "125 strip units a second";
    // About four seconds in (one diagram, four beats) the diagram reaches the line, and a second later it is gone.
    world->seconds((start - 125) / 125 - 0.1f);
    EXPECT_EQ(chordgames::judgeWindow(distance(), strip->beginDis, strip->overDis), chordgames::JudgeWindow::Ahead);
    world->seconds(0.5f);
    EXPECT_EQ(chordgames::judgeWindow(distance(), strip->beginDis, strip->overDis), chordgames::JudgeWindow::Past);
    world->seconds(1.2f);
    EXPECT_EQ(chordgames::judgeWindow(distance(), strip->beginDis, strip->overDis), chordgames::JudgeWindow::Gone);
}

TEST_F(StripGeometry, AFrameThatStallsMovesTheStripAsFarAsTheStallLasted) {
    // The microphone, the events sent for judging and the backing track keep the app's clock, which a stalled frame
    // moves on by the whole stall; the strip keeps that clock too, or each diagram would reach the line late.
    ChordScrollViewMgr* strip = precisionStrip(false);
    ASSERT_NE(strip, nullptr);
    strip->StartScrollView();
    world->frames(3);
    const float before = firstDistance(*strip);
    world->engine().setTargetFrameRate(1.25f); // one frame of 0.8 s
    world->frames(1);
    world->engine().setTargetFrameRate(60);
    world->frames(1);
    EXPECT_NEAR(before - firstDistance(*strip), 125 * (0.8f + 1 / 60.0f), 1) << "125 strip units a second";
}

TEST_F(StripGeometry, AVerdictCountsOnlyForTheDiagramItWasSentFor) {
    ChordScrollViewMgr* strip = precisionStrip(true);
    ASSERT_NE(strip, nullptr);
    ASSERT_TRUE(PracticeGamePanel::instance);
    strip->StartScrollView();
    // The first diagram reaches the line about four seconds in and is gone a second later.
    for (int i = 0; i < 60 * 8 && strip->currentCheckIndex == 0; ++i) world->frames(1);
    ASSERT_EQ(strip->currentCheckIndex, 1);
    ASSERT_EQ(strip->auCheckStatus, 0) << "the second diagram is not at the line yet";
    // A "heard" for the first diagram that comes once it has gone is no strum of the second one.
    PracticeGamePanel::audioCallBack(1, 0, 1, 0, 20, 3);
    EXPECT_EQ(strip->realBeatDic.count(1), 0u);
    EXPECT_EQ(ScorePracticeData::Instance().totalRealChord, 0);
    // The second one's own answer, while it is at the line, counts for it.
    for (int i = 0; i < 60 * 8 && strip->auCheckStatus == 0; ++i) world->frames(1);
    ASSERT_NE(strip->auCheckStatus, 0);
    PracticeGamePanel::audioCallBack(1, 1, 1, 0, 20, 3);
    EXPECT_EQ(strip->realBeatDic.count(1), 1u);
    EXPECT_EQ(ScorePracticeData::Instance().totalRealChord, 1);
}

} // namespace
} // namespace pellomar
