// The drag-bar-line game under the game show's host: its sets, the bar lines a score asks for, the clock in a pause.
#include "app/wiring/app_start.h"
#include "game_kit/base/little_game_base.h"
#include "games/barlines/drag_bar_line_panel.h"
#include "platform/scene/node.h"
#include "platform/script/template.h"
#include "platform/script/type.h"
#include "platform/ui/controls/selectable.h"
#include "support/source_assets.h"
#include "support/test_world.h"

#include <gtest/gtest.h>
#include "pellomar_dirs.h"

#include <string>

namespace pellomar {
namespace {

// The score path is absolute, built from the source directory, so the test does not depend on
// where it is run. The lines argument is pasted in as raw JSON and has to be a complete array.
std::string question(const char* tune, const char* lines) {
    return std::string(R"({"material_data":[{"qvt":")") + PELLOMAR_SOURCE_DIR + "/samples/games/drag-bar-lines/" + tune +
           R"(.qvt","line_index_arr":)" + lines + "}]}";
}

// Takes the questions as text already joined by commas. The type in the JSON is the same 13 that
// the static calls below use to reach the game.
std::string game(const std::string& questions) {
    return R"({"game_type":13,"game_group":{"game_data":[)" + questions + "]}}";
}

// Only counts the reports and ignores their values, which is enough to show that an idle game
// sends none.
class Host : public Trackable {
public:
    void onResult(int, int, int, int, int, int, std::string, std::string, int, int) { ++reports; }
    int reports = 0;
};

class DragBarLineGameTest : public ::testing::Test {
protected:
    DragBarLineGameTest() {
        testing::useSourceAssets(PELLOMAR_BINARY_DIR);
        // The registry is global and outlives a single test, so the types are registered by the
        // first fixture that finds them absent.
        if (!Registry::global().find("DragBarLinePanel")) app::registerAllTypes(Registry::global());
        screen = &TemplateLibrary::global().instantiate("game_kit/game_show_scene.lua");
        world.frames(1);
    }
    // The game is reached through static calls by its number, not owned by the fixture, so it must
    // be removed here. A destructor's body runs before the members go, so host and world still
    // exist while the game is torn down.
    ~DragBarLineGameTest() override { LittleGameBase::Remove(13, true); }

    // Follows the host's order: data first, which yields the panel, then the callbacks, then play.
    // The two frames let the question be laid out before a test looks at slots or spans. A second
    // call in one test gets the same panel back with new data.
    DragBarLinePanel& start(const std::string& data) {
        auto* g = static_cast<DragBarLinePanel*>(
            LittleGameBase::SetData(13, data, screen->find("Host"), LittleGameMode::Homework));
        LittleGameBase::registerResultCallbacks(13, {.numbers = bind(&host, &Host::onResult)});
        LittleGameBase::BranchPlay(13);
        world.frames(2);
        return *g;
    }

    // Declared first so that it is built before the screen is instantiated and destroyed after
    // host. The screen pointer is only borrowed.
    pellomar::testing::TestWorld world;
    Node* screen = nullptr;
    Host host;
};

TEST_F(DragBarLineGameTest, TheSetsModeFollowsItsQuestionsAndThePauseHoldsTheClock) {
    // Three questions name two scores. The repeated tune keeps its first place but takes the later
    // [1], so one slot is laid out instead of three, and the mode follows the two distinct scores.
    DragBarLinePanel& g = start(game(question("twinkle", "[1,2,3]") + "," + question("mary", "[2,3]") + "," +
                                     question("twinkle", "[1]")));
    EXPECT_EQ(g.numberDataDic.size(), 2u) << "a score named twice is one question";
    EXPECT_EQ(g.progress.mode, DragBarMode::Short);
    EXPECT_EQ(g.numberDataDic[0].second, std::vector<int>{1}) << "it takes the later bar lines";
    EXPECT_EQ(g.slots().size(), 1u);

    // Three distinct scores make the set Long. The three slots come from [1,2,3] alone; a slot
    // left over from the first set would make four.
    DragBarLinePanel& h = start(game(question("twinkle", "[1,2,3]") + "," + question("mary", "[2,3]") + "," +
                                     question("brother_john", "[1,3]")));
    EXPECT_EQ(&h, &g);
    EXPECT_EQ(h.progress.mode, DragBarMode::Long);
    EXPECT_EQ(h.slots().size(), 3u) << "new data clears the earlier question first";
    ASSERT_EQ(h.spans.correct.size(), 3u);
    world.seconds(2);
    const float before = h.timeSpend;
    // The bound is loose on purpose of the check: two seconds of frames need not all reach the
    // clock, but most must.
    EXPECT_GT(before, 1.5f);
    LittleGameBase::BranchPause(13);
    world.seconds(5);
    EXPECT_FLOAT_EQ(h.timeSpend, before) << "a pause stops the clock";
    EXPECT_FALSE(h.piece(1)->enableDrag);
    // Playing again continues from the held time and gives the pieces back their drag; nothing is
    // laid out anew.
    LittleGameBase::BranchPlay(13);
    world.seconds(1);
    EXPECT_GT(h.timeSpend, before);
    EXPECT_TRUE(h.piece(1)->enableDrag);
}

TEST_F(DragBarLineGameTest, AMeasureWithoutALeadingBarLineAsksForNoPiece) {
    // Slots and correct spans must agree in number. A slot for measure 0 or 9 would ask for a
    // piece that no span could accept.
    DragBarLinePanel& g = start(game(question("twinkle", "[0,2,9]")));
    EXPECT_EQ(g.slots().size(), 1u) << "measures 0 and 9 are left out: the question can still pass";
    ASSERT_EQ(g.spans.correct.size(), 1u);
    EXPECT_EQ(g.spans.correct[0].measure, 2);
}

TEST_F(DragBarLineGameTest, NoQuestionLeavesTheGameIdle) {
    DragBarLinePanel& g = start(game(R"({"material_data":[{"qvt":"","line_index_arr":[1]}]})"));
    EXPECT_TRUE(g.slots().empty());
    // Three seconds of frames show that the clock doesn't start later either, and that an idle
    // game doesn't report a result by itself.
    world.seconds(3);
    EXPECT_FALSE(g.isStartTiming);
    EXPECT_EQ(host.reports, 0);
}

TEST_F(DragBarLineGameTest, TheGuideButtonShowsOnlyWithAGuideAndTheLessonSeesAViewThatOnlyHides) {
    // The guide is a key beside game_group, not inside a question, so this JSON can't be made with
    // game().
    const std::string withGuide = R"({"game_type":13,"guide_video":"guide.mp4","game_group":{"game_data":[)" +
                                  question("twinkle", "[1]") + "]}}";
    DragBarLinePanel& g = start(withGuide);
    ASSERT_TRUE(g.videoPlayBtn);
    EXPECT_EQ(g.guideVideo, "guide.mp4");
    EXPECT_TRUE(g.videoPlayBtn->node().activeSelf()) << "a guide can be watched again";

    // The panel is reused, so the button shown for the earlier guide has to be hidden again when
    // the new data brings none.
    DragBarLinePanel& h = start(game(question("twinkle", "[1]")));
    EXPECT_FALSE(h.videoPlayBtn->node().activeSelf()) << "no guide, no button";
    world.seconds(1);
    // Read first and compared as a difference, so the check doesn't depend on what the count
    // already was.
    const int presses = h.videoClickCount;
    h.VideoRePlay();
    EXPECT_EQ(h.videoClickCount, presses + 1);
    EXPECT_TRUE(h.isStartTiming) << "with no guide a press only counts";

    ZIR::IBITResourceObject& view = h;
    EXPECT_EQ(&view.GetGameObject(), &h.node());
    EXPECT_EQ(view.GetBITResource(), nullptr);
    EXPECT_TRUE(view.isShowing());
    view.BITPause(nullptr, true);
    EXPECT_TRUE(h.isStartTiming) << "the lesson's pause reaches the game through its host, not the view";
    view.Hidden();
    EXPECT_FALSE(view.isShowing());
}

} // namespace
} // namespace pellomar
