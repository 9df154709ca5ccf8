// The window game in the game show's host: windows tapped as a finger would, the clock run by frames.
#include "game_kit/drag/drop_drag.h"
#include "games/learnstave/learn_stave_game_ctrl.h"
#include "games/learnstave/new_learn_stave_game_ctrl.h"
#include "platform/input/event_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "support/game_in_show.h"
#include "ui/input/click_listener.h"

#include <string>
#include <vector>

namespace pellomar {
namespace {

// Pastes both arguments into the data as raw JSON. Sprites and music entries pair by position, and
// an entry's name is the window that sprite lives in: by default sprite 0 belongs in window 2 and
// sprite 1 in window 0, so window 1 is right for neither.
std::string exercise(const std::string& sprites = "[0,1]", const std::string& music =
                         R"([{"audio":"","name":"2"},{"audio":"","name":"0"}])") {
    return R"({"game_type":29,"game_group":{"game_data":[{"material_data":[{"window":[0,1,2],"sprite":)" + sprites +
           R"(,"musicList":)" + music + "}]}]}}";
}

// Type 12 is the lamp game; 29 and 106 both run the window game, so start takes that class by
// default and the lamp tests name theirs.
class LearnStaveGameTest : public testing::GameInShow {
protected:
    LearnStaveGameTest() : GameInShow({12, 29, 106}, "NewLearnStaveGameCtrl") {}
    template <class Game = NewLearnStaveGameCtrl>
    Game& start(const std::string& data, int type = 29) {
        // The cast isn't checked at run time, so Game has to be the class that SetData builds for
        // this type.
        auto* game = static_cast<Game*>(
            LittleGameBase::SetData(type, data, hostNode(), LittleGameMode::Homework));
        LittleGameBase::registerResultCallbacks(type, {.numbers = bind(&host, &testing::ResultsHeard::onResult)});
        LittleGameBase::BranchPlay(type);
        world.frames(2);
        return *game;
    }
    // Runs the window's click handler directly, without a pointer position or hit test. The slot
    // number names both the room and the window under it, as in room2/2. A missing window fails
    // the test but returns from this helper only, so the caller's next lines still run.
    void tapWindow(NewLearnStaveGameCtrl& game, int slot) {
        Node* window = game.node().find("BGImg/windowTrans/room" + std::to_string(slot) + "/" + std::to_string(slot));
        ASSERT_TRUE(window) << slot;
        ClickListener::Get(*window).onClick(*window);
    }
};

TEST_F(LearnStaveGameTest, RightWindowsTakeTheSpritesAndTheRunReportsOnceAndTheClockStops) {
    NewLearnStaveGameCtrl& game = start(exercise());
    ASSERT_EQ(game.exercise().spriteCount(), 2u);
    EXPECT_TRUE(game.node().find("BGImg/windowTrans/room0")->activeSelf()) << "slot 0 shows when its window is used";
    EXPECT_FALSE(game.node().find("BGImg/windowTrans/room6")->activeSelf());
    tapWindow(game, 2);
    EXPECT_EQ(game.currentIndex, 1);
    // Sprite 1 is asked for now and lives in window 0, so this tap is a miss: the index stays and
    // the sprite loses its first try.
    tapWindow(game, 2);
    EXPECT_EQ(game.currentIndex, 1) << "the second tap judges the next sprite, which lives elsewhere";
    tapWindow(game, 0);
    EXPECT_EQ(game.currentIndex, 2);
    world.seconds(1.5f);
    ASSERT_EQ(host.reports.size(), 1u);
    EXPECT_EQ(host.reports[0].status, 0);
    EXPECT_EQ(host.reports[0].mode, 0);
    EXPECT_NE(host.reports[0].json.find(R"("game_type":29,"game_id":"")"), std::string::npos) << host.reports[0].json;
    const float stopped = game.timer;
    // Past ten minutes after the end: the clock stood, so no time-out follows the success.
    LittleGameBase::BranchPlay(29);
    world.seconds(620);
    EXPECT_FLOAT_EQ(game.timer, stopped);
    EXPECT_EQ(host.reports.size(), 1u);
    EXPECT_TRUE(game.verdict().won);
    EXPECT_EQ(game.verdict().stars, 2) << "one sprite of two took a second knock";
    EXPECT_EQ(game.verdict().words, "小精灵都回家了，答错了1次");
}

TEST_F(LearnStaveGameTest, KnockingOnEveryWindowBringsTheSpritesHomeButDoesNotPass) {
    NewLearnStaveGameCtrl& game = start(exercise());
    // Sprite 0 wants window 2: 0 and 1 miss, 2 takes it. Sprite 1 wants window 0: 2 and 1 miss, 0
    // takes it. That makes four misses and no sprite home at the first try.
    for (int slot : {0, 1, 2, 2, 1, 0}) tapWindow(game, slot);
    EXPECT_EQ(game.currentIndex, 2) << "every sprite found its window in the end";
    world.seconds(1.5f);
    ASSERT_EQ(host.reports.size(), 1u);
    EXPECT_EQ(host.reports[0].status, 2) << "not reported as passed";
    EXPECT_EQ(host.reports[0].passCut, 1) << "as any run not passed";
    EXPECT_FALSE(game.verdict().won);
    EXPECT_EQ(game.verdict().stars, 0);
    EXPECT_EQ(game.verdict().words, "敲错了4次窗户，小精灵才都回了家");
}

TEST_F(LearnStaveGameTest, TenMinutesGiveUpWithTheTimeOutText) {
    NewLearnStaveGameCtrl& game = start(exercise(), 106);
    // Two seconds past the limit of 600, because the clock must first run past it and only a later
    // step reports the time-out.
    world.seconds(602);
    ASSERT_EQ(host.reports.size(), 1u);
    EXPECT_EQ(host.reports[0].status, 1);
    // A run out of time sends this fixed text in place of the JSON record that a finished run
    // sends.
    EXPECT_EQ(host.reports[0].json, "10*60");
    EXPECT_EQ(game.node().find("BGImg/Image/Text")->get<Text>()->text(), "10:00");
    tapWindow(game, 2);
    EXPECT_EQ(game.currentIndex, 0) << "no window takes a sprite after the time-out";
}

TEST_F(LearnStaveGameTest, BadDataBuildsNothingAndPicturesOutsideTheListAreSkipped) {
    NewLearnStaveGameCtrl& empty = start(R"({"game_type":29})");
    EXPECT_EQ(empty.exercise().spriteCount(), 0u);
    world.seconds(620);
    // Both games of this test report to the same host, so this one has to stay silent for the
    // count of one below to belong to the second.
    EXPECT_TRUE(host.reports.empty()) << "no clock runs out on an empty staff";
    // Picture 9 of four, and a window number past the slots: the sprite still comes, without a picture.
    NewLearnStaveGameCtrl& game = start(R"({"game_type":29,"game_group":{"game_data":[{"material_data":[{"window":[2,40],
        "sprite":[9],"musicList":[{"audio":"","name":"2"}]}]}]}})");
    ASSERT_EQ(game.node().find("BGImg/spriteTrans")->childCount(), 1u);
    tapWindow(game, 2);
    world.seconds(1.5f);
    ASSERT_EQ(host.reports.size(), 1u);
    EXPECT_EQ(host.reports[0].status, 0);
}

std::string lamps(int dpType) {
    return R"({"game_type":12,"game_group":{"game_data":[{"material_data":[{"dpType":)" + std::to_string(dpType) + "}]}]}}";
}

/// Carries the lamp of a home slot onto a target, the game paused before the release when asked.
void carry(pellomar::testing::TestWorld& world, LearnStaveGameCtrl& game, const std::string& home, const std::string& target,
           bool pauseFirst = false) {
    Node* staff = game.panel();
    ASSERT_TRUE(staff);
    Node* lamp = nullptr;
    for (DropDrag* d : staff->getAllInChildren<DropDrag>(false))
        if (d->homeParent() ? d->homeParent()->name() == home : d->node().parent()->name() == home) lamp = &d->node();
    ASSERT_TRUE(lamp) << home;
    auto* drag = lamp->get<DropDrag>();
    PointerEvent e;
    e.position = screenPointOf(*lamp);
    drag->onBeginDrag(e);
    e.position = screenPointOf(*staff->find(target));
    drag->onDrag(e);
    // The pause falls between the drag and the release, with the lamp already over its target, and
    // it addresses type 12 only.
    if (pauseFirst) LittleGameBase::BranchPause(12);
    drag->onEndDrag(e);
    world.seconds(0.5f);
}

TEST_F(LearnStaveGameTest, LampsLightOnTheirOwnPlacesAndAPauseSendsACarriedLampHomeToBeTakenAgain) {
    auto& game = start<LearnStaveGameCtrl>(lamps(4), 12);
    EXPECT_EQ(game.mode, 4);
    // The target is room1's own place, where this drop would score in play, so a score of 0 comes
    // from the pause alone.
    carry(world, game, "room1", "room1_", /*pauseFirst=*/true);
    EXPECT_EQ(game.score, 0);
    Node* lamp = game.panel()->find("room1/lamp");
    ASSERT_TRUE(lamp) << "the lamp released in a pause is home";
    EXPECT_TRUE(lamp->get<Image>()->raycastTarget) << "and takes a finger again";
    LittleGameBase::BranchPlay(12);
    // The drop in the pause costs nothing: all three lamps now land at the first try and the run
    // passes, although one miss would fail a panel of three.
    carry(world, game, "room1", "room1_");
    carry(world, game, "line2", "line2_");
    carry(world, game, "room2", "room2_");
    ASSERT_EQ(host.reports.size(), 1u);
    EXPECT_EQ(host.reports[0].status, 0);
    EXPECT_NE(host.reports[0].json.find(R"("game_type":12,"game_id":"")"), std::string::npos) << host.reports[0].json;
    LittleGameBase::BranchPlay(12); // the guide's return after the end: the clock may run, nothing more is reported
    world.seconds(620);
    EXPECT_EQ(host.reports.size(), 1u);
}

TEST_F(LearnStaveGameTest, OneSlipOfThreeLampsIsWhatDroppingAnywhereGets) {
    // Three lamps, three places: two of three on their own place at once is what a child dropping each lamp on any
    // place gets about one run in four.
    auto& game = start<LearnStaveGameCtrl>(lamps(4), 12);
    // This one miss spends room1's first try. Two of three lamps at once isn't enough to pass,
    // while panels of seven or nine lamps forgive a single miss.
    carry(world, game, "room1", "room2_");
    EXPECT_EQ(game.score, 0) << "a lamp on another lamp's place goes home";
    carry(world, game, "room1", "room1_");
    carry(world, game, "line2", "line2_");
    carry(world, game, "room2", "room2_");
    ASSERT_EQ(host.reports.size(), 1u);
    EXPECT_EQ(host.reports[0].status, 2);
    EXPECT_FALSE(game.verdict().won);
    EXPECT_EQ(game.verdict().words, "放错了1次，小灯泡才都亮了");
}

TEST_F(LearnStaveGameTest, LampsTriedOnPlaceAfterPlaceLightTheStaffButDoNotPass) {
    auto& game = start<LearnStaveGameCtrl>(lamps(4), 12);
    carry(world, game, "room1", "room2_");
    carry(world, game, "room1", "line2_");
    carry(world, game, "room1", "room1_");
    carry(world, game, "line2", "room2_");
    carry(world, game, "line2", "line2_");
    // line2_ is already lit here and the drop still counts as a miss: two for room1, one for line2
    // and this one make the four in the words.
    carry(world, game, "room2", "line2_");
    carry(world, game, "room2", "room2_");
    EXPECT_EQ(game.score, 3) << "every lamp lit in the end";
    ASSERT_EQ(host.reports.size(), 1u);
    EXPECT_EQ(host.reports[0].status, 2) << "not reported as passed";
    EXPECT_FALSE(game.verdict().won);
    EXPECT_EQ(game.verdict().words, "放错了4次，小灯泡才都亮了");
}

TEST_F(LearnStaveGameTest, LampModesComeFromTheDataAndTheClockGivesUpAfterTenMinutes) {
    // dpType 0 falls back to mode 1; 2 and 3 are taken as they are. No lamp is moved in these
    // three games, and none may add to the single report counted below.
    for (auto [dpType, mode] : {std::pair{0, 1}, {2, 2}, {3, 3}}) EXPECT_EQ(start<LearnStaveGameCtrl>(lamps(dpType), 12).mode, mode);
    auto& game = start<LearnStaveGameCtrl>(lamps(1), 12);
    // One of nine lamps leaves the run open, so the clock is what ends it.
    carry(world, game, "line1", "line1_");
    world.seconds(602);
    ASSERT_EQ(host.reports.size(), 1u);
    EXPECT_EQ(host.reports[0].status, 1);
    EXPECT_EQ(host.reports[0].json, "10*60");
}

} // namespace
} // namespace pellomar
