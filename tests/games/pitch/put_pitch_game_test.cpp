// The put-pitch games in the game show's host: rounds read from the material, figures put on pillars by a finger's
// events, and the one report of a run.
#include "game_kit/drag/drop_drag.h"
#include "games/pitch/put_pitch_game.h"
#include "platform/input/event_system.h"
#include "platform/ui/rect_transform.h"
#include "support/game_in_show.h"

#include <string>
#include <vector>

namespace pellomar {
namespace {

// Sounds the build makes anyway, standing in for a material's.
std::string sound(const std::string& name) { return PELLOMAR_BINARY_DIR "/assets/games/pitch/audio/" + name + ".mp3"; }

std::string round(const std::vector<std::string>& sounds) {
    std::string list;
    for (const std::string& s : sounds) list += std::string(list.empty() ? "" : ",") + R"({"data":")" + s + R"("})";
    return R"({"material_data":[)" + list + "]}";
}

std::string material(const std::vector<std::string>& rounds, int passRate = 100) {
    std::string list;
    for (const std::string& r : rounds) list += std::string(list.empty() ? "" : ",") + r;
    return R"({"game_type":6,"game_group":{"passRate":)" + std::to_string(passRate) + R"(,"game_data":[)" + list +
           "]}}";
}

class PutPitchGameTest : public testing::GameInShow {
protected:
    PutPitchGameTest() : GameInShow({6}, "PutPitchGameCtrl") {}

    PutPitchGame& start(const std::string& data) {
        game = static_cast<PutPitchGame*>(LittleGameBase::SetData(6, data, hostNode(), LittleGameMode::Homework));
        LittleGameBase::registerResultCallbacks(6, {.numbers = bind(&host, &testing::ResultsHeard::onResult)});
        LittleGameBase::BranchPlay(6);
        world.seconds(0.5f);
        return *game;
    }
    /// Waits for a round of `count` figures and its opening song.
    void laidOut(int count) {
        world.until([&] { return game->board().pieceCount() == count; });
        world.seconds(1.5f + 2.5f * static_cast<float>(count));
    }
    std::vector<DropDrag*> figures() const {
        std::vector<DropDrag*> list;
        for (DropDrag* d : game->node().getAllInChildren<DropDrag>(false)) list.push_back(d);
        return list;
    }
    Node* zone(int pillar) const {
        int k = 0;
        for (auto& p : game->node().find("GamePant/pillars")->children())
            if (p->activeSelf() && k++ == pillar) return p->find("zone");
        return nullptr;
    }
    /// A finger takes the figure whose data position is `weight` onto the round's `pillar`.
    void put(int weight, int pillar) {
        for (DropDrag* d : figures()) {
            auto* figure = d->node().child(1).get<PutPitchPlayerCtrl>();
            if (!figure || figure->weight != weight) continue;
            PointerEvent e;
            e.position = screenPointOf(d->node().child(1));
            d->onBeginDrag(e);
            e.position = screenPointOf(*zone(pillar));
            d->onDrag(e);
            d->onEndDrag(e);
            world.seconds(0.8f);
            return;
        }
        FAIL() << "no figure sings sound " << weight;
    }
    /// The data position of the figure standing on the round's `pillar`, or -1.
    int weightOn(int pillar) const {
        Node* anchor = zone(pillar)->find("anchor");
        if (!anchor || anchor->childCount() == 0) return -1;
        auto* figure = anchor->child(0).child(1).get<PutPitchPlayerCtrl>();
        return figure ? figure->weight : -1;
    }
    void putInOrder(int count) {
        for (int k = 0; k < count; ++k) put(k, k);
        world.seconds(2.5f); // the last song ends and the arrow shows
    }

    PutPitchGame* game = nullptr;
};

TEST_F(PutPitchGameTest, RoundsThatCannotBePlayedAreLeftOutAndTheRestPlays) {
    // A round of one sound, one whose second sound is missing, then a round of three.
    start(material({round({sound("right")}), round({sound("right"), "/nowhere/gone.mp3"}),
                    round({sound("right"), sound("wrong"), sound("lose")})}));
    laidOut(3);
    EXPECT_EQ(game->rounds().size(), 1u);
    EXPECT_EQ(game->progress.Customs, 1);
    putInOrder(3);
    ASSERT_TRUE(game->arrow->activeSelf());
    game->Getarrow();
    ASSERT_EQ(host.reports.size(), 1u);
    EXPECT_EQ(host.reports[0].status, 0);
    EXPECT_EQ(host.reports[0].score, 6);
    EXPECT_EQ(host.reports[0].passCut, 1);
    EXPECT_EQ(host.reports[0].allCut, 1);
}

TEST_F(PutPitchGameTest, NothingPlayableReportsNothing) {
    start(material({round({sound("right")}), R"({"material_data":[]})"}));
    world.seconds(3);
    EXPECT_EQ(game->board().pieceCount(), 0);
    EXPECT_TRUE(host.reports.empty());
    start(R"({"game_type":6,"game_group":{"game_data":[]}})");
    world.seconds(1);
    EXPECT_TRUE(host.reports.empty());
}

TEST_F(PutPitchGameTest, FiguresSwapOrGoHomeAndAWrongRowIsShownRight) {
    start(material({round({sound("right"), sound("wrong"), sound("lose")})}));
    laidOut(3);
    put(0, 1);
    put(1, 1); // from home onto a held pillar: the occupant goes home
    EXPECT_EQ(game->board().pillarOf(game->board().pieceOn(1)), 1);
    int firstHome = 0;
    for (int p = 0; p < 3; ++p) firstHome += game->board().onPillar(p) ? 0 : 1;
    EXPECT_EQ(firstHome, 2);
    put(0, 0);
    put(2, 2);
    put(0, 2); // from a pillar onto a held one: the two swap
    EXPECT_TRUE(game->board().allPlaced());
    world.seconds(2.5f);
    ASSERT_TRUE(game->arrow->activeSelf());
    game->Getarrow();
    EXPECT_EQ(game->progress.NumOfGame, 1);
    // The demonstration puts every figure on its own pillar and shows the again button.
    world.until([&] { return game->Again->activeSelf(); }, 30);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(weightOn(k), k) << "pillar " << k;
    EXPECT_TRUE(host.reports.empty()) << "a retry is left";
}

TEST_F(PutPitchGameTest, ARoundPutRightOnlyAfterAWrongRowIsPostedAsNotPassed) {
    start(material({round({sound("right"), sound("wrong")})}));
    laidOut(2);
    put(1, 0);
    put(0, 1);
    world.seconds(2.5f);
    game->Getarrow(); // wrong: the row is shown right, and the again button
    world.until([&] { return game->Again->activeSelf(); }, 30);
    game->Agains();
    laidOut(2);
    putInOrder(2);
    game->Getarrow();
    ASSERT_EQ(host.reports.size(), 1u);
    EXPECT_EQ(host.reports[0].status, 2) << "the card calls it lost: it is not posted as passed";
    EXPECT_FALSE(game->verdict().won);
}

TEST_F(PutPitchGameTest, APauseAfterASuccessHoldsTheNextRoundUntilTheResume) {
    start(material({round({sound("right"), sound("wrong")}), round({sound("right"), sound("wrong"), sound("lose")})}));
    laidOut(2);
    putInOrder(2);
    game->Getarrow();
    EXPECT_EQ(game->progress.currentCustom, 1);
    LittleGameBase::BranchPause(6);
    world.seconds(4);
    EXPECT_EQ(game->board().pieceCount(), 2) << "the judged round stays while paused";
    EXPECT_FALSE(game->arrow->activeSelf()) << "the judged row cannot score again";
    LittleGameBase::BranchPlay(6);
    laidOut(3);
    EXPECT_EQ(game->AllScore, 4);
}

TEST_F(PutPitchGameTest, NewDataStartsTheRunAfresh) {
    start(material({round({sound("right"), sound("wrong")}), round({sound("right"), sound("wrong")})}));
    laidOut(2);
    put(1, 0);
    put(0, 1);
    world.seconds(2.5f);
    game->Getarrow(); // wrong: one failed evaluation
    EXPECT_EQ(game->progress.AllGameNum, 1);
    EXPECT_EQ(game->progress.NumOfGame, 1);
    start(material({round({sound("right"), sound("wrong"), sound("lose")})}));
    EXPECT_EQ(game->progress.AllGameNum, 0);
    EXPECT_EQ(game->progress.NumOfGame, 0);
    EXPECT_EQ(game->progress.passGameNum, 0);
    EXPECT_EQ(game->AllScore, 0);
    laidOut(3);
    EXPECT_EQ(game->board().pieceCount(), 3);
}

TEST_F(PutPitchGameTest, TheRecordPathLaysOutItsSoundsOrTheFallback) {
    start(material({round({sound("right"), sound("wrong")})}));
    laidOut(2);
    std::string eight;
    for (int i = 0; i < 8; ++i) eight += std::string(i ? "," : "") + R"({"data":")" + sound(i % 2 ? "right" : "wrong") + R"("})";
    game->LoadDate(R"({"msg":"","error":0,"data":[{"count":8,"material_data":[)" + eight + "]}]}");
    world.until([&] { return game->board().pieceCount() == 7; });
    EXPECT_EQ(game->board().pieceCount(), 7) << "at most seven sounds";
    game->LoadDate(R"({"data":[{"material_data":[{"data":")" + sound("right") + R"("}]}]})");
    world.until([&] { return game->board().pieceCount() == 3; });
    EXPECT_EQ(game->board().pieceCount(), 3) << "one sound is not a round: three of the fallback";
    game->SendData(sound("right"), true, "");
    world.seconds(1);
    EXPECT_EQ(game->board().pieceCount(), 3) << "a post fetches nothing";
    // A reply whose sound cannot be had ends the path: the round on the board stays.
    game->LoadDate(R"({"data":[{"material_data":[{"data":"/nowhere/gone.mp3"},{"data":"/nowhere/too.mp3"}]}]})");
    world.seconds(1);
    EXPECT_EQ(game->board().pieceCount(), 3);
}

} // namespace
} // namespace pellomar
