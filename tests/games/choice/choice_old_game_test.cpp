// The old-look choice game under the game show's host, driven through its data, its drop rule and its next button.
#include "game_kit/drag/drop_drag.h"
#include "games/choice/choice_game_ctrl.h"
#include "games/choice/choice_old_rules.h"
#include "platform/io/settings.h"
#include "support/game_in_show.h"

namespace pellomar {
namespace {

// The answer is passed as text so that tests can hand over ones that are no index, such as "x" or
// "1.5". With the default two options the valid answers are "0" and "1".
std::string question(const std::string& answer, int options = 2) {
    std::string list;
    for (int i = 0; i < options; ++i) list += std::string(i ? "," : "") + "\"" + std::to_string(i + 1) + "\"";
    return R"({"game_id":"1","material_data":[{"topic_request":"几个？","options":[)" + list + R"(],"answer":")" +
           answer + R"("}]})";
}

// Builds data of type 8. The rate is the pass mark in per cent, and a medal address, when given,
// goes into the first question only.
std::string lesson(const std::vector<std::string>& questions, const std::string& medal = "", int rate = 0) {
    std::string list;
    for (std::size_t i = 0; i < questions.size(); ++i) {
        std::string q = questions[i];
        // Inserted just after the opening brace, with its own trailing comma, so {"game_id":"1"...
        // becomes {"medal_url":"...","game_id":"1"... and stays valid JSON.
        if (i == 0 && !medal.empty()) q.insert(1, R"("medal_url":")" + medal + R"(",)");
        list += (i ? "," : "") + q;
    }
    return R"({"game_type":8,"game_group":{"rate":)" + std::to_string(rate) + R"(,"game_data":[)" + list + "]}}";
}

class ChoiceOldGameTest : public testing::GameInShow {
protected:
    ChoiceOldGameTest() : GameInShow({8}, "ChoiceGameCtrl") {}

    // With medalHost the host also listens for medals, which decides whether the game waits for
    // one before it reports. The callback is registered before play begins.
    ChoiceGameCtrl* start(const std::string& data, bool medalHost = false) {
        auto* game = handOver<ChoiceGameCtrl>(8, data, LittleGameMode::Homework);
        if (medalHost) LittleGameBase::registerMedalResultCallback(8, bind(&host, &testing::ResultsHeard::onMedal));
        LittleGameBase::BranchPlay(8);
        world.frames(6);
        return game;
    }
    /// Drops an option of the current question on the answer slot and presses next.
    void answer(ChoiceGameCtrl& game, bool right) {
        // Needs a current question, as the pointer is dereferenced at once. A failed assertion in
        // here leaves only this helper; the test itself goes on.
        Node* first = ChoiceGameCtrl::firstLayout(*game.currentQuestion());
        ASSERT_TRUE(first);
        DropDrag* option = nullptr;
        for (std::size_t s = 0; s < first->childCount(); ++s) {
            Node& card = first->child(s).child(0);
            // The right option's card is the one named "Answer". The comparison with right picks
            // that card or one of the others; among several wrong cards the last is kept.
            if ((card.name() == "Answer") == right) option = card.get<DropDrag>();
        }
        ASSERT_TRUE(option);
        // Calls the drop rule with the answer slot as the target, as if the card had been let go
        // there; pressing next then judges what lies in the slot.
        game.onRelease(*option, game.ResponseArea->find("Response"), {});
        game.NextCustom();
        world.frames(1);
    }
};

// Unlike the newer choice game, one bad question spoils the lot: a good question followed by one
// with the answer "1.5" still leaves no games.
TEST_F(ChoiceOldGameTest, DataThatCannotBePlayedLeavesTheGameIdle) {
    const std::string unusable[] = {
        lesson({}),
        lesson({question("x")}),
        lesson({question("2")}),    // no third option
        lesson({question("0", 1)}), // one option has no layout
        lesson({question("0"), question("1.5")}),
        "",
    };
    for (const std::string& data : unusable) {
        ChoiceGameCtrl* game = start(data);
        ASSERT_TRUE(game) << data;
        EXPECT_TRUE(game->Games.empty()) << data;
        EXPECT_FALSE(game->currentQuestion()) << data;
        // Next must be harmless without a question: no crash, and no report at the end.
        game->NextCustom();
        world.frames(2);
    }
    EXPECT_TRUE(host.reports.empty());
}

// A single question allows three tries, and wrong ones raise chance from 0 to 2. The third is
// right, so score and passCut count it, but none was right at the first try, and that decides the
// status and the stars.
TEST_F(ChoiceOldGameTest, OneQuestionGetsThreeTriesAndAReportOnce) {
    ChoiceGameCtrl* game = start(lesson({question("1")}));
    ASSERT_TRUE(game && game->currentQuestion());
    answer(*game, false);
    answer(*game, false);
    EXPECT_EQ(game->chance, 2);
    answer(*game, true);
    ASSERT_EQ(host.reports.size(), 1u);
    const testing::HostResult& r = host.reports[0];
    EXPECT_EQ(r.status, 2) << "right only at the third try: not passed";
    EXPECT_FALSE(game->verdict().won);
    EXPECT_EQ(game->verdict().stars, 0);
    EXPECT_EQ(game->verdict().words, "答错了2次才答对，再试一次吧！");
    EXPECT_EQ(r.score, 100);
    EXPECT_EQ(r.passCut, 1);
    EXPECT_EQ(r.allCut, 1);
    EXPECT_NE(r.json.find(R"("game_type":8)"), std::string::npos) << r.json;
    EXPECT_NE(r.json.find(R"("resultArr":[1])"), std::string::npos) << r.json;
}

TEST_F(ChoiceOldGameTest, TwoQuestionsWithAWrongTryAreNotPassed) {
    // One of two right at once, the other at its second try: what guessing among four and two cards often gets.
    ChoiceGameCtrl* game = start(lesson({question("1", 4), question("0")}));
    ASSERT_TRUE(game);
    answer(*game, true);
    answer(*game, false);
    answer(*game, true);
    ASSERT_EQ(host.reports.size(), 1u);
    // By the rules of play both questions end up right; the pass is refused because only one of
    // the two was right at once.
    EXPECT_EQ(host.reports[0].status, ChoiceOldRules::kGuessedStatus);
    EXPECT_FALSE(game->verdict().won);
}

// From three questions on there is one try each, so seven answers end the run. Six of seven is
// about 86 per cent, above the mark of 60 and more than guessing is expected to reach, so it
// passes, but with two stars instead of three.
TEST_F(ChoiceOldGameTest, APassWithAWrongTryIsNotCalledAClearSweep) {
    ChoiceGameCtrl* game = start(lesson({question("1", 4), question("0", 4), question("2", 4), question("3", 4),
                                         question("1", 4), question("2", 4), question("0", 4)},
                                        "", 60));
    ASSERT_TRUE(game);
    for (bool right : {true, false, true, true, true, true, true}) answer(*game, right);
    ASSERT_EQ(host.reports.size(), 1u);
    EXPECT_EQ(host.reports[0].status, 0);
    EXPECT_TRUE(game->verdict().won);
    EXPECT_EQ(game->verdict().stars, 2);
    EXPECT_EQ(game->verdict().words, "答对了6题，一共7题，答错了1次");
}

TEST_F(ChoiceOldGameTest, AFirstPassWithAMedalWaitsForItThenReportsAFullMark) {
    // Set before the data is handed over, since this stored value marks a first entry, which the
    // medal depends on.
    Settings::shared().setInt(ChoiceGameCtrl::kFirstEnterKey, 1);
    ChoiceGameCtrl* game = start(lesson({question("0"), question("0"), question("1")}, "http://x/medal.png", 60), true);
    ASSERT_TRUE(game);
    for (int q = 0; q < 3; ++q) answer(*game, true);
    ASSERT_EQ(host.medals.size(), 1u);
    // The report is held back until the host says that the medal has been shown.
    EXPECT_TRUE(host.reports.empty());
    host.medalShown();
    ASSERT_EQ(host.reports.size(), 1u);
    // Full marks here are 100 with a passCut of 1, not 100 for each of the three right questions.
    EXPECT_EQ(host.reports[0].score, 100);
    EXPECT_EQ(host.reports[0].mode, 6);
    EXPECT_EQ(host.reports[0].passCut, 1);
    // Cleared by the run, so the next one no longer counts as a first entry.
    EXPECT_EQ(Settings::shared().getInt(ChoiceGameCtrl::kFirstEnterKey), 0);
}

TEST_F(ChoiceOldGameTest, AMedalTheHostCannotShowIsNotWaitedFor) {
    Settings::shared().setInt(ChoiceGameCtrl::kFirstEnterKey, 1);
    // No medal callback is registered here, so the report must come straight after the answer,
    // with mode 0 where the waiting run has 6.
    ChoiceGameCtrl* game = start(lesson({question("0")}, "http://x/medal.png"));
    ASSERT_TRUE(game);
    answer(*game, true);
    ASSERT_EQ(host.reports.size(), 1u);
    EXPECT_EQ(host.reports[0].status, 0);
    EXPECT_EQ(host.reports[0].mode, 0);
}

// The first run stops in the middle of a question, with one right answer and one used try, so that
// there is something to carry over by mistake.
TEST_F(ChoiceOldGameTest, NewDataStartsAfresh) {
    ChoiceGameCtrl* game = start(lesson({question("0"), question("0")}));
    ASSERT_TRUE(game);
    answer(*game, true);
    answer(*game, false);
    world.frames(30);
    EXPECT_EQ(game->RightCount, 1);
    EXPECT_EQ(game->chance, 1);
    game = start(lesson({question("1"), question("1"), question("1")}));
    EXPECT_EQ(game->RightCount, 0);
    EXPECT_EQ(game->chance, 0);
    EXPECT_EQ(game->Choice.size(), 3u);
    EXPECT_EQ(game->Games.size(), 3u);
    // At a sixtieth of a second a frame, the first run took about 0.6 seconds and the six frames
    // of the new start take 0.1, so a timer that was not reset would fail this.
    EXPECT_LT(game->timer, 0.5f);
}

} // namespace
} // namespace pellomar
