// The instrument jigsaw in the game show's host, played by taps and drags: what one run counted is gone when the
// game is handed its data again.
#include "app/wiring/app_start.h"
#include "game_kit/base/little_game_base.h"
#include "games/puzzles/puzzle_game_ctrl.h"
#include "platform/input/input.h"
#include "platform/scene/node.h"
#include "platform/script/template.h"
#include "platform/script/type.h"
#include "platform/ui/rect_transform.h"
#include "platform/window/display.h"
#include "support/source_assets.h"
#include "support/test_world.h"

#include <gtest/gtest.h>
#include "pellomar_dirs.h"

namespace pellomar {
namespace {

// One instrument of three pieces, whose pictures and sounds are nowhere: the game plays on without them.
constexpr const char* kErhu = R"({"game_type":19,"game_group":{"game_data":[{"material_data":[{
    "groupName":"弦乐器","instrumentArr":[{"id":"erhu","name":"二胡","direction":1,"wholeImg":"","completeMusic":"",
    "spices":[{"id":"e0","realImg":"","audio":"part0.mp3","outlineImg":""},
              {"id":"e1","realImg":"","audio":"part1.mp3","outlineImg":""},
              {"id":"e2","realImg":"","audio":"part2.mp3","outlineImg":""}]}]}]}]}})";

class JigsawGameTest : public ::testing::Test {
protected:
    JigsawGameTest() {
        testing::useSourceAssets(PELLOMAR_BINARY_DIR);
        if (!Registry::global().find("PuzzleGameCtrl")) app::registerAllTypes(Registry::global());
        screen = &TemplateLibrary::global().instantiate("game_kit/game_show_scene.lua");
        world.frames(1);
    }
    ~JigsawGameTest() override {
        LittleGameBase::Remove(19, true);
        Input::reset();
    }

    PuzzleGameCtrl& start() {
        auto* game = static_cast<PuzzleGameCtrl*>(
            LittleGameBase::SetData(19, kErhu, screen->find("Host"), LittleGameMode::Homework));
        LittleGameBase::BranchPlay(19);
        world.seconds(1.5f); // the pieces fly to their slots
        return *game;
    }
    Node& piece(PuzzleGameCtrl& game, int k) {
        Node* area = game.node().find("BgImg/GameDragArea");
        Node* layout = area && area->childCount() ? &area->child(0) : nullptr;
        Node* found = layout ? layout->find("Slots/Slot" + std::to_string(k) + "/" + std::to_string(k)) : nullptr;
        EXPECT_TRUE(found) << "piece " << k << " in its slot";
        return found ? *found : game.node();
    }
    void tap(Node& node) {
        PointerInjector::tap(screenPointOf(node));
        world.seconds(0.2f);
    }
    void drag(Node& from, glm::vec2 to) {
        PointerInjector::drag(screenPointOf(from), to, 0.4f);
        world.seconds(1.2f);
    }

    pellomar::testing::TestWorld world;
    // Taps reach the game through the screen.
    Display display{world.engine(), DisplaySettings{.headless = true}};
    Node* screen = nullptr;
};

TEST_F(JigsawGameTest, ASecondPlayCountsFromZero) {
    PuzzleGameCtrl& game = start();
    tap(piece(game, 1));
    tap(piece(game, 2));
    drag(piece(game, 0), {40, 40}); // let go far from every outline: back to its slot
    EXPECT_EQ(game.counts().clickImageCount, 2);
    EXPECT_EQ(game.counts().dragImageCount, 1);

    PuzzleGameCtrl& again = start();
    ASSERT_EQ(&again, &game) << "the host reuses the game";
    EXPECT_EQ(game.counts().clickImageCount, 0);
    EXPECT_EQ(game.counts().dragImageCount, 0);
    EXPECT_EQ(game.counts().dragErrorCount, 0);
    tap(piece(game, 0));
    EXPECT_EQ(game.counts().clickImageCount, 1);
}

} // namespace
} // namespace pellomar
