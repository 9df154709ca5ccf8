// The nine-grid game under the game show's host: tiles carried onto their cells by a finger's events.
#include "game_kit/drag/drop_drag.h"
#include "games/ninegrid/nine_game_controller.h"
#include "games/ninegrid/nine_game_pieces.h"
#include "platform/audio/audio_source.h"
#include "platform/input/event_system.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/ui/controls/selectable.h"
#include "platform/ui/rect_transform.h"
#include "support/game_in_show.h"

#include <stdexcept>
#include <string>

namespace pellomar {
namespace {

const std::string kSamples = PELLOMAR_SOURCE_DIR "/samples/games/nine-grid/";

/// A level of `count` cells whose pairs are (left, picture); `pairs` of them, the first `sounds` with a sound.
std::string level(int count, int pairs, int sounds = 0, const std::string& firstRight = "") {
    // The strings go into the JSON unescaped, so a quote or backslash in one would break it.
    // level(4, 4, 1) gives a count of 4 and four pairs: pair 0 with the sound on its left, pairs 1
    // to 3 with "word1" to "word3".
    std::string items;
    for (int j = 0; j < pairs; ++j) {
        if (j) items += ",";
        const std::string left = j < sounds ? std::string(PELLOMAR_BINARY_DIR) + "/samples/games/nine-grid/piano.mp3"
                                            : "word" + std::to_string(j);
        const std::string right = j == 0 && !firstRight.empty() ? firstRight : kSamples + "piano.svg";
        items += R"({"left":")" + left + R"(","right":")" + right + R"("})";
    }
    return R"({"count":)" + std::to_string(count) + R"(,"material_data":[)" + items + "]}";
}

std::string game(std::initializer_list<std::string> levels) {
    std::string list;
    for (const std::string& l : levels) list += (list.empty() ? "" : ",") + l;
    return R"({"game_type":7,"game_group":{"game_data":[)" + list + "]}}";
}

class NineGridGameTest : public testing::GameInShow {
protected:
    NineGridGameTest() : GameInShow({7}, "NineGameController") {}

    // May be called again within a test for a new hand-over; the callbacks are then registered
    // again before the game is set playing.
    NineGameController& start(const std::string& data, bool play = true) {
        auto* g = static_cast<NineGameController*>(
            LittleGameBase::SetData(7, data, hostNode(), LittleGameMode::Homework));
        // Thrown rather than asserted, because an ASSERT returns without a value and this function
        // has to return a reference.
        if (!g) throw std::runtime_error("no game");
        LittleGameBase::registerResultCallbacks(7, {.numbers = bind(&host, &testing::ResultsHeard::onResult)});
        if (play) LittleGameBase::BranchPlay(7);
        // A game without levels has nothing to load, so an empty gamePre ends the wait too. If
        // neither comes within 30 s, the test goes on with what is there.
        world.until([&] { return g->loaded() || g->gamePre.empty(); }, 30);
        world.frames(2);
        return *g;
    }
    // Looked up on each call, since another board is at the front of Games once a level is
    // finished. It needs at least one board there.
    static Node& board(NineGameController& g) { return *g.Games.front(); }
    /// The tile of pair `pair` on the current board, wherever it lies.
    static DropDrag& tile(NineGameController& g, int pair) {
        for (NineGameDragLamp* lamp : board(g).getAllInChildren<NineGameDragLamp>(true))
            if (lamp->node().name() == std::to_string(pair)) return *lamp->drag();
        throw std::runtime_error("no tile " + std::to_string(pair));
    }
    /// A finger takes a tile and lets it go over a cell; `pauseBeforeRelease` pauses the game while it is carried.
    void drop(NineGameController& g, int pair, int cell, bool pauseBeforeRelease = false) {
        DropDrag& t = tile(g, pair);
        Node* target = board(g).find("_" + std::to_string(cell));
        // A failure here leaves drop() only; the calling test runs on.
        ASSERT_NE(target, nullptr);
        PointerEvent e;
        e.position = screenPointOf(t.node());
        t.onBeginDrag(e);
        e.position = screenPointOf(*target);
        t.onDrag(e);
        // The pause is not lifted here, so the game is still paused when drop() returns.
        if (pauseBeforeRelease) LittleGameBase::BranchPause(7);
        t.onEndDrag(e);
        // Game time for the tile to settle or go back before a caller looks at the score or the
        // tile's parent.
        world.seconds(0.3f);
    }
    void matchAll(NineGameController& g) {
        // Read before the first drop, because the last match can take this board away. Tile j
        // belongs on cell _j, and left-out pairs leave no gaps in the numbers, so 0 to pairs - 1
        // covers the board.
        const int pairs = g.pairsOf(board(g));
        for (int j = 0; j < pairs; ++j) drop(g, j, j);
        world.seconds(0.8f);
    }
};

TEST_F(NineGridGameTest, AFourCellBoardGivesWayAtOnceAndANineCellBoardWaitsForItsReview) {
    NineGameController& g = start(game({level(4, 4), level(9, 9)}));
    ASSERT_EQ(g.gamePre.size(), 2u);
    EXPECT_EQ(board(g).find("_0/Text")->get<Text>() != nullptr, true);

    drop(g, 0, 1);
    EXPECT_EQ(g.score, 0) << "a tile on the wrong cell is no match";
    // rfind with position 0 can match only at the very start, so this asks whether the name begins
    // with "slot".
    EXPECT_EQ(tile(g, 0).node().parent()->name().rfind("slot", 0), 0u) << "it went back to its slot";
    drop(g, 0, 0);
    EXPECT_EQ(g.score, 1);
    EXPECT_EQ(tile(g, 0).node().parent()->name(), "_0");
    EXPECT_TRUE(tile(g, 0).locked()) << "a matched tile stays";
    drop(g, 1, 1);
    drop(g, 2, 2);
    drop(g, 3, 3);
    world.seconds(0.8f);
    EXPECT_EQ(g.custom, 2);
    EXPECT_EQ(g.Games.size(), 1u);
    // The four matches of the first board do not carry over: the score starts from 0 on the next
    // one.
    EXPECT_EQ(g.score, 0);
    EXPECT_TRUE(board(g).activeSelf()) << "the nine-cell board shows at once";

    matchAll(g);
    ASSERT_EQ(g.ReviewGames.size(), 1u) << "the nine-cell board leaves a review";
    EXPECT_TRUE(g.nextButton->activeSelf());
    EXPECT_TRUE(host.reports.empty()) << "the game waits for the review's next button";
    Image* first = g.ReviewGames.front()->child(0).child(0).get<Image>();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first->sprite(), nullptr) << "the review shows the pictures placed";

    LittleGameBase::BranchPause(7);
    g.nextButton->get<Button>()->onClick();
    EXPECT_EQ(g.ReviewGames.size(), 1u) << "a paused game's next button does nothing";
    LittleGameBase::BranchPlay(7);
    g.nextButton->get<Button>()->onClick();
    ASSERT_EQ(host.reports.size(), 1u);
    EXPECT_EQ(host.reports[0].status, 0);
    // Two levels at 100 each: 14 drops and two waits come to about 6 s, far under 60 s a level,
    // and the one wrong drop takes nothing off.
    EXPECT_EQ(host.reports[0].score, 200);
    EXPECT_EQ(host.reports[0].passCut, 1);
    EXPECT_EQ(host.reports[0].allCut, 1);
    EXPECT_EQ(host.reports[0].json, "");
    g.nextButton->get<Button>()->onClick();
    world.seconds(5);
    EXPECT_EQ(host.reports.size(), 1u) << "one report a run";
}

TEST_F(NineGridGameTest, ALastFourCellBoardReportsItsTimeScore) {
    NineGameController& g = start(game({level(4, 4)}));
    // Idle time counts too: 95 s plus four drops of 0.3 s makes about 96 s on the one level.
    world.seconds(95);
    matchAll(g);
    ASSERT_EQ(host.reports.size(), 1u);
    EXPECT_EQ(host.reports[0].score, 60) << "over 90 s for the one level";
}

TEST_F(NineGridGameTest, TilesTriedOnCellAfterCellFindTheirPairsButDoNotPass) {
    NineGameController& g = start(game({level(4, 4)}));
    for (int pair = 0; pair < 4; ++pair) {
        // Pair 0 tries cells 3, 2 and 1, pair 1 tries 3 and 2, pair 2 tries 3. Pair 3 has no
        // higher cell, so it is sent to cell 0, already filled. No tile is right at its first
        // drop.
        for (int cell = 3; cell > pair; --cell) drop(g, pair, cell);
        if (pair == 3) drop(g, pair, 0);
        drop(g, pair, pair);
    }
    world.seconds(0.8f);
    ASSERT_EQ(host.reports.size(), 1u);
    EXPECT_EQ(host.reports[0].status, 2) << "not reported as passed";
    EXPECT_FALSE(g.verdict().won);
    EXPECT_EQ(g.verdict().stars, 0);
}

TEST_F(NineGridGameTest, APairWithoutAPictureIsLeftOutAndTheBoardStillEnds) {
    NineGameController& g = start(game({level(4, 4, 0, "a text, no picture")}));
    ASSERT_EQ(g.pairsOf(board(g)), 3);
    // The pair left out is the first, yet the hidden cell is the fourth: the three that remain
    // move up to cells 0 to 2.
    EXPECT_FALSE(board(g).child(3).activeSelf()) << "the cell without its pair is not shown";
    matchAll(g);
    EXPECT_EQ(host.reports.size(), 1u);
}

TEST_F(NineGridGameTest, ANewHandOverStartsAfreshEvenAfterAReview) {
    NineGameController& g = start(game({level(9, 9)}));
    matchAll(g);
    ASSERT_EQ(g.ReviewGames.size(), 1u);
    // Turns false once the node is destroyed, where a plain pointer would dangle.
    Ref<Node> review(g.ReviewGames.front().get());
    start(game({level(4, 4)}));
    world.frames(2);
    EXPECT_TRUE(g.ReviewGames.empty());
    EXPECT_FALSE(review) << "the old review board is gone";
    EXPECT_FALSE(g.nextButton->activeSelf());
    matchAll(g);
    // Clicked before the reports are counted, so that a report caused by the click would make two.
    g.nextButton->get<Button>()->onClick();
    ASSERT_EQ(host.reports.size(), 1u) << "the review's button of the earlier run does not end this one";
    start(game({level(4, 4)}));
    EXPECT_FALSE(g.gameOver) << "a finished run does not keep the next one from ending";
    matchAll(g);
    EXPECT_EQ(host.reports.size(), 2u);
}

TEST_F(NineGridGameTest, NoLevelsNoReportAndThePauseHoldsTheTiles) {
    NineGameController& g = start(game({}));
    world.seconds(3);
    EXPECT_TRUE(host.reports.empty());
    EXPECT_TRUE(g.isPause) << "nothing to play: the game stays idle";

    NineGameController& h = start(game({level(4, 4, 1)}));
    LittleGameBase::BranchPause(7);
    PointerEvent e;
    e.position = screenPointOf(tile(h, 1).node());
    tile(h, 1).onBeginDrag(e);
    EXPECT_FALSE(tile(h, 1).carried()) << "a drag begun in a pause is ignored";
    LittleGameBase::BranchPlay(7);
    drop(h, 1, 1, true);
    world.seconds(0.5f);
    EXPECT_EQ(h.score, 0) << "a tile let go in a pause goes home";
    EXPECT_EQ(tile(h, 1).node().parent()->name().rfind("slot", 0), 0u);

    // The speaker: silent in a pause, plays a tap otherwise.
    auto* speaker = board(h).find("_0/sound")->get<NineGameAudioPlay>();
    ASSERT_NE(speaker, nullptr);
    ASSERT_NE(speaker->clip, nullptr) << "the sample sound loaded";
    // drop() left the game paused, so this tap comes in a pause.
    speaker->Play();
    EXPECT_FALSE(speaker->aud->isPlaying());
    LittleGameBase::BranchPlay(7);
    speaker->Play();
    EXPECT_TRUE(speaker->aud->isPlaying());
    LittleGameBase::BranchPause(7);
    world.frames(2);
    EXPECT_FALSE(speaker->aud->isPlaying()) << "a pause silences it";
}

TEST_F(NineGridGameTest, NothingReachesAGameThatIsGone) {
    start(game({level(4, 4)}));
    // Checked first, so that the null at the end shows the removal and not a game that was not
    // there.
    ASSERT_NE(NineGameController::Instance(), nullptr);
    LittleGameBase::Remove(7, true);
    world.frames(2);
    EXPECT_EQ(NineGameController::Instance(), nullptr);
}

} // namespace
} // namespace pellomar
