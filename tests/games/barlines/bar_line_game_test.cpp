// The picture bar-line games in the game show's host: bar lines dragged onto the score picture by a finger's events.
#include "game_kit/drag/drop_drag.h"
#include "games/barlines/bar_line_placing.h"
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

// One question over a sample score: right areas 1, 3 and 5 of seven.
std::string questions(int type, int questions = 1) {
    std::string areas;
    for (int i = 0; i < 7; ++i) {
        if (i) areas += ",";
        // Areas are 0.03 wide and start 0.1 apart, so they never overlap: area 0 spans 0.2 to 0.23
        // and area 1 starts at 0.3. The odd indexes are the right ones, which leaves 0, 2, 4 and 6
        // as decoys.
        areas += R"({"x":)" + std::to_string(0.2 + 0.1 * i) + R"(,"y":0.35,"width":0.03,"height":0.3,"isCorrect":)" +
                 (i % 2 ? "1" : "0") + "}";
    }
    std::string list;
    for (int q = 0; q < questions; ++q) {
        if (q) list += ",";
        // The source directory is pasted in as a neighbouring string literal, so the picture's
        // path is absolute and does not depend on where the test runs.
        list += R"({"question_id":"q)" + std::to_string(q) + R"(","material_data":[{"music_img":")" PELLOMAR_SOURCE_DIR
                R"(/samples/games/place-bar-lines/twinkle.svg","target_area":[)" + areas + "]}]}";
    }
    return R"({"game_type":)" + std::to_string(type) + R"(,"game_group":{"game_data":[)" + list + "]}}";
}

// Plays the game through the same drag events a finger causes. A test calls start() once, then
// drop() for each bar line; bars are named by their slot number and targets by their hint number,
// both from 0.
class BarLineGameTest : public testing::GameInShow {
protected:
    BarLineGameTest() : GameInShow({16, 35, 104}, "PlaceBarLines") {}

    BarLinePlacing& start(const std::string& data, int type = 16) {
        auto* game = static_cast<BarLinePlacing*>(
            LittleGameBase::SetData(type, data, hostNode(), LittleGameMode::Homework));
        // Both kinds of callback are in place before play begins, so a report in either form ends
        // up with the host.
        LittleGameBase::registerResultCallbacks(type, {.numbers = bind(&host, &testing::ResultsHeard::onResult),
                                                       .record = bind(&host, &testing::ResultsHeard::onRecord)});
        LittleGameBase::BranchPlay(type);
        // Index 6 is the last of the seven areas in the data. drop() needs the hints on screen to
        // find its target, so no test may drag before they exist.
        world.until([&] { return game && game->node().find("staveObj/hint6"); });
        world.frames(2);
        return *game;
    }
    /// Bar line `line`, in its slot or on the picture.
    static DropDrag& bar(BarLinePlacing& game, int line) {
        // The search goes by the home slot, not the current parent, so a bar already lying on the
        // picture is still found and can be moved again.
        for (DropDrag* d : game.node().getAllInChildren<DropDrag>(true))
            if (d->homeParent() && d->homeParent()->name() == "line" + std::to_string(line)) return *d;
        throw std::runtime_error("no bar line " + std::to_string(line));
    }
    /// A finger takes a bar line, moves it over a hint and lets go there.
    void drop(BarLinePlacing& game, int line, int hint, bool pauseBeforeRelease = false) {
        DropDrag& b = bar(game, line);
        PointerEvent e;
        // The press point is read from where the bar lies now, which lets the same call take it
        // from the tray or from an area.
        e.position = screenPointOf(b.node());
        b.onBeginDrag(e);
        e.position = screenPointOf(*game.node().find("staveObj/hint" + std::to_string(hint)));
        b.onDrag(e);
        // Pausing here falls between the drag and the release. Nothing resumes the game
        // afterwards, so later drops in the same test also meet a paused game.
        if (pauseBeforeRelease) game.BranchPause();
        b.onEndDrag(e);
        world.seconds(0.8f);
    }
    void placeAllRight(BarLinePlacing& game) {
        for (int line = 0; line < 3; ++line) drop(game, line, 2 * line + 1);
    }
};

TEST_F(BarLineGameTest, RightBarLinesPassAndTheLastQuestionReportsOnceWhateverFollows) {
    BarLinePlacing& game = start(questions(16, 2));
    ASSERT_EQ(game.linesCount, 3);
    drop(game, 0, 0);
    EXPECT_EQ(game.placed().at(0), 0) << "a decoy takes a bar line too";
    drop(game, 0, 1);
    drop(game, 1, 1);
    // A bar whose drag ended on no free area keeps an entry of -1; a bar never dragged has no
    // entry at all.
    EXPECT_EQ(game.placed().at(1), -1) << "an area holds one bar line";
    drop(game, 1, 3);
    // Two of three bars are seated, and submitting opens only with the third.
    EXPECT_FALSE(game.submitBtn->interactable());
    drop(game, 2, 5);
    ASSERT_TRUE(game.submitBtn->interactable());
    game.onSubmit();
    EXPECT_EQ(game.passCut, 1);
    EXPECT_EQ(game.curResultLevel, 3);
    world.seconds(5.5f); // the badge, then the second question
    EXPECT_EQ(game.curIndex, 1);
    EXPECT_TRUE(game.placed().empty()) << "the second question starts with every line in the tray";
    world.until([&] { return game.node().find("staveObj/hint6"); });
    world.frames(2);
    placeAllRight(game);
    game.onSubmit();
    // The button ends the last question at once, without the wait that led from the first question
    // to the second.
    game.nextBtn->onClick();
    ASSERT_EQ(host.reports.size(), 1u);
    EXPECT_EQ(host.reports[0].status, 0);
    EXPECT_EQ(host.reports[0].score, 200);
    EXPECT_EQ(host.reports[0].passCut, 2);
    EXPECT_EQ(host.reports[0].allCut, 2);
    EXPECT_NE(host.reports[0].json.find(R"("game_type":16)"), std::string::npos) << host.reports[0].json;

    // The next button again, a play after the end and the clock running past its limit report nothing more.
    game.nextBtn->onClick();
    LittleGameBase::BranchPlay(16);
    world.seconds(200);
    EXPECT_EQ(host.reports.size(), 1u);
}

TEST_F(BarLineGameTest, AWrongPlacingScoresItsShareAndSendsTheBarsHomeASecondLater) {
    BarLinePlacing& game = start(questions(104), 104);
    drop(game, 0, 1);
    drop(game, 1, 2);
    drop(game, 2, 5);
    game.onSubmit();
    // Areas 1 and 5 are right and area 2 is a decoy: two of three bars give 66.7, shown rounded as
    // 67.
    EXPECT_EQ(game.scoreText->text(), "67");
    world.seconds(1.2f);
    EXPECT_EQ(game.scoreText->text(), "0");
    for (int line = 0; line < 3; ++line) EXPECT_EQ(game.placed().at(line), -1);
    EXPECT_EQ(bar(game, 0).node().parent()->name(), "line0") << "back in its slot";
    EXPECT_TRUE(host.reports.empty());
}

TEST_F(BarLineGameTest, SubmittingAgainAndAgainUntilTheBoardTakesItDoesNotPass) {
    BarLinePlacing& game = start(questions(35, 2), 35);
    // Each wrong submit sends the bars home after a second, so every attempt has to drag all three
    // again once that second is over.
    for (int attempt = 0; attempt < 3; ++attempt) {
        drop(game, 0, 1);
        drop(game, 1, 2);
        drop(game, 2, 5);
        game.onSubmit();
        world.seconds(1.2f);
    }
    placeAllRight(game);
    game.onSubmit();
    world.seconds(5.5f);
    world.until([&] { return game.node().find("staveObj/hint6"); });
    world.frames(2);
    placeAllRight(game);
    game.onSubmit();
    game.nextBtn->onClick();
    ASSERT_EQ(host.reports.size(), 1u);
    EXPECT_EQ(host.reports[0].status, 2) << "not reported as passed";
    // The reported score gives 100 for each question finally solved, while the verdict below keeps
    // the first submit of each question. The two therefore differ after a retry.
    EXPECT_EQ(host.reports[0].score, 200) << "the score as the game counts it";
    EXPECT_FALSE(game.verdict().won);
    EXPECT_EQ(game.verdict().stars, 0);
    EXPECT_EQ(game.verdict().score, 167) << "what the first submits scored: 67 and 100";
    // Each failed attempt has exactly one misplaced bar, so the 3 fits a count of submits as well
    // as a count of bars.
    EXPECT_EQ(game.verdict().words, "放错了3次，才把小节线都放对");
}

TEST_F(BarLineGameTest, ABarReleasedInAPauseGoesHomeAndOneBegunInAPauseIsIgnored) {
    BarLinePlacing& game = start(questions(35), 35);
    drop(game, 0, 1, /*pauseBeforeRelease=*/true);
    EXPECT_EQ(bar(game, 0).node().parent()->name(), "line0") << "not stranded over the picture";
    EXPECT_EQ(game.placed().at(0), -1);
    drop(game, 1, 3);
    // The pause from the first drop still holds. Unlike the interrupted drag above, which left -1,
    // this one leaves no entry.
    EXPECT_EQ(game.placed().count(1), 0u) << "a drag begun while paused does nothing";
    LittleGameBase::BranchPlay(35);
    drop(game, 1, 3);
    EXPECT_EQ(game.placed().at(1), 3);
}

TEST_F(BarLineGameTest, TheTimeLimitEndsTheGameOnceWithWhatWasSolved) {
    BarLinePlacing& game = start(questions(16));
    // One second past the limit of 180; the clock text below stays at 03:00.
    world.seconds(181);
    ASSERT_EQ(host.reports.size(), 1u);
    EXPECT_EQ(host.reports[0].status, 1);
    EXPECT_EQ(host.reports[0].score, 0);
    EXPECT_EQ(host.reports[0].passCut, 0);
    EXPECT_EQ(game.timeText->text(), "03:00");
    LittleGameBase::BranchPlay(16);
    world.seconds(200);
    EXPECT_EQ(host.reports.size(), 1u);
}

TEST_F(BarLineGameTest, TheLessonOperationsHoldTheClockHideTheGameAndColourEveryArea) {
    BarLinePlacing& game = start(questions(16));
    game.Pause();
    world.seconds(3);
    // Not exactly zero, because a few frames have already run inside start() before the pause.
    EXPECT_LT(game.curTime, 0.1f) << "held";
    game.Play();
    world.seconds(3);
    EXPECT_GT(game.curTime, 2.5f) << "running again";

    // After a pass the right areas are green; hiddenHint gives every area the hint colour with its own alpha.
    placeAllRight(game);
    game.onSubmit();
    Graphic* right = game.node().find("staveObj/hint1")->get<Graphic>();
    ASSERT_TRUE(right);
    // Taken before the recolouring, so the last check in the loop can show that the green of the
    // pass is really gone.
    const Color green = right->color();
    game.hiddenHint();
    for (int hint = 0; hint < 7; ++hint) {
        const Color c = game.node().find("staveObj/hint" + std::to_string(hint))->get<Graphic>()->color();
        EXPECT_NEAR(c.r, 0xFB / 255.0f, 0.01f) << hint;
        EXPECT_NEAR(c.g, 0xB0 / 255.0f, 0.01f) << hint;
        EXPECT_NEAR(c.a, 0xAA / 255.0f, 0.01f) << hint;
        EXPECT_NE(c.g, green.g) << hint;
    }

    // No time has passed since the submit, so the badge is still up when the game is hidden.
    ASSERT_TRUE(game.resultObj->activeSelf()) << "the badge of the pass";
    game.Hidden();
    EXPECT_FALSE(game.resultObj->activeSelf());
    EXPECT_FALSE(game.node().activeSelf());
    EXPECT_TRUE(game.isPause);
}

TEST_F(BarLineGameTest, UnreadableDataLeavesTheGameIdleAndReportsNothing) {
    // Three ways to have no rounds: an empty list, a text and an object where a list belongs.
    for (auto [type, data] : {std::pair{35, R"({"game_type":35,"game_data":[]})"},
                              std::pair{104, R"({"game_type":104,"game_group":{"game_data":"x"}})"},
                              std::pair{16, R"({"game_type":16,"game_group":{"game_data":{}}})"}}) {
        auto* game = static_cast<BarLinePlacing*>(
            LittleGameBase::SetData(type, data, hostNode(), LittleGameMode::Homework));
        // Unreadable data still yields a game object; it just stays paused, even after the host
        // plays it.
        ASSERT_TRUE(game) << type;
        LittleGameBase::registerResultCallbacks(type, {.record = bind(&host, &testing::ResultsHeard::onRecord)});
        LittleGameBase::BranchPlay(type);
        world.seconds(310);
        EXPECT_TRUE(host.reports.empty()) << type << ": the clock does not run out on an empty board";
        EXPECT_TRUE(game->isPause) << type;
    }
}

} // namespace
} // namespace pellomar
