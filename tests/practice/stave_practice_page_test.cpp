// The tablature practice page's own rules (clocks, the track list and switch, the listener's choice) and its two
// dialogs as the child works them: the goal's steps become a level index, and the listener dialog reports the target
// it was shown with.
#include "practice/stave/stave_page_rules.h"
#include "practice/stave/stave_practice.h"
#include "practice/stave/stave_setting_dialogs.h"

#include "notation/tablature/cc_stave_layer.h"
#include "platform/render/graphic.h"
#include "support/layer_world.h"
#include "ui/controls/toggles.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace pellomar {
namespace {

TEST(StavePageRules, ClocksAndTrackNames) {
    EXPECT_EQ(minutesSeconds(0), "00:00");
    // Seconds are cut off, not rounded, so the clock does not show a minute before it is full.
    EXPECT_EQ(minutesSeconds(59.9f), "00:59");
    EXPECT_EQ(minutesSeconds(125), "02:05");
    EXPECT_EQ(minutesSeconds(-3), "00:00") << "a time before the start is the start";
    // Not-a-number fails every ordered comparison, and converting it to an integer is undefined,
    // so it needs handling of its own besides the check for negative times.
    EXPECT_EQ(minutesSeconds(std::numeric_limits<float>::quiet_NaN()), "00:00");
    EXPECT_EQ(trackOptions({"Guitar", "Bass"}), (std::vector<std::string>{"1-Guitar", "2-Bass"}));
    EXPECT_TRUE(trackOptions({}).empty());
}

TEST(StavePageRules, TheTrackSwitchNeedsASecondTrackForTheInstrument) {
    constexpr int kGuitar = 0, kUkulele = 1, kPiano = 4, kNone = -1;
    struct Case {
        int tracks, instrument, secondStrings;
        bool offered;
    };
    // A single track is never enough. With two, the second must have the instrument's number of
    // strings: 6 for guitar, 4 for ukulele. The piano row is offered with 0 strings, and with no
    // instrument chosen the string count does not hold the switch back.
    for (const Case& c : std::vector<Case>{{1, kGuitar, 0, false},
                                           {2, kGuitar, 6, true},
                                           {2, kGuitar, 4, false},
                                           {2, kUkulele, 4, true},
                                           {2, kUkulele, 6, false},
                                           {3, kPiano, 0, true},
                                           {2, kNone, 6, true},
                                           {0, kNone, 0, false}}) {
        EXPECT_EQ(offersTrackSwitch(c.tracks, c.instrument, c.secondStrings), c.offered)
            << c.tracks << " tracks, instrument " << c.instrument << ", second track of " << c.secondStrings;
    }
}

TEST(StavePageRules, WhoIsListenedTo) {
    struct Case {
        int target, mode;
        ListenChoice want;
    };
    // A mode of -1 means that the page stays in the mode it is in. Recognition is on for target 1
    // alone. Targets 1 and 2 both leave listening for practice, and target 0 goes from scoring to
    // listening.
    for (const Case& c : std::vector<Case>{{0, GameMode_Score, {GameMode_Listen, false}},
                                           {1, GameMode_Listen, {GameMode_Practice, true}},
                                           {1, GameMode_Score, {-1, true}},
                                           {2, GameMode_Practice, {-1, false}},
                                           {2, GameMode_Listen, {GameMode_Practice, false}}}) {
        const ListenChoice got = listenChoice(c.target, c.mode);
        EXPECT_EQ(got.mode, c.want.mode) << "target " << c.target << " in mode " << c.mode;
        EXPECT_EQ(got.recognise, c.want.recognise) << "target " << c.target << " in mode " << c.mode;
    }
}

// The stepper counts up from the worst level while LevelArr starts with the best, so the level is
// 8 - index, held between 0 and 8. Index 5 gives 8 - 5 = 3, which is "B".
TEST(StavePageRules, TheLevelStepperRunsFromTheWorstLevel) {
    EXPECT_EQ(levelOfStepperIndex(0), 8) << "F";
    EXPECT_EQ(levelOfStepperIndex(1), 7) << "E, where the stepper starts";
    EXPECT_EQ(levelOfStepperIndex(8), 0) << "A+";
    EXPECT_EQ(levelOfStepperIndex(42), 0) << "past the end stays at the best level";
    EXPECT_EQ(levelOfStepperIndex(-1), 8);
    EXPECT_STREQ(LevelArr[static_cast<std::size_t>(levelOfStepperIndex(5))], "B");
}

// Opens the whole page in a scene, because the two dialogs under test are reached through it.
class StaveDialogs : public ::testing::Test {
protected:
    void SetUp() override {
        world = std::make_unique<testing::LayerWorld<testing::Layer::Practice>>();
        page = StavePractice::Create(&world->scene().addRoot("Page"));
        ASSERT_NE(page, nullptr);
        page->node().setActive(true);
        // The dialogs are looked for only after the page is active and two frames have run.
        world->frames(2);
        ASSERT_TRUE(page->practiceSetting && page->recognizeSetting);
    }
    void TearDown() override { world.reset(); }

    std::unique_ptr<testing::LayerWorld<testing::Layer::Practice>> world;
    // Points into the world's scene and is not owned here, so it must not be used after TearDown()
    // resets the world.
    StavePractice* page = nullptr;
    // The callbacks are bound to this object. The world is reset in TearDown(), before the
    // fixture's members are destroyed, so the dialogs are gone before their owner.
    Trackable owner;
};

TEST_F(StaveDialogs, TheGoalDialogReportsTheRuleItWasSetTo) {
    StavePracticeSetting& dialog = *page->practiceSetting;
    struct Rule {
        // The fields start at -1, a value none of the checks expect, so a report that never came
        // cannot pass for a real rule.
        int key = -1, lock = -1, times = -1, level = -1, voff = -1;
    } got;
    int reports = 0, closed = 0;
    dialog.setStavePracticeSettingCallback(bind(&owner, [&](int key, int lock, int times, int level, int voff) {
        got = {key, lock, times, level, voff};
        ++reports;
    }));
    dialog.setCloseCallback(bind(&owner, [&] { ++closed; }));

    dialog.show(12, nullptr);
    world->frames(2);
    dialog.confirm();
    EXPECT_EQ(got.key, 12);
    EXPECT_EQ(got.times, 1) << "untouched: one take";
    EXPECT_EQ(got.level, 7) << "untouched: E";
    EXPECT_EQ(got.lock, 0);
    EXPECT_FALSE(dialog.node().activeSelf());

    dialog.show(12, nullptr);
    // Twenty steps go well past the limit, so this tests the stop at kMostTimes and not just the
    // counting.
    for (int i = 0; i < 20; ++i) dialog.countStepper->increase();
    // The stepper starts at index 1, so four steps lead to index 5, and 8 - 5 = 3 is the level
    // reported.
    for (int i = 0; i < 4; ++i) dialog.levelStepper->increase();
    dialog.lockCheckbox->setSelected(true);
    dialog.lockCheckbox->isSelected = true;
    dialog.confirm();
    EXPECT_EQ(got.times, StavePracticeSetting::kMostTimes) << "at most ten takes";
    EXPECT_EQ(got.level, 3) << "four steps up from E is B";
    EXPECT_EQ(got.lock, 1);

    dialog.show(12, nullptr);
    EXPECT_EQ(dialog.levelStepper->getCurrenValue(), StavePracticeSetting::kFirstLevelStep) << "each showing starts afresh";
    // The list is filled once for the dialog's lifetime. This is the third showing, so adding the
    // levels each time would have made it three times as long.
    EXPECT_EQ(dialog.levelStepper->showDataList.size(), LevelArr.size()) << "the levels are not added again";
    EXPECT_FALSE(dialog.lockCheckbox->isSelected);
    dialog.close();
    EXPECT_EQ(closed, 1);
    // The two reports are those of the two confirm() calls above.
    EXPECT_EQ(reports, 2) << "closing reports no rule";
}

TEST_F(StaveDialogs, TheListenerDialogReportsTheTargetItWasShownWith) {
    RecognizeSettingDialog& dialog = *page->recognizeSetting;
    std::vector<std::vector<int>> reports;
    int closed = 0;
    dialog.setRecognizeCallback(
        bind(&owner, [&](int type, int index, int old) { reports.push_back({type, index, old}); }));
    dialog.setCloseCallback(bind(&owner, [&] { ++closed; }));

    // Despite its name, hidden() takes the choice made: it reports it at once and hides the dialog
    // only after a delay.
    dialog.hidden(RecognizeSettingDialog::Student);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0][2], -1) << "a choice before any showing has no earlier target";

    dialog.show(6, RecognizeSettingDialog::Teacher);
    world->frames(1);
    Image* teacherMark = dialog.teacherCheckObj->get<Image>();
    Image* noneMark = dialog.noneCheckObj->get<Image>();
    EXPECT_EQ(teacherMark->sharedSprite(), dialog.spChecked) << "the current target is ticked";
    EXPECT_EQ(noneMark->sharedSprite(), dialog.spCheck_w);
    dialog.hidden(RecognizeSettingDialog::Nobody);
    // A report holds the type given to show(), the new target and the target the dialog was shown
    // with, so the receiver can tell what changed.
    EXPECT_EQ(reports.back(), (std::vector<int>{6, RecognizeSettingDialog::Nobody, RecognizeSettingDialog::Teacher}));
    EXPECT_EQ(noneMark->sharedSprite(), dialog.spChecked);
    EXPECT_TRUE(dialog.node().activeSelf()) << "the choice stays on screen a moment";
    // The extra 0.2 s goes past the delay, so the check does not depend on the exact frame in
    // which the dialog is hidden.
    world->seconds(RecognizeSettingDialog::kHideDelay + 0.2f);
    EXPECT_FALSE(dialog.node().activeSelf());

    dialog.show(6, 7);
    EXPECT_EQ(noneMark->sharedSprite(), dialog.spChecked) << "an unknown target shows as nobody";
    // Unlike a choice, close() hides the dialog at once, so no time is run before the check.
    dialog.close();
    EXPECT_FALSE(dialog.node().activeSelf());
    EXPECT_EQ(closed, 1);
    // Both reports come from the calls to hidden(): the one before any showing and the choice of
    // Nobody.
    EXPECT_EQ(reports.size(), 2u) << "closing reports no target";
}

} // namespace
} // namespace pellomar
