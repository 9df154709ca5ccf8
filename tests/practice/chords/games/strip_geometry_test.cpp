// The chord games' strip at the design size: a diagram's distance to the judging line is measured in strip units,
// so that the precision games' window (3.2 before the line, 128 after it at 60 beats a minute) means what it says.
#include "platform/io/files.h"
#include "platform/render/canvas.h"
#include "platform/script/template.h"
#include "platform/script/type.h"
#include "platform/ui/rect_transform.h"
#include "practice/chords/games/chord_game_rules.h"
#include "practice/chords/games/chord_scroll_view_mgr.h"
#include "support/layer_world.h"
#include "ui/lists/warp_content.h"

#include <gtest/gtest.h>

namespace pellomar {
namespace {

class StripGeometry : public ::testing::Test {
protected:
    void SetUp() override {
        world = std::make_unique<testing::LayerWorld<testing::Layer::Practice>>();
    }
    void TearDown() override { world.reset(); }

    std::unique_ptr<testing::LayerWorld<testing::Layer::Practice>> world;
};

TEST_F(StripGeometry, ADiagramIsMeasuredInStripUnitsAndScrollsAtTheTempo) {
    Node& screen = world->scene().addRoot("Screen");
    screen.add<RectTransform>();
    screen.add<Canvas>();
    Node& panel = TemplateLibrary::global().instantiate("practice/chords/chord_game_panel.lua", &screen);
    panel.setActive(true);
    world->frames(2);
    auto* strip = panel.find<ChordScrollViewMgr>("strip");
    ASSERT_NE(strip, nullptr);

    // A precision game at 60 beats a minute, cells 500 wide, as the song data sets it.
    ScorePracticeData& data = ScorePracticeData::Instance();
    data.currentGameType = ScorePracticeData::ChordGameType::PrecisionRate;
    data.tapo = 60;
    data.itemWigth = 500;
    data.leftPadding = 500;
    data.rightPadding = 1000;
    data.isAutoMove = 1;
    data.isCanCheck = 0; // the window is checked by hand below
    data.hasRhythmLine = 1;
    BeatDic chords;
    for (int k = 1; k <= 4; ++k) chords[k] = ChordData{0, {3, 0, 0, 0}, {3, -1, -1, -1}, "C"};
    strip->Init(&chords);
    world->frames(2);

    auto* warp = strip->node().get<UIWarpContent>();
    ASSERT_NE(warp, nullptr);
    Node* first = nullptr;
    for (UIWarpContentItem* item : warp->GetListItem())
        if (item->Index() == 0) first = &item->node();
    ASSERT_NE(first, nullptr);
    Node* line = strip->node().find("anchor");
    ASSERT_NE(line, nullptr);
    const float canvasScale = screen.transform().lossyScale().x;
    auto distance = [&] {
        return chordgames::judgeDistance(first->transform().position().x, line->transform().position().x, canvasScale);
    };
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

} // namespace
} // namespace pellomar
