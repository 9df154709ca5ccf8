// The literacy quizzes in the game show's host, played through their click and drag handlers.
#include "game_kit/drag/drop_drag.h"
#include "games/literacy/literacy_class_selection.h"
#include "games/literacy/literacy_class_sort.h"
#include "platform/input/event_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/controls/selectable.h"
#include "support/game_in_show.h"
#include "ui/input/click_listener.h"

#include <string>
#include <vector>

namespace pellomar {
namespace {

// The groups go into the array as they stand, so an empty string gives a quiz with no question.
std::string quiz(const std::string& groups) {
    return R"({"game_type":25,"game_id":"2501","game_group":{"game_data":[{"material_data":[{"isSuyangLesson":true,"groupArr":[)" +
           groups + "]}]}]}}";
}
// answer counts from 0: in kGroup tile A is right and B wrong. In kEither -1 marks a question of
// taste, which has no wrong tile and stays out of the pass mark.
const std::string kGroup = R"({"answer":0,"option1":{"img":""},"option2":{"img":""}})";
const std::string kEither = R"({"answer":-1,"option1":{"img":""},"option2":{"img":""}})";

class LiteracyGameTest : public testing::GameInShow {
protected:
    LiteracyGameTest() : GameInShow({25, 26}, "LiteracyClassSelection") {}
    template <class Game>
    Game& start(int type, const std::string& data) {
        // Game has to match the type by hand, 25 for the choice quiz and 26 for the sort, as the
        // cast checks nothing at run time.
        auto* game = static_cast<Game*>(LittleGameBase::SetData(type, data, hostNode(), LittleGameMode::Homework));
        LittleGameBase::registerResultCallbacks(type, {.numbers = bind(&host, &testing::ResultsHeard::onResult)});
        LittleGameBase::BranchPlay(type);
        world.frames(2);
        return *game;
    }
    void click(Node* node) {
        ASSERT_TRUE(node);
        ClickListener::Get(*node).onClick(*node);
    }
    // Choosing a tile isn't answering; the ok button is what gets the choice judged. The 1.1
    // seconds after it outlast the marks, so the next question is up, or the report is sent, when
    // this returns.
    void answer(LiteracyClassSelection& game, const char* option) {
        click(game.node().find(std::string("choices/") + option));
        click(game.node().find("okBtn"));
        world.seconds(1.1f);
    }
};

TEST_F(LiteracyGameTest, WrongAnswersComeBackUntilRightAndTheReportCountsEveryConfirmation) {
    auto& game = start<LiteracyClassSelection>(25, quiz(kGroup + "," + kGroup + "," + kEither));
    answer(game, "A");
    answer(game, "B"); // wrong
    // The third question is up with nothing chosen yet. Had tile B carried over from the question
    // before, this click would answer it and shift the answers that follow.
    click(game.node().find("okBtn"));
    answer(game, "B"); // either counts
    EXPECT_TRUE(game.passes().isCheckError);
    EXPECT_EQ(game.passes().currentIndex, 1);
    answer(game, "B"); // wrong again
    answer(game, "A");
    ASSERT_EQ(host.reports.size(), 1u);
    EXPECT_EQ(host.reports[0].status, 2) << "one of the two questions with a right answer at once, as a guess is";
    EXPECT_EQ(host.reports[0].allCut, 3);
    const std::string& json = host.reports[0].json;
    EXPECT_NE(json.find(R"("game_type":25,"game_id":"2501","mode":0,"uid")"), std::string::npos) << json;
    // One entry per question: the last choice, then the number of confirmations. The second
    // question was answered B, B, A, which gives 0 and 3.
    EXPECT_NE(json.find(R"("resultArr":[0,0,1],"accuracyArr":[1,3,1])"), std::string::npos) << json;
    // After the end nothing is taken or reported any more.
    LittleGameBase::BranchPlay(25);
    answer(game, "A");
    EXPECT_EQ(host.reports.size(), 1u);
    EXPECT_FALSE(game.playing());
}

TEST_F(LiteracyGameTest, AWrongAnswerIsMarkedWrongAndTheRightOptionRight) {
    auto& game = start<LiteracyClassSelection>(25, quiz(kGroup + "," + kGroup));
    click(game.node().find("choices/B"));
    click(game.node().find("okBtn"));
    // Looked at before any time runs, since the marks are gone after 1.1 seconds.
    EXPECT_TRUE(game.node().find("choices/B/wrong")->activeSelf()) << "the chosen tile shows its cross";
    EXPECT_FALSE(game.node().find("choices/B/right")->activeSelf()) << "and no tick";
    EXPECT_TRUE(game.node().find("choices/A/right")->activeSelf()) << "the right tile shows the tick";
    world.seconds(1.1f);
    EXPECT_FALSE(game.node().find("choices/A/right")->activeSelf()) << "the next question starts unmarked";
    EXPECT_FALSE(game.node().find("choices/B/wrong")->activeSelf());
}

TEST_F(LiteracyGameTest, AQuizAnsweredWrongBeforeRightIsNotPassed) {
    auto& game = start<LiteracyClassSelection>(25, quiz(kGroup + "," + kGroup + "," + kEither));
    // Both judged questions go wrong, the third takes either tile, and the last two answers are
    // the review of the first two.
    answer(game, "B");
    answer(game, "B");
    answer(game, "A"); // either counts
    answer(game, "A");
    answer(game, "A");
    ASSERT_EQ(host.reports.size(), 1u);
    EXPECT_EQ(host.reports[0].status, 2);
    EXPECT_FALSE(game.verdict().won);
    EXPECT_EQ(game.verdict().stars, 0);
    // The one question right at once is the question of taste: it's counted in the words yet earns
    // no pass.
    EXPECT_EQ(game.verdict().words, "答错了2次，1道一次就对");
}

TEST_F(LiteracyGameTest, AConfirmWithoutAChoiceOrWhilePausedIsIgnored) {
    auto& game = start<LiteracyClassSelection>(25, quiz(kGroup));
    click(game.node().find("okBtn"));
    world.seconds(1.5f);
    EXPECT_EQ(game.questions()[0].clickTimes, 0);
    LittleGameBase::BranchPause(25);
    answer(game, "A");
    EXPECT_EQ(game.questions()[0].clickTimes, 0);
    // One accepted answer would finish this quiz of a single question, so an empty list shows that
    // the pause held.
    EXPECT_TRUE(host.reports.empty());
}

TEST_F(LiteracyGameTest, EmptyDataShowsNoQuestionAndReportsNothing) {
    for (const std::string& data : {std::string(R"({"game_type":25})"), quiz("")}) {
        auto& game = start<LiteracyClassSelection>(25, data);
        EXPECT_TRUE(game.questions().empty()) << data;
        EXPECT_FALSE(game.playing()) << data;
        world.seconds(2);
    }
    EXPECT_TRUE(host.reports.empty());
}

// Pictures of n groups, as the sort reads them from a material (or, with `direct`, from the root).
std::string pictures(int n, bool direct = false, const std::string& resultArr = "[]") {
    std::string groups;
    for (int i = 0; i < n; ++i) groups += std::string(i ? "," : "") + R"({"option1":{"img":""},"option2":{"img":""}})";
    const std::string entries = R"([{"material_data":[{"groupArr":[)" + groups + "]}]}]";
    // The two forms differ in where game_data sits: at the root, with a group that holds only
    // resultArr, or inside the group, with the material's id at the root.
    if (direct) return R"({"game_data":)" + entries + R"(,"game_group":{"resultArr":)" + resultArr + "}}";
    return R"({"id":2601,"game_id":"2601","game_group":{"resultArr":)" + resultArr + R"(,"game_data":)" + entries + "}}";
}

class LiteracySortTest : public LiteracyGameTest {
protected:
    // Pictures are named from 0 and targets from 1, so target 0 is the node target1. A negative
    // target releases the picture at (5, 5), away from the targets.
    void drop(LiteracyClassSort& game, int picture, int target) {
        DropDrag* piece = nullptr;
        // Searched for through the whole game by name, because a placed picture hangs under its
        // target and no longer under its slot.
        for (DropDrag* d : game.node().getAllInChildren<DropDrag>(false))
            if (d->node().name() == "picture" + std::to_string(picture)) piece = d;
        ASSERT_TRUE(piece) << picture;
        PointerEvent e;
        e.position = screenPointOf(piece->node());
        piece->onBeginDrag(e);
        Node* over = target >= 0 ? game.node().find("targets/target" + std::to_string(target + 1)) : nullptr;
        e.position = over ? screenPointOf(*over) : glm::vec2(5, 5);
        piece->onDrag(e);
        piece->onEndDrag(e);
        world.seconds(0.4f);
    }
};

TEST_F(LiteracySortTest, HeldTargetsSendHomeOrSwapAndTheResultWaitsForEveryPicture) {
    // The direct form: the finish sends nothing to the server.
    auto& game = start<LiteracyClassSort>(26, pictures(3, true));
    drop(game, 0, 0);
    EXPECT_EQ(game.GetResultData(), "") << "no record while a picture lies on no target";
    drop(game, 1, 0); // from its slot onto a held target: the first picture goes home
    EXPECT_EQ(game.board().pillarOf(0), PillarBoard::kHome);
    EXPECT_EQ(game.node().find("targets/target1/picture1") != nullptr, true);
    drop(game, 0, 2);
    // Where the carried picture comes from decides: from its slot it sends the holder home, from
    // another target the two change places. Picture 0 ends on target 0 and picture 1 on target 2.
    drop(game, 0, 0); // from one target onto another held one: a swap
    EXPECT_EQ(game.board().pillarOf(1), 2);
    EXPECT_TRUE(game.node().find("targets/target3/picture1")) << "the swapped picture rides its new target";
    drop(game, 2, -1); // nowhere: stays home
    EXPECT_EQ(game.board().pillarOf(2), PillarBoard::kHome);
    drop(game, 2, 1);
    ASSERT_TRUE(game.board().allPlaced());
    EXPECT_TRUE(game.startTrainTipObj->activeSelf());
    click(&game.okBtn->node());
    ASSERT_EQ(host.reports.size(), 1u);
    EXPECT_EQ(host.reports[0].allCut, 3);
    EXPECT_NE(host.reports[0].json.find(R"("game_type":26,"game_id":"","mode":1,)"), std::string::npos)
        << host.reports[0].json;
    // Listed by picture, each entry being the target it lies on, counted from 0.
    EXPECT_NE(host.reports[0].json.find(R"("resultArr":[0,2,1])"), std::string::npos) << host.reports[0].json;
    click(&game.okBtn->node());
    EXPECT_EQ(host.reports.size(), 1u);
}

TEST_F(LiteracySortTest, MoreGroupsThanPlacesAreRefusedAndTheDirectFormNamesNoMaterial) {
    auto& material = start<LiteracyClassSort>(26, pictures(2));
    EXPECT_EQ(material.mode, 0);
    EXPECT_EQ(material.materialId, 2601);
    EXPECT_EQ(material.gameId, "2601");
    auto& refused = start<LiteracyClassSort>(26, pictures(5));
    EXPECT_EQ(refused.board().pieceCount(), 0) << "five pictures for four places lay nothing out";
    // An empty board has no picture left to place, and confirming it must still report nothing.
    click(&refused.okBtn->node());
    EXPECT_TRUE(host.reports.empty());
    auto& direct = start<LiteracyClassSort>(26, pictures(2, true, "[1,7]"));
    EXPECT_EQ(direct.mode, 1);
    EXPECT_EQ(direct.materialId, -1);
    EXPECT_EQ(direct.board().pieceCount(), 2) << "a choice outside a group's options still shows its picture slot";
}

} // namespace
} // namespace pellomar

namespace pellomar {
namespace {

// The box keeps the carriage's size and is centred a quarter of the width left of the pivot point.
// With pivot 0.5 the point is at x 110, the centre at 55 and the left edge at -55; vertically the
// centre is at the pivot's own height.
TEST(LiteracySortRules, ACarriageTakesAPictureAQuarterOfItsWidthLeftOfItsPivot) {
    struct Case {
        glm::vec2 pivot;
        Rect box;
    } cases[] = {
        {{0.5f, 0.5f}, {-55, 100, 220, 200}},
        {{0.75f, 0.5f}, {0, 100, 220, 200}}, // the template's carriages: the box is the carriage
        {{0, 0}, {-165, 0, 220, 200}},
    };
    for (const Case& c : cases) EXPECT_EQ(sortTargetHitBox({0, 100, 220, 200}, c.pivot), c.box) << c.pivot.x;
}

} // namespace
} // namespace pellomar
