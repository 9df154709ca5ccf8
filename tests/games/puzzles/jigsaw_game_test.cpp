// The instrument jigsaw in the game show's host, played by taps and drags: what one run counted is gone when the
// game is handed its data again.
#include "games/puzzles/puzzle_game_ctrl.h"
#include "platform/ui/rect_transform.h"
#include "support/game_in_show.h"

namespace pellomar {
namespace {

// One instrument of three pieces, whose pictures and sounds are nowhere: the game plays on without them.
constexpr const char* kErhu = R"({"game_type":19,"game_group":{"game_data":[{"material_data":[{
    "groupName":"弦乐器","instrumentArr":[{"id":"erhu","name":"二胡","direction":1,"wholeImg":"","completeMusic":"",
    "spices":[{"id":"e0","realImg":"","audio":"part0.mp3","outlineImg":""},
              {"id":"e1","realImg":"","audio":"part1.mp3","outlineImg":""},
              {"id":"e2","realImg":"","audio":"part2.mp3","outlineImg":""}]}]}]}]}})";

class JigsawGameTest : public testing::GameInShow {
protected:
    JigsawGameTest() : GameInShow({19}, "PuzzleGameCtrl", testing::Touch::Yes) {}

    PuzzleGameCtrl& start() {
        auto* game = static_cast<PuzzleGameCtrl*>(
            LittleGameBase::SetData(19, kErhu, hostNode(), LittleGameMode::Homework));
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
