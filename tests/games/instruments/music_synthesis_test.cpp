// The band games in the game show's host, played through their figures' drag events and their slots' taps.
#include "games/instruments/synthesis/music_synthesis.h"

#include "platform/audio/audio_source.h"
#include "platform/input/event_system.h"
#include "support/game_in_show.h"

namespace pellomar::instruments {
namespace {

/// Three players without loops (so play starts at once), three slots, the piano starting on the second.
constexpr const char* kBand = R"({"game_type":23,"game_group":{"game_data":[{"material_data":[{
    "countDown":5,"position":["1-1","2-2","3-1"],"defaultInstrucments":["piano"],"defaultPosition":["2-2"],
    "musicArr":[{"music":{"type":"piano","url":""}},{"music":{"type":"drum","url":""}},
                {"music":{"type":"guitar","url":""}}]}]}]}})";

class MusicSynthesisTest : public pellomar::testing::GameInShow {
protected:
    MusicSynthesisTest() : GameInShow({23, 72}, "MusicSynthesisController", pellomar::testing::Touch::Moving) {}

    // The type picks which of the two band games receives the data. Two frames run before the game
    // is returned, so the checks see a scene that has been updated. With play set to false it
    // stays as handed over.
    MusicSynthesisController& start(const std::string& data, int type = 23, bool play = true) {
        auto* game = handOver<MusicSynthesisController>(type, data, LittleGameMode::Homework);
        if (play) LittleGameBase::BranchPlay(type);
        world.frames(2);
        return *game;
    }

    // Slots are reached by their order under StagePos, so index 1 is the second entry of the
    // position list, 2-2.
    static Node& slot(MusicSynthesisController& game, int i) { return game.node().find("StagePos")->child(i); }
    // Gives null when the figure is not on the shelf, and the tests use that as the check for
    // where it is. Figures go by a capitalised name, Piano for the type piano.
    static Node* onShelf(MusicSynthesisController& game, const char* type) {
        return game.node().find(std::string("ScrollPos/AniViewport/Content/") + type);
    }
    // at throws for an unknown name, so a figure without an audio source fails the test at once.
    static float volume(MusicSynthesisController& game, const char* type) {
        return game._instrumentAdoSouDic.at(type)->volume();
    }

    /// Lifts a figure with an upward drag; `target` is what lies under the finger at the release (null: nothing).
    void lift(Node& figure, glm::vec2 by = {0, 120}) {
        // The way from press to current position decides whether the drag lifts the figure or
        // scrolls the shelf, so both have to be set before onBeginDrag.
        pointer.pressPosition = {400, 100};
        pointer.position = pointer.pressPosition + by;
        figure.get<MusicSynthesisAnimDrag>()->onBeginDrag(pointer);
        figure.get<MusicSynthesisAnimDrag>()->onDrag(pointer);
    }
    void release(Node& figure, Node* target) {
        // The target must be set before onEndDrag, which receives it with the event. The 0.8
        // seconds afterwards let the figure's flight finish, so that callers see where it ends up.
        pointer.currentRaycast = Ref<Node>(target);
        figure.get<MusicSynthesisAnimDrag>()->onEndDrag(pointer);
        world.seconds(0.8f);
    }
    void dropOn(Node& figure, Node* target) {
        lift(figure);
        release(figure, target);
    }

    // One event serves the whole gesture: the positions set by lift are still in it at the
    // release.
    PointerEvent pointer;
};

TEST_F(MusicSynthesisTest, TheStartingPlayerStandsOnItsSlotAndPlaysTheOthersWaitMuted) {
    MusicSynthesisController& game = start(kBand);
    ASSERT_EQ(game.node().find("StagePos")->childCount(), 3u);
    // A slot has one child of its own, so an empty slot counts 1 and a taken one 2, with the
    // player as child 1.
    EXPECT_EQ(slot(game, 1).childCount(), 2u) << "the piano stands on 2-2";
    EXPECT_EQ(slot(game, 1).child(1).name(), "Piano");
    EXPECT_EQ(volume(game, "Piano"), 1);
    EXPECT_EQ(volume(game, "Drum"), 0);
    EXPECT_TRUE(onShelf(game, "Drum") && onShelf(game, "Guitar") && !onShelf(game, "Piano"));
}

TEST_F(MusicSynthesisTest, ADropOnATakenSlotSendsThePlayerThereBackToTheFrontMutedAndCountsOnlyTheNewOne) {
    MusicSynthesisController& game = start(kBand);
    dropOn(*onShelf(game, "Guitar"), &slot(game, 1));
    EXPECT_EQ(slot(game, 1).childCount(), 2u);
    EXPECT_EQ(slot(game, 1).child(1).name(), "Guitar");
    EXPECT_EQ(volume(game, "Guitar"), 1);
    EXPECT_EQ(volume(game, "Piano"), 0);
    ASSERT_TRUE(onShelf(game, "Piano"));
    EXPECT_EQ(onShelf(game, "Piano")->siblingIndex(), 0) << "back at the front of the shelf";
    // The piano was put on the stage by the data, not by a drag, and so stays at 0. Entries keep
    // the order of musicArr, which is why later tests can read the drum at index 1.
    EXPECT_EQ(game.dragCountDic, (DragCounts{{"Piano", 0}, {"Drum", 0}, {"Guitar", 1}}));
    // A player sent back must also leave the set of those playing; turning its volume down is not
    // enough.
    EXPECT_FALSE(game._playMusicDic.count("Piano"));
}

TEST_F(MusicSynthesisTest, SidewaysDragsAndMissedDropsLeaveThePlayerOnTheShelf) {
    MusicSynthesisController& game = start(kBand);
    Node& drum = *onShelf(game, "Drum");
    // 120 across and 20 up is mostly sideways. The release over a free slot then shows that the
    // direction, not the target, kept the drum on the shelf.
    lift(drum, {120, 20});
    release(drum, &slot(game, 0));
    EXPECT_TRUE(onShelf(game, "Drum")) << "a sideways drag scrolls the shelf";
    EXPECT_EQ(slot(game, 0).childCount(), 1u);
    dropOn(drum, nullptr);
    ASSERT_TRUE(onShelf(game, "Drum")) << "a drop on nothing flies back";
    EXPECT_EQ(drum.siblingIndex(), 0);
    EXPECT_EQ(volume(game, "Drum"), 0);
    // A drop that misses is not counted, even though the figure was really lifted.
    EXPECT_EQ(game.dragCountDic[1].second, 0);
}

TEST_F(MusicSynthesisTest, ATapSendsAPlayerBackAndASecondDropCountsAgain) {
    MusicSynthesisController& game = start(kBand);
    dropOn(*onShelf(game, "Drum"), &slot(game, 0));
    // The second tap comes before any frame has run, so it meets a figure already on its way back
    // and must not send it off twice.
    slot(game, 0).get<MusicSynthesisStageBtn>()->OnClick();
    slot(game, 0).get<MusicSynthesisStageBtn>()->OnClick(); // while it flies: nothing more
    world.seconds(0.8f);
    ASSERT_TRUE(onShelf(game, "Drum"));
    EXPECT_EQ(volume(game, "Drum"), 0);
    dropOn(*onShelf(game, "Drum"), &slot(game, 0));
    // Sending a player back does not take its count away: the two drops on the slot add up.
    EXPECT_EQ(game.dragCountDic[1], (std::pair<std::string, int>{"Drum", 2}));
    slot(game, 2).get<MusicSynthesisStageBtn>()->OnClick(); // an empty slot
    EXPECT_EQ(slot(game, 2).childCount(), 1u);
}

TEST_F(MusicSynthesisTest, APauseWhileCarryingPutsThePlayerBackAtTheEndAndHoldsTheClock) {
    MusicSynthesisController& game = start(kBand);
    Node& drum = *onShelf(game, "Drum");
    lift(drum);
    EXPECT_FALSE(onShelf(game, "Drum")) << "carried above the shelf";
    LittleGameBase::BranchPause(23);
    // No frame runs between the pause and this check, so the figure has to be put back within the
    // pause itself and not by a flight.
    ASSERT_TRUE(onShelf(game, "Drum"));
    // A pause puts the figure at the end of the shelf, whereas a missed drop puts it at the front.
    EXPECT_EQ(drum.siblingIndex(), static_cast<int>(drum.parent()->childCount()) - 1);
    // The pause has already ended the drag. The finger's late release over a free slot must not
    // place the drum after all.
    release(drum, &slot(game, 0));
    EXPECT_EQ(slot(game, 0).childCount(), 1u) << "a release while paused does nothing";
    // The clock is read only after the release, whose 0.8 seconds also fall into the pause, and is
    // then compared exactly: not even one frame may count.
    const float left = game.time;
    world.seconds(2);
    EXPECT_EQ(game.time, left);
    slot(game, 1).get<MusicSynthesisStageBtn>()->OnClick();
    EXPECT_EQ(slot(game, 1).childCount(), 2u) << "taps wait for play too";
}

TEST_F(MusicSynthesisTest, TheClockEndsTheRunWhichReportsOnceEvenWhenPlayedAgain) {
    MusicSynthesisController& game = start(kBand);
    dropOn(*onShelf(game, "Drum"), &slot(game, 0));
    // The countdown is 5, and the drop has already used 0.8 seconds of it, so the run is surely
    // over by now.
    world.seconds(5);
    ASSERT_EQ(host.reports.size(), 1u);
    EXPECT_EQ(host.reports[0].mode, 0);
    // The whole text is compared, so the order of the keys is part of what is checked. Players
    // that were never dragged are listed too, with count 0.
    EXPECT_EQ(host.reports[0].json,
              R"({"total_time":180,"game_type":23,"game_id":"","mode":0,"dragCountArr":)"
              R"([{"type":"Piano","count":0},{"type":"Drum","count":1},{"type":"Guitar","count":0}]})");
    LittleGameBase::BranchPlay(23);
    world.seconds(1);
    EXPECT_EQ(host.reports.size(), 1u) << "an ended run stays ended";
    // Handing over data again starts from clean counts: the drum had 1 in the first run and has 0
    // in the second.
    start(kBand);
    world.seconds(5.5f);
    EXPECT_EQ(host.reports.size(), 2u) << "new data, a new run";
    EXPECT_NE(host.reports[1].json.find(R"("type":"Drum","count":0)"), std::string::npos) << "nothing of the last run";
}

TEST_F(MusicSynthesisTest, ThePressTheBellBandFindsItsMaterialByItsShape) {
    const std::string material =
        R"("material_data":[{"position":["1-1"],"musicArr":[{"music":{"type":"do","url":""}}],"countDown":1}])";
    struct Case {
        std::string data;
        const char* mode;
        const char* id;
        std::size_t figures;
    };
    // The place of game_data decides the report. At the top level it gives mode 1 and an empty id
    // even though the data has a 9; inside game_group it gives mode 0 and keeps the 9.
    const Case cases[] = {
        {R"({"game_id":"9","game_data":[{)" + material + "}]}", R"("game_id":"","mode":1)", "", 1},
        {R"({"game_id":"9","game_group":{"game_data":[{)" + material + "}]}}", R"("game_id":"9","mode":0)", "9", 1},
        {R"({"game_id":"9"})", R"("game_id":"","mode":1)", "", 0},
    };
    for (const Case& c : cases) {
        // The cast is unchecked and relies on type 72 handing back the press-the-bell game.
        auto& game = static_cast<MusicSynthesisController_PressClock&>(start(c.data, 72));
        EXPECT_EQ(game.node().find("ScrollPos/AniViewport/Content")->childCount(), c.figures) << c.data;
        // Without material there are no figures, and the case ends here, before its mode is
        // compared with a report.
        if (c.figures == 0) continue;
        // The cases share one host, so reports of the case before would otherwise be counted in
        // this one.
        host.reports.clear();
        world.seconds(1.5f);
        ASSERT_EQ(host.reports.size(), 1u) << c.data;
        EXPECT_NE(host.reports[0].json.find(c.mode), std::string::npos) << host.reports[0].json;
        // The game was started as type 72, but its report carries 23.
        EXPECT_NE(host.reports[0].json.find(R"("game_type":23)"), std::string::npos);
    }
}

TEST_F(MusicSynthesisTest, TheLiveBandHidesItsClockAndPlaysADay) {
    auto& game = static_cast<MusicSynthesisController_PressClock&>(start(
        R"({"game_data":[{"material_data":[{"position":["1-1"],"musicArr":[{"music":{"type":"do","url":""}}]}]}]})", 72,
        false));
    // Live mode is set before the data is given again, so that SetData runs with it on. The game
    // has not been played up to here.
    game.setInLiveMode(1);
    game.SetData(R"({"game_data":[{"material_data":[{"position":["1-1"]}]}]})");
    // The data has no countDown; the time is a full day in seconds, 24 x 60 x 60.
    EXPECT_EQ(game.time, 86400);
    EXPECT_FALSE(game.node().find("TimeImg")->activeSelf());
    EXPECT_FALSE(game.node().find("Progressbar")->activeSelf());
}

} // namespace
} // namespace pellomar::instruments
